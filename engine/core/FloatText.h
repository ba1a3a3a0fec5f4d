// FloatText: reads a whole decimal float or double the way std::from_chars does (no leading
// space or '+', no hex, "inf" and "nan" allowed, the "C" locale's '.'), for standard libraries
// whose from_chars has no floating-point form. The result's ptr is where reading stopped; ec
// is invalid_argument when nothing was read and result_out_of_range when the value does not
// fit, as from_chars reports them.
#pragma once

#include <charconv>

namespace eng {

std::from_chars_result floatFromChars(const char* first, const char* last, float& out);
std::from_chars_result floatFromChars(const char* first, const char* last, double& out);

} // namespace eng
