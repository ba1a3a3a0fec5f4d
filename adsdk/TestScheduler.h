// TestScheduler: the test networks' notion of "a little later". Work posted with a delay runs
// when the clock passes its time, in time order and, at equal times, in the order posted;
// work posted from inside a run waits for a later advance, so nothing a network posts while
// answering a call can come back inside that call.
#pragma once

#include <functional>
#include <vector>

namespace adsdk {

class TestScheduler {
  public:
    void post(double delaySeconds, std::function<void()> work);
    // Runs what is due by NOW (seconds on the owner's clock).
    void advanceTo(double now);
    double now() const { return now_; }
    std::size_t pending() const { return items_.size(); }
    // Drops everything still waiting.
    void clear() { items_.clear(); }

  private:
    struct Item {
        double at;
        unsigned long long order;
        std::function<void()> work;
    };
    std::vector<Item> items_;
    double now_ = 0.0;
    unsigned long long nextOrder_ = 0;
};

} // namespace adsdk
