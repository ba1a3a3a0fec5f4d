// Time: game time (scaled by timeScale) and real time. Inside fixedUpdate and physics the
// step is the fixed 0.02 s; at time scale 0 no fixed steps run and the game step is 0.
#pragma once

namespace eng {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long stall must not turn into a burst of physics steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    long long frameCount() const { return frameCount_; }
    long long fixedStepCount() const { return fixedStepCount_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = kFixedDeltaTime;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    long long frameCount_ = 0;
    long long fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace eng
