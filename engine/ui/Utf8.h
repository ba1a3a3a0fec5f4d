// Utf8: decoding for the interface's text. Malformed bytes become U+FFFD one by one, so a
// broken string still shows where it broke and never reads past its end.
#pragma once

#include <string>
#include <string_view>

namespace eng {

std::u32string decodeUtf8(std::string_view text);

} // namespace eng
