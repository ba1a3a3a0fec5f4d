// EventNetwork: the client of an ad network that shows interstitials at named locations and
// reports what happens through events. The platform starts the client with the app's
// credentials; the game only turns caching on, subscribes and shows.
//
// Promises to callers:
// - With automatic caching on, the client keeps an interstitial cached at each location it
//   was asked for (the default location from the start) and caches the next one after a
//   show.
// - showInterstitial() returns at once; showing a location with nothing cached raises
//   didFailToLoadInterstitial for it.
// - Events may be raised on any thread.
#pragma once

#include "adsdk/AdEvent.h"

#include <string>

namespace adsdk {

using Location = std::string;
inline constexpr const char* kDefaultLocation = "Default";

enum class EventNetworkError {
    Internal,
    InternetUnavailable,
    NetworkFailure,
    NoAdFound,
    SessionNotStarted,
    TooManyConnections,
};
// The error value's name ("NoAdFound").
const char* errorName(EventNetworkError error);

class EventNetwork {
  public:
    virtual ~EventNetwork() = default;
    virtual void setAutoCacheAds(bool on) = 0;
    virtual void showInterstitial(const Location& location) = 0;

    AdEvent<bool> didInitialize;
    AdEvent<const Location&, EventNetworkError> didFailToLoadInterstitial;
    AdEvent<const Location&> didDismissInterstitial;
    AdEvent<const Location&> didCloseInterstitial;
    AdEvent<const Location&> didClickInterstitial;
    AdEvent<const Location&> didCacheInterstitial;
};

} // namespace adsdk
