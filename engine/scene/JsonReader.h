// JsonReader: bytes -> a JSON value, within the limits a scene or template file may use. The
// size and the nesting depth are checked on the raw bytes before anything is parsed, so a
// hostile file can neither exhaust memory by size nor the stack by depth; a syntax error or a
// number too large to be finite is reported with its byte position (counting from 1).
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class JsonReader {
  public:
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    static constexpr int kMaxDepth = 64;

    // The text as one JSON value; false and the reason otherwise.
    static bool parse(const std::string& text, nlohmann::json& out, std::string& reason);
    // The whole file, refused before reading when it is over the size limit. missing tells a
    // file that is not there from one that cannot be read.
    static bool readFile(const std::string& path, std::string& text, bool& missing,
                         std::string& reason);
};

} // namespace eng
