// Opening links from ads and the "rate us" button. A URL comes from ad network payloads we do
// not control, so it is checked before anything outside the game sees it.
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <array>
#include <cstring>
#include <string_view>

namespace eng {

namespace {

constexpr std::size_t kMaxUrlLength = 2048;
constexpr std::size_t kMaxLoggedLength = 200;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The system's URL opener hands the text on to other programs, some of them scripts, so
// besides whitespace and control bytes we also refuse what a URL may never hold unencoded.
bool safeUrlChar(unsigned char c) {
    if (c <= 0x20 || c >= 0x7f)
        return false;
    return std::strchr("\"<>\\^`{|}", c) == nullptr;
}

// A refused URL may hold anything; the log line must not carry control bytes or run on.
std::string printable(const std::string& url) {
    std::string out;
    for (std::size_t i = 0; i < url.size() && out.size() < kMaxLoggedLength; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.size() >= kMaxLoggedLength)
        out += "...";
    return out;
}

} // namespace

bool Platform::urlAllowed(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength)
        return false;
    for (char c : url)
        if (!safeUrlChar(static_cast<unsigned char>(c)))
            return false;
    static constexpr std::array<std::string_view, 3> schemes{"http://", "https://", "market://"};
    for (std::string_view scheme : schemes)
        if (startsWithNoCase(url, scheme))
            return url.size() > scheme.size();
    return false;
}

bool Platform::openUrl(const std::string& url, Log& log) {
    if (!urlAllowed(url)) {
        log.error("open url refused: \"" + printable(url) + "\" (length " +
                  std::to_string(url.size()) + ")");
        return false;
    }
    if (headless()) {
        log.info("open url: " + url);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // SDL's own opener leaves the new tab a handle on the game's page (window.opener), with
    // which a store or ad page could send the game's tab elsewhere.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
#else
    if (SDL_OpenURL(url.c_str()) != 0) {
        log.error("open url failed: " + url + ": " + SDL_GetError());
        return false;
    }
#endif
    log.info("open url: " + url);
    return true;
}

} // namespace eng
