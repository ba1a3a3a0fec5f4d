#include "game/parking/LevelRewards.h"

#include "game/state/Keys.h"

#include <algorithm>
#include <limits>

namespace game {

bool progressStep(eng::Settings& settings, const char* progressKey, bool heedVideoUnlock) {
    if (!progressKey) return false;
    const int progress = settings.getInt(progressKey);
    if (settings.getString(keys::Free_Time) != values::Time) return false;
    if (settings.getInt(keys::Level_Number) <= progress) return false;
    if (heedVideoUnlock && settings.getString(keys::video_unlock) == values::True) return false;
    settings.setInt(progressKey, progress + 1);
    return true;
}

void creditCoins(eng::Settings& settings, int amount) {
    // A balance edited by hand near the top of the range must not wrap round to a debt; the
    // sum is taken from the stored balance, so a credit made elsewhere meanwhile stays.
    settings.addInt(keys::Game_coins, amount, std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max());
}

} // namespace game
