// ScaleGovernor: the render scale at which a slow device keeps its frame rate. A browser shows
// frames on the display's refresh, so a frame that takes too long comes a whole refresh late:
// late frames are counted, not timed. When too many frames of a short window come late the world
// is drawn one step smaller; after a long spell on time it tries one step larger, and a step up
// that brings the late frames back is taken back and tried again only after twice as long. So a
// fast device stays sharp, a slow one settles at the largest scale it keeps up with, and neither
// flickers between sizes. Bookkeeping only: the renderer gives it the time between frames and
// reads the scale.
#pragma once

namespace eng {

class ScaleGovernor {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.1f;
    // Frames judged together: half a second at 60 frames a second.
    static constexpr int kWindowFrames = 30;
    // More late frames than this in a window and the scale steps down; this few or fewer
    // counts the window as calm.
    static constexpr int kMostLate = 7;
    static constexpr int kCalmLate = 1;
    // Calm windows before a step up (three seconds), and the most that grows to after steps
    // up that failed.
    static constexpr int kCalmWindows = 6;
    static constexpr int kMostCalmWindows = 96;
    // Windows after a step up in which coming late counts as its failure.
    static constexpr int kTrialWindows = 2;
    // A gap this long is not a slow frame but a pause (a hidden tab, a scene loading).
    static constexpr double kPauseSeconds = 0.25;

    // The time since the frame before, in seconds. Frames longer than one and a half of the
    // paced interval are late.
    void frame(double seconds);
    float scale() const { return scale_; }
    // The largest scale to use (the player's own setting, 0.5..1); the scale starts at 1 and
    // never goes above it.
    void setHighest(float highest);
    // The interval frames are paced at: 1/60 s unless the player capped the frame rate lower.
    void setFrameCap(int framesPerSecond);

private:
    void judgeWindow();

    float highest_ = 1.0f;
    float scale_ = 1.0f;
    double lateAfter_ = 1.5 / 60.0;
    int frames_ = 0;
    int late_ = 0;
    int calm_ = 0;
    int calmNeeded_ = kCalmWindows;
    int trial_ = 0; // windows left in which a step up may still fail
};

} // namespace eng
