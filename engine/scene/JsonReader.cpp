/*
 * Reads a file into memory and turns JSON text into a value, within limits on size and nesting.
 * The two steps are separate: readFile delivers the bytes, and parse checks the limits on the raw
 * text before the library's event parser drives Builder, which grows the tree. Failures return
 * false with a reason for people to read, except that a file that does not exist sets only the
 * missing flag.
 */
#include "engine/scene/JsonReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace eng {

namespace {

using nlohmann::json;

// Builds the value itself rather than through the library's own builder, because only the
// event interface hands out the position of a number that overflows to infinity.
class Builder final : public json::json_sax_t {
  public:
    explicit Builder(json& root) : root_(root) {}

    bool null() override { return put(nullptr) != nullptr; }
    bool boolean(bool v) override { return put(v) != nullptr; }
    bool number_integer(number_integer_t v) override { return put(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return put(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return put(v) != nullptr; }
    bool string(string_t& v) override { return put(std::move(v)) != nullptr; }
    bool binary(binary_t& v) override { return put(json::binary(std::move(v))) != nullptr; }
    // The new container goes into its parent first, and its address is then pushed so that the
    // values that follow land inside it until the matching end event pops it.
    bool start_object(std::size_t) override {
        open_.push_back(put(json::object()));
        return true;
    }
    // Held until the value arrives. A nested object may overwrite it freely, because put has by
    // then used it to place that object.
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        open_.push_back(put(json::array()));
        return true;
    }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    // In "[1e999]" the number ends at byte 6 and is 5 long, so 6 + 1 - 5 reports byte 2. The min
    // keeps the unsigned subtraction from wrapping. Returning false ends the parse.
    bool parse_error(std::size_t position, const std::string& token,
                     const json::exception& ex) override {
        // The position is that of the number's last byte; its first one is easier to find.
        if (ex.id == 406)
            reason = "the number " + token + " at byte " +
                     std::to_string(position + 1 - std::min(position, token.size())) +
                     " is not finite";
        else
            reason = "not JSON (syntax error at byte " + std::to_string(position) + ")";
        return false;
    }

    std::string reason;

  private:
    // Places a value by what is open: nothing makes it the root, an array appends it, an object
    // stores it under the last key, where a repeated key replaces the earlier value. The result is
    // where the value now lives. An open container cannot move, since its parent gains nothing
    // until it closes. The round brackets in json(...) matter: braces could wrap the value in an
    // array.
    template <class V> json* put(V&& v) {
        if (open_.empty()) {
            root_ = json(std::forward<V>(v));
            return &root_;
        }
        json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(json(std::forward<V>(v)));
            return &top.back();
        }
        json& slot = top[key_];
        slot = json(std::forward<V>(v));
        return &slot;
    }

    json& root_;
    std::vector<json*> open_; // containers still open; their addresses are stable meanwhile
    std::string key_;
};

// Deepest [ or { nesting, skipping strings; the first byte that goes too deep, or 0.
std::size_t tooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The flag covers exactly one character, so \" does not end the string, while in \\"
            // the second backslash is used up and the quote does end it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Positions count from 1, which leaves 0 free to mean that the depth is fine.
            if (++depth > JsonReader::kMaxDepth)
                return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closers do not take the count below zero, and the two kinds are not matched
            // up; the parser reports such errors.
            --depth;
        }
    }
    return 0;
}

} // namespace

bool JsonReader::parse(const std::string& text, json& out, std::string& reason) {
    if (text.size() > kMaxBytes) {
        reason = "the file is larger than 16 MiB";
        return false;
    }
    if (std::size_t at = tooDeepAt(text)) {
        reason = "nesting deeper than " + std::to_string(kMaxDepth) + " levels at byte " +
                 std::to_string(at);
        return false;
    }
    if (text.empty()) {
        reason = "not JSON (the file is empty)";
        return false;
    }
    // Built aside and moved out only on success, so a failed parse leaves the caller's out as it
    // was.
    json value;
    Builder builder(value);
    // Text left over after the first complete value is an error too, as the library's parse is
    // strict by default.
    if (!json::sax_parse(text, &builder)) {
        reason = builder.reason.empty() ? "not JSON" : builder.reason;
        return false;
    }
    out = std::move(value);
    return true;
}

bool JsonReader::readFile(const std::string& path, std::string& text, bool& missing,
                          std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    missing = false;
    const fs::file_status st = fs::status(path, ec);
    // Tested before ec, because a missing file may set the error code as well and would then be
    // reported as unreadable.
    if (st.type() == fs::file_type::not_found) {
        missing = true;
        return false;
    }
    if (ec || !fs::is_regular_file(st)) {
        reason = "cannot read the file";
        return false;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        reason = "cannot read the file";
        return false;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory; exactly kMaxBytes
    // still passes.
    if (size > kMaxBytes) {
        reason = "the file is larger than 16 MiB";
        return false;
    }
    // Binary mode keeps the bytes read equal to file_size; text mode on Windows would shorten line
    // ends and make the read fall short.
    std::ifstream in(path, std::ios::binary);
    text.assign(static_cast<std::size_t>(size), '\0');
    // Fails unless all size bytes arrive, for example when the file shrank meanwhile; text has
    // already been overwritten by then. An empty file succeeds here and is turned down by parse.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        reason = "cannot read the file";
        return false;
    }
    return true;
}

} // namespace eng
