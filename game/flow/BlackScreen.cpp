#include "game/flow/BlackScreen.h"

namespace game {

void BlackScreen::describe(eng::Describe<BlackScreen>& d) {
    d.field("Black_image", &BlackScreen::Black_image).field("num", &BlackScreen::num);
}

eng::Ref<eng::Image> BlackScreen::image() {
    eng::Ref<eng::Image> img = getComponent<eng::Image>();
    img.setField("Image");
    return img;
}

void BlackScreen::show(const std::string& frame) {
    eng::Image& img = *image();
    glm::vec4 colour;
    std::string notAColour;
    if (!frame.empty() && frame[0] == '#' && eng::detail::readColor(frame, colour, notAColour)) {
        img.sprite.clear();
        img.color = colour;
    } else {
        img.sprite = frame;
    }
}

void BlackScreen::onEnable() {
    // Without frames there is nothing to show first, but the blackout must still run its
    // course, or a black screen would stay over the game for good.
    engine().guarded(*this, "onEnable", [&] { show(Black_image[0]); });
    startSequence(black_fun(), "black_fun");
}

eng::Sequence BlackScreen::black_fun() {
    for (int n = 0; n < Black_image.count(); ++n) {
        co_await eng::waitSeconds(kFramePace);
        show(Black_image[n]);
        num = n;
    }
    if (num == 4) {
        co_await eng::waitSeconds(kHold);
        gameObject().setActive(false);
    }
}

} // namespace game
