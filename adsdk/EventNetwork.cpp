/*
 * Maps each EventNetworkError to a fixed name. The switch has no default, so a value outside the
 * enumerators drops to "Unknown"; each result is a string literal, which callers must not free.
 */
#include "adsdk/EventNetwork.h"

namespace adsdk {

const char* errorName(EventNetworkError error) {
    switch (error) {
    case EventNetworkError::Internal:
        return "Internal";
    case EventNetworkError::InternetUnavailable:
        return "InternetUnavailable";
    case EventNetworkError::NetworkFailure:
        return "NetworkFailure";
    case EventNetworkError::NoAdFound:
        return "NoAdFound";
    case EventNetworkError::SessionNotStarted:
        return "SessionNotStarted";
    case EventNetworkError::TooManyConnections:
        return "TooManyConnections";
    }
    return "Unknown";
}

} // namespace adsdk
