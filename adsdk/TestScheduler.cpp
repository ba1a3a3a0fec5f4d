/*
 * Keeps posted work in an unsorted list and finds the next due item by a full scan before each
 * run.
 */
#include "adsdk/TestScheduler.h"

#include <algorithm>

namespace adsdk {

void TestScheduler::post(double delaySeconds, std::function<void()> work) {
    items_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(work)});
}

void TestScheduler::advanceTo(double now) {
    if (now > now_)
        now_ = now;
    // Only what was posted before this advance: a zero delay still means a later advance.
    const unsigned long long limit = nextOrder_;
    for (;;) {
        auto due = items_.end();
        // The 1e-9 slack lets work due at 0.5 run when added-up frame times end a hair below it.
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->order < limit && it->at <= now_ + 1e-9 &&
                (due == items_.end() || it->at < due->at ||
                 (it->at == due->at && it->order < due->order)))
                due = it;
        if (due == items_.end())
            return;
        // Taken out of the list before it runs, because the work may post or clear and so
        // invalidate the iterator.
        std::function<void()> work = std::move(due->work);
        items_.erase(due);
        work();
    }
}

} // namespace adsdk
