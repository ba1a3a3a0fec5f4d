// Button: calls its onClick operation when a pointer presses it and is let go over it, or
// when click() is called, as long as it is interactable, enabled and active. With a
// "clickSound" AudioSource set, that source plays on each click. held() tells whether a
// pointer is on it right now, so a Button also works as a hold button.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/OpBinding.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <vector>

namespace eng {

class Button : public Selectable {
  public:
    static void describe(Describe<Button>& d);

    OpBinding onClick;
    Ref<AudioSource> clickSound;

    // True when the click went through (the binding's own result aside).
    bool click();
    // For code that builds buttons itself; called after the binding.
    void addClickListener(std::function<void()> listener) {
        listeners_.push_back(std::move(listener));
    }
    int clickCount() const { return clicks_; }

  protected:
    void onReleased(int id, bool over) override;

  private:
    void clickOp() { click(); }
    std::vector<std::function<void()>> listeners_;
    int clicks_ = 0;
};

} // namespace eng
