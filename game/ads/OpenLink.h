// Opening an outside link (store page, developer page, privacy policy) through the platform,
// which checks the URL first. The links come from scene data, so besides the platform's own
// check the whole URL must belong to the game: a web page on one of the game's own hosts, or
// the game's own store page. Anything else is refused with a log line. Without a platform (a
// bare engine in a test) it only says so.
#pragma once

#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace game {

bool openLink(eng::Engine& engine, const std::string& url);

// True when URL is one of the game's own links (see above).
bool isOwnLink(std::string_view url);

} // namespace game
