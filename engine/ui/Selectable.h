// Selectable: what Button, HoldButton and Slider share: "interactable", the pointers that
// hold it, and the looks (pressed: darker and a little smaller; not interactable: greyed).
// The interface system hands it the pointers that pressed it; each pointer is its own, so
// two fingers can hold two widgets at once. A Selectable that is disabled or deactivated
// lets go of its pointers at once, so a hidden pedal is never stuck down. The keyboard's and
// the pad's focus (UiFocus) marks the one it is on; it then looks lit and a little larger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

#include <glm/glm.hpp>
#include <vector>

namespace eng {

struct UiNode;

class Selectable : public Component {
  public:
    bool interactable = true;
    bool focused = false; // set by UiFocus

    // While at least one pointer that pressed it is down (and it can be used).
    bool held() const { return !pointers_.empty() && interactable && isActiveAndEnabled(); }
    int heldBy() const { return static_cast<int>(pointers_.size()); }
    bool heldByPointer(int id) const;

    virtual glm::vec4 lookTint() const;
    virtual float lookScale() const;

    // From the interface system. node is this widget's own layout at the time of the event.
    void pointerDown(int id, glm::vec2 pixel, const UiNode& node);
    void pointerMoved(int id, glm::vec2 pixel, const UiNode& node);
    // over: the pointer was let go over this widget.
    void pointerUp(int id, glm::vec2 pixel, bool over);
    void releaseAll();

    void onDisable() override { releaseAll(); }

    template <class D> static void describeSelectable(Describe<D>& d) {
        d.field("interactable", static_cast<bool D::*>(&D::interactable));
    }

  protected:
    virtual void onPressed(int /*id*/, glm::vec2 /*pixel*/, const UiNode& /*node*/) {}
    virtual void onDragged(int /*id*/, glm::vec2 /*pixel*/, const UiNode& /*node*/) {}
    virtual void onReleased(int /*id*/, bool /*over*/) {}
    virtual void onLetGo() {} // the last pointer is gone

  private:
    std::vector<int> pointers_;
};

} // namespace eng
