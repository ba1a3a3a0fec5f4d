/*
 * Queues the active scene's name for loading again, if there is one.
 */
#include "engine/core/SceneManager.h"

namespace eng {

void SceneManager::reload() {
    if (active_.empty()) return;
    load(active_);
}

} // namespace eng
