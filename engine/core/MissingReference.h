// MissingReference: what using an empty Ref or an out-of-range per-level index raises. The
// engine catches it at the callback boundary (one logged error naming component, callback and
// field; the rest of that callback is skipped). No other exception crosses game code.
#pragma once

#include <exception>
#include <string>

namespace eng {

class MissingReference : public std::exception {
public:
    MissingReference(const char* field, std::string detail)
        : field_(field ? field : "(unnamed)"), detail_(std::move(detail)),
          what_("field '" + field_ + "': " + detail_) {}

    const std::string& field() const { return field_; }
    const std::string& detail() const { return detail_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string field_;
    std::string detail_;
    std::string what_;
};

// Registered field names live for the whole run, so Refs and Lists can point at them.
const char* internName(const std::string& name);

} // namespace eng
