#include "game/ads/OpenLink.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

#include <array>
#include <cctype>

namespace game {

namespace {

// The hosts of the game's own pages, and its own store page (with or without more query).
constexpr std::array<std::string_view, 2> kOwnHosts{"airportparking.example", "example.com"};
constexpr std::string_view kStorePage = "market://details?id=com.airportparking.game";

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

bool isOwnLink(std::string_view url) {
    if (url.size() >= kStorePage.size() && lower(url.substr(0, 9)) == "market://" &&
        url.substr(9, kStorePage.size() - 9) == kStorePage.substr(9))
        return url.size() == kStorePage.size() || url[kStorePage.size()] == '&';
    std::string_view rest;
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")})
        if (url.size() > scheme.size() && lower(url.substr(0, scheme.size())) == scheme)
            rest = url.substr(scheme.size());
    if (rest.empty())
        return false;
    // The host runs to the first '/', '?' or '#'; user names and ports are no part of the
    // game's links, and an '@' would make what looks like our host a user name.
    const std::string host = lower(rest.substr(0, rest.find_first_of("/?#")));
    for (std::string_view own : kOwnHosts)
        if (host == own)
            return true;
    return false;
}

bool openLink(eng::Engine& engine, const std::string& url) {
    if (!isOwnLink(url)) {
        // The refused text may hold anything: no control bytes reach the log, and not much.
        std::string shown;
        for (char c : url.substr(0, 200))
            shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
        engine.log().error("open url refused: not one of the game's own links: \"" + shown + "\"");
        return false;
    }
    if (auto* platform = engine.service<eng::Platform>())
        return platform->openUrl(url, engine.log());
    engine.log().warning("open url: no platform to open " + url);
    return false;
}

} // namespace game
