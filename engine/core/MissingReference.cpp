#include "engine/core/MissingReference.h"

#include <mutex>
#include <set>

namespace eng {

const char* internName(const std::string& name) {
    // Field names are a small fixed vocabulary; interning them lets every Ref carry its name
    // as a plain pointer. The set only ever grows by names that types declare.
    static std::set<std::string> names;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    return names.insert(name).first->c_str();
}

} // namespace eng
