// AutopilotKeys: the bot's hands on the keyboard and the phone. The kits' driver inputs read
// the arrow keys (accelerator, brake, and a steering axis that swings over at a fixed rate)
// and the handbrake key; the plane's control reads the tilt. So the bot presses and lets go
// of those keys as a player does, choosing each frame the key that brings the steering axis
// nearest to the steering it wants, and treading the pedals in proportion (held for that
// share of the frames) where it wants part throttle or part brake. It only ever lets go of
// keys it pressed itself, and hands back the tilt it replaced when it is done.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {
class Input;
} // namespace eng

namespace tools {

struct AutopilotControls {
    float steer = 0.0f;    // -1..1, positive right
    float throttle = 0.0f; // 0..1
    float brake = 0.0f;    // 0..1
    bool handbrake = false;
};

// The keys a person's two hands hold in a frame: one hand steers, the other works the pedals.
struct AutopilotPress {
    enum class Pedal { None, Gas, Brake, Handbrake };
    int steer = 0; // -1 left, 0 neither, 1 right
    Pedal pedal = Pedal::None;
    bool operator==(const AutopilotPress&) const = default;
};

class AutopilotKeys {
  public:
    static constexpr float kAxisRate = 3.0f; // per second, the input layer's steering swing

    // The keys for this frame; `frameSeconds` is how long the frame they act in lasts.
    void apply(eng::Input& input, const AutopilotControls& controls, float frameSeconds,
               const std::string& handbrakeKey = "space");
    // Holds exactly the keys of `press`: the arrows, and the handbrake key for its pedal.
    void press(eng::Input& input, const AutopilotPress& press,
               const std::string& handbrakeKey = "space");
    // Lets go of every key it holds.
    void release(eng::Input& input);
    void tilt(eng::Input& input, const glm::vec3& gravity);
    // The sensor (or its stand-in) again, if the bot had replaced it.
    void untilt(eng::Input& input);
    bool holding() const { return !held_.empty(); }

    // The steering axis one frame on, from `axis`, with the right key, none, or the left.
    static float nextAxis(float axis, int press, float frameSeconds);

  private:
    void hold(eng::Input& input, const std::string& key, bool down);

    std::vector<std::string> held_;
    float throttleDebt_ = 0.0f;
    float brakeDebt_ = 0.0f;
    bool tilting_ = false;
};

} // namespace tools
