// AdsResultQueue: where the ad networks' answers wait for the game's main thread. A network
// may answer on any thread; post() only stores the work, and the ads service runs it once a
// frame, so game state is only ever touched between frames on the main thread. Each show
// that expects an answer opens a token; claim() lets the first answer through and drops any
// repeat of it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace game {

class AdsResultQueue {
  public:
    struct Item {
        const char* handler; // for the log when it fails
        std::function<void()> work;
    };

    void post(const char* handler, std::function<void()> work);
    // Everything posted so far, oldest first; the queue is empty afterwards.
    std::vector<Item> take();
    std::size_t size() const;

    // Main thread only.
    unsigned long long openToken();
    bool claim(unsigned long long token);

  private:
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    std::unordered_set<unsigned long long> open_;
    unsigned long long nextToken_ = 1;
};

} // namespace game
