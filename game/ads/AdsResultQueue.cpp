/*
 * Two separate halves: a mutex guards the answers passed from post() to take(), while the token
 * set has no lock and depends on its callers staying on the main thread.
 */
#include "game/ads/AdsResultQueue.h"

namespace game {

void AdsResultQueue::post(const char* handler, std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back({handler, std::move(work)});
}

std::vector<AdsResultQueue::Item> AdsResultQueue::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping empties items_ under the lock and lets the work run after its release, so work that
    // posts again cannot deadlock.
    std::vector<Item> out;
    out.swap(items_);
    return out;
}

std::size_t AdsResultQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
}

unsigned long long AdsResultQueue::openToken() {
    const unsigned long long token = nextToken_++;
    open_.insert(token);
    return token;
}

bool AdsResultQueue::claim(unsigned long long token) {
    // erase() returns 1 the first time and 0 for a repeat or a token never opened.
    return open_.erase(token) > 0;
}

} // namespace game
