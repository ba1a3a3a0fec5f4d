// AdNetworks: the engine service through which the game reaches the four ad network clients.
// The application installs it (test networks, or real clients on a device) before the first
// scene; a missing client is an empty pointer, and the game then shows no ads of that kind.
#pragma once

#include "adsdk/BannerNetwork.h"
#include "adsdk/EventNetwork.h"
#include "adsdk/IncentiveNetwork.h"
#include "adsdk/VideoNetwork.h"

#include <memory>

namespace adsdk {

struct AdNetworks {
    std::shared_ptr<BannerNetwork> banner;
    std::shared_ptr<VideoNetwork> video;
    std::shared_ptr<IncentiveNetwork> incentive;
    std::shared_ptr<EventNetwork> events;
};

} // namespace adsdk
