// TestAdScreen: the one full-screen ad the test networks can have up at a time. An ad ends
// on its own once its time is up (headless, or a player who just waits), or earlier through
// the close button; a video's countdown tells the two apart, as closing a video before the
// countdown is over is a skip. Whoever owns the screen learns when an ad comes up and goes,
// so the game can stop taking input and fall silent meanwhile.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace adsdk {

enum class AdEnding { Completed, ClosedEarly };

struct TestAd {
    std::string network;   // which network put it up, for the screen and the log
    std::string title;     // "Test ad"
    bool video = false;    // counts down; closing before the end is a skip
    bool rewarded = false; // the countdown is to a reward
    std::function<void(AdEnding)> onEnd;
    std::function<void()> onClick; // the player tapped the ad itself
};

class TestAdScreen {
  public:
    // How long an ad stays up before it ends on its own.
    void setDuration(double seconds) { duration_ = seconds; }
    double duration() const { return duration_; }

    bool showing() const { return current_.has_value(); }
    const TestAd* current() const { return current_ ? &*current_ : nullptr; }
    // False, and nothing shown, while another ad is up.
    bool show(TestAd ad, double now);
    // Ends the ad whose time is up by NOW.
    void advanceTo(double now);
    // The close button: a video closed before its countdown is over ends ClosedEarly.
    void close(double now);
    // A tap on the ad: its network hears of the click; the ad stays up.
    void click();
    // Seconds left on the countdown (0 once the ad may end).
    double remaining(double now) const;
    int shownCount() const { return shown_; }
    // Takes the ad down without an answer (its networks are going away).
    void clear();

    // Called with true when an ad comes up and with false when it goes.
    void setVisibilityListener(std::function<void(bool)> listener) {
        listener_ = std::move(listener);
    }

  private:
    void end(AdEnding ending);

    std::optional<TestAd> current_;
    double shownAt_ = 0.0;
    double duration_ = 1.0;
    int shown_ = 0;
    std::function<void(bool)> listener_;
};

} // namespace adsdk
