// AdEvent: a list of handlers an ad client calls when something happens to an ad, in the
// order they were subscribed. Firing works on a copy of the list, so a handler may subscribe
// more without disturbing the call in progress. Not thread-safe: subscribe on the thread
// that owns the client, before the ad can fire.
#pragma once

#include <functional>
#include <vector>

namespace adsdk {

template <class... Args> class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void subscribe(Handler handler) {
        if (handler)
            handlers_.push_back(std::move(handler));
    }
    void fire(Args... args) const {
        const std::vector<Handler> copy = handlers_;
        for (const Handler& h : copy)
            h(args...);
    }
    std::size_t subscribers() const { return handlers_.size(); }

  private:
    std::vector<Handler> handlers_;
};

} // namespace adsdk
