// Opening an outside link (store page, developer page, privacy policy) through the platform,
// which checks the URL first. Without a platform (a bare engine in a test) it only says so.
#pragma once

#include <string>

namespace eng {
class Engine;
}

namespace game {

bool openLink(eng::Engine& engine, const std::string& url);

} // namespace game
