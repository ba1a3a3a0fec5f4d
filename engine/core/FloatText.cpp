#include "engine/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace eng {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// strtod reads more than from_chars does: leading blanks, a '+', hex. Those are refused here
// before strtod sees the text, so both read the same numbers.
template <typename T, typename Parse>
std::from_chars_result read(const char* first, const char* last, T& out, Parse parse) {
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    if (p == last)
        return {first, std::errc::invalid_argument};
    const bool hex = p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    const bool word = *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N';
    if (!isDigit(*p) && *p != '.' && !word)
        return {first, std::errc::invalid_argument};
    // strtod needs a terminated string; the views handed to us are not.
    const std::string text(first, hex ? p + 1 : last);
    char* end = nullptr;
    errno = 0;
    const T value = parse(text.c_str(), &end);
    const std::size_t used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0)
        return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (std::isinf(value) || value == T(0)))
        return {first + used, std::errc::result_out_of_range};
    out = value;
    return {first + used, std::errc()};
}

} // namespace

std::from_chars_result floatFromChars(const char* first, const char* last, float& out) {
    return read(first, last, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::from_chars_result floatFromChars(const char* first, const char* last, double& out) {
    return read(first, last, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

} // namespace eng
