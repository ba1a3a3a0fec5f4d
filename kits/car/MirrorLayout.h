// Mirroring the on-screen driving controls for a left-handed player: every control moves to
// the same place on the other side of the screen (pedals to the left, steering to the right).
// Groups that span the whole width are walked into rather than moved; the two steering
// buttons then trade places so that the left arrow stays left of the right one. Mirroring
// twice gives the layout back exactly.
#pragma once

namespace eng {
class Component;
class GameObject;
class RectTransform;
} // namespace eng

namespace kits {

void mirrorControls(eng::GameObject& root, eng::RectTransform* leftButton,
                    eng::RectTransform* rightButton);

// Keeps a set of controls mirrored as the driving preferences ask, mirroring only on a change.
class ControlsMirror {
  public:
    // The buttons are the steering arrows' widgets (either may be null).
    void follow(bool leftHanded, eng::GameObject& root, eng::Component* leftButton,
                eng::Component* rightButton);

  private:
    bool mirrored_ = false;
};

} // namespace kits
