/*
 * Holds one ad from show() until its time runs out, it is closed or it is cleared. The first two
 * go through end(), which tells the visibility listener and then the ad's network; clear() tells
 * the listener alone.
 */
#include "adsdk/TestAdScreen.h"

namespace adsdk {

bool TestAdScreen::show(TestAd ad, double now) {
    if (current_)
        return false;
    current_ = std::move(ad);
    shownAt_ = now;
    ++shown_;
    if (listener_)
        listener_(true);
    return true;
}

void TestAdScreen::advanceTo(double now) {
    // The 1e-9 absorbs rounding: an ad shown at 10.0 for 1.0 second ends at 11.0 even if the
    // difference comes out a hair short.
    if (current_ && now - shownAt_ + 1e-9 >= duration_)
        end(AdEnding::Completed);
}

void TestAdScreen::close(double now) {
    if (!current_)
        return;
    const bool early = current_->video && now - shownAt_ + 1e-9 < duration_;
    end(early ? AdEnding::ClosedEarly : AdEnding::Completed);
}

void TestAdScreen::click() {
    if (current_ && current_->onClick)
        current_->onClick();
}

double TestAdScreen::remaining(double now) const {
    if (!current_)
        return 0.0;
    const double left = duration_ - (now - shownAt_);
    return left > 0.0 ? left : 0.0;
}

void TestAdScreen::clear() {
    if (!current_)
        return;
    current_.reset();
    if (listener_)
        listener_(false);
}

void TestAdScreen::end(AdEnding ending) {
    // Clear first: the network's answer may put the next ad up at once.
    std::function<void(AdEnding)> onEnd = std::move(current_->onEnd);
    // This reset destroys the ad, so onEnd had to be moved out beforehand.
    current_.reset();
    if (listener_)
        listener_(false);
    if (onEnd)
        onEnd(ending);
}

} // namespace adsdk
