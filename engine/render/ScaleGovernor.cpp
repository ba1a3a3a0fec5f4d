#include "engine/render/ScaleGovernor.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Scales are kept to whole hundredths, so that steps down and up meet the same sizes again.
float hundredths(float s) {
    return std::round(s * 100.0f) / 100.0f;
}

} // namespace

void ScaleGovernor::frame(double seconds) {
    if (!(seconds > 0.0) || seconds >= kPauseSeconds)
        return;
    ++frames_;
    if (seconds > lateAfter_)
        ++late_;
    if (frames_ >= kWindowFrames)
        judgeWindow();
}

void ScaleGovernor::judgeWindow() {
    const int late = late_;
    frames_ = late_ = 0;
    if (late > kMostLate) {
        calm_ = 0;
        if (trial_ > 0)
            calmNeeded_ = std::min(calmNeeded_ * 2, kMostCalmWindows);
        trial_ = 0;
        scale_ = std::max(kLowest, hundredths(scale_ - kStep));
        return;
    }
    if (trial_ > 0 && --trial_ == 0)
        calmNeeded_ = kCalmWindows; // the step up held
    if (late > kCalmLate) {
        calm_ = 0;
        return;
    }
    if (++calm_ < calmNeeded_ || scale_ >= highest_)
        return;
    calm_ = 0;
    scale_ = std::min(highest_, hundredths(scale_ + kStep));
    trial_ = kTrialWindows;
}

void ScaleGovernor::setHighest(float highest) {
    const float h = hundredths(std::clamp(highest, kLowest, 1.0f));
    if (h == highest_)
        return; // given again with every scene's settings: what was learnt stays
    // Lower at once; higher by the usual trial, so a slow device is not thrown back to a size
    // it could not keep.
    highest_ = h;
    scale_ = std::min(scale_, highest_);
    calm_ = 0;
    trial_ = 0;
    calmNeeded_ = kCalmWindows;
}

void ScaleGovernor::setFrameCap(int framesPerSecond) {
    const double fps = framesPerSecond > 0 ? std::min(framesPerSecond, 60) : 60;
    lateAfter_ = 1.5 / fps;
}

} // namespace eng
