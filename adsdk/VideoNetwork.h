// VideoNetwork: the client of a video ad network with placements: a default placement for
// plain videos and named ones (such as a rewarded placement) whose show reports how the
// video ended.
//
// Promises to callers:
// - initialize() may be called any number of times; later calls change nothing.
// - isReady() is true only when show() would put the default placement's video on screen now.
// - show() returns at once. A show with options calls its result callback exactly once per
//   show, later (never from inside show itself): Failed when nothing could be shown, Skipped
//   when the player closed the video early, Finished when it was watched to the end. The
//   callback may run on any thread.
#pragma once

#include <functional>
#include <string>

namespace adsdk {

enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class VideoNetwork {
  public:
    virtual ~VideoNetwork() = default;
    virtual void initialize(const std::string& gameId) = 0;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
    virtual void show(const std::string& placementId, const ShowOptions& options) = 0;
};

} // namespace adsdk
