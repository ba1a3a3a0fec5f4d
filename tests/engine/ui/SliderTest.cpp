/*
 * Checks that a slider's value stays in its range by whichever way it arrives. One table runs
 * through the setters and again through the fields a scene file fills, and further tests change
 * the range under a value and drag the handle with a pointer. The drag test also follows the value
 * outward, to a listener bound by operation name and to the rects of fill and handle.
 */
#include "UiFixture.h"

#include <cmath>
#include <limits>

namespace eng::test {
namespace {

struct ClampCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

class SliderClampTest : public UiFixture, public ::testing::WithParamInterface<ClampCase> {};

// Takes the scene file's way in as well as setValue: both must land inside the range.
class NoRefs : public FieldContext {
  public:
    // The four fields read here are numbers and a flag, so nothing should ask for a reference. If
    // one did, the read would fail with this text.
    Object* resolve(const std::string&, std::string& error) override {
        error = "no references here";
        return nullptr;
    }
};

TEST_P(SliderClampTest, EveryValueLandsInTheRange) {
    const ClampCase& c = GetParam();
    GameObject* go = engine.createObject("Slider");
    auto* s = go->addComponent<Slider>();
    s->setMinValue(c.min);
    s->setMaxValue(c.max);
    s->setWholeNumbers(c.whole);
    // The value goes in last, so it is checked against the finished range and rounding rule.
    s->setValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected) << "setValue(" << c.set << ")";
    if (std::isnan(c.set))
        return; // a scene file cannot hold one

    // A slider read from a scene file: fields first, awake after.
    engine.beginBuild();
    GameObject* loaded = engine.createObject("Loaded");
    const TypeInfo* type = engine.registry().find("Slider");
    ASSERT_NE(type, nullptr);
    // Made through the registry from a type name, as there is no C++ type to go by when a scene is
    // read.
    Component* comp = loaded->addComponent(engine.registry().create(*type));
    NoRefs ctx;
    std::string err;
    for (auto [field, value] : {std::pair<const char*, nlohmann::json>{"minValue", c.min},
                                {"maxValue", c.max},
                                {"wholeNumbers", c.whole},
                                {"value", c.set}}) {
        const FieldInfo* f = type->field(field);
        ASSERT_NE(f, nullptr) << field;
        // A failed read returns false and leaves its reason in err; stopping here keeps a
        // half-filled slider from being judged.
        ASSERT_TRUE(f->read(*comp, value, ctx, err)) << err;
    }
    engine.endBuild();
    EXPECT_FLOAT_EQ(static_cast<Slider*>(comp)->value(), c.expected) << "scene value " << c.set;
}

// With whole numbers the usable range shrinks to the whole numbers inside it. For 0.5 to 2.5 that
// is 1 to 2, so 2.6 gives 2 and not 3, and 0.5 gives 1. Where none fits, as from 0.2 to 0.8, the
// value keeps its fraction. A NaN falls to the minimum.
INSTANTIATE_TEST_SUITE_P(
    Values, SliderClampTest,
    ::testing::Values(ClampCase{0, 1, false, 0.25f, 0.25f}, ClampCase{0, 1, false, -3, 0},
                      ClampCase{0, 1, false, 7, 1}, ClampCase{-5, 5, false, -5.5f, -5},
                      ClampCase{1, 10, true, 4.4f, 4}, ClampCase{1, 10, true, 4.6f, 5},
                      ClampCase{1, 10, true, 0, 1}, ClampCase{1, 10, true, 99, 10},
                      ClampCase{0.5f, 2.5f, true, 2.6f, 2}, ClampCase{0.5f, 2.5f, true, 0.5f, 1},
                      ClampCase{0.2f, 0.8f, true, 0.5f, 0.5f}, // no whole number fits
                      ClampCase{10, 0, false, 12, 10},         // reversed range
                      ClampCase{0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0}));

TEST_F(UiFixture, ChangingTheRangeClampsTheValueAndTellsListeners) {
    GameObject* go = engine.createObject("Volume");
    auto* s = go->addComponent<Slider>();
    s->setMaxValue(100);
    s->setValue(80);
    ASSERT_FLOAT_EQ(s->value(), 80);
    // Nobody sets the value again: narrowing the range alone pulls 80 down to 50.
    s->setMaxValue(50);
    EXPECT_FLOAT_EQ(s->value(), 50);
    // For a moment the minimum of 60 is above the maximum of 50. The value is checked once the
    // range is in order again, and then it must sit at the new minimum.
    s->setMinValue(60);
    s->setMaxValue(70);
    EXPECT_FLOAT_EQ(s->value(), 60);
    s->setValue(65.4f);
    // Turning whole numbers on rounds the value already held, 65.4 to 65.
    s->setWholeNumbers(true);
    EXPECT_FLOAT_EQ(s->value(), 65);
}

// Records what a slider reports through its binding.
class Recorder : public Component {
  public:
    // The binding below finds the method by this registered name.
    static void describe(Describe<Recorder>& d) { d.op("Volume", &Recorder::Volume); }
    void Volume(float v) { values.push_back(v); }
    std::vector<float> values;
};

TEST_F(UiFixture, DraggingSetsTheValueAndMovesFillAndHandle) {
    // The type has to be registered first, or find("Recorder") would have nothing to return when
    // the binding is made.
    engine.registry().add<Recorder>("Recorder");
    Canvas* c = canvas();
    GameObject* go = element("Slider", &c->gameObject(), {0, 0}, {400, 40});
    go->addComponent<Image>();
    GameObject* fill = element("Fill", go, {0, 0}, {0, 0});
    GameObject* handle = element("Handle", go, {0, 0}, {30, 30});
    handle->addComponent<Image>();
    auto* s = go->addComponent<Slider>();
    s->fillRect = fill->getComponent<RectTransform>();
    s->handleRect = handle->getComponent<RectTransform>();
    s->setMaxValue(10);
    s->setWholeNumbers(true);
    auto* rec = engine.createObject("Rec")->addComponent<Recorder>();
    s->onValueChanged.target = rec;
    s->onValueChanged.op = engine.registry().find("Recorder")->op("Volume");

    glm::vec4 r = ui->screenRect(*go->getComponent<RectTransform>());
    // A point at fraction t of the slider's width, halfway up. Beyond 1 it lies to the right of
    // the slider.
    auto at = [&](float t) { return glm::vec2(r.x + r.z * t, r.y + r.w / 2); };
    // On a range of 0 to 10, 0.32 means 3.2 and rounds to 3; the move to 0.78 means 7.8 and rounds
    // to 8.
    input->injectPointer(1, at(0.32f), PointerPhase::Began);
    frame();
    EXPECT_FLOAT_EQ(s->value(), 3);
    input->injectPointer(1, at(0.78f), PointerPhase::Moved);
    frame();
    EXPECT_FLOAT_EQ(s->value(), 8);
    // Past the end it stops at the maximum.
    input->injectPointer(1, at(1.5f), PointerPhase::Moved);
    input->injectPointer(1, at(1.5f), PointerPhase::Ended);
    frame();
    EXPECT_FLOAT_EQ(s->value(), 10);
    // Exactly one report for each new value: the release at the same spot as the last move adds no
    // second 10.
    EXPECT_EQ(rec->values, (std::vector<float>{3, 8, 10}));
    EXPECT_FLOAT_EQ(fill->getComponent<RectTransform>()->anchorMax.x, 1.0f);

    // Setting the value in code moves fill and handle at once, without a frame. At 5 of 10 the
    // fill ends at half the width and the handle's centre sits at the slider's centre.
    s->setValue(5);
    EXPECT_FLOAT_EQ(fill->getComponent<RectTransform>()->anchorMax.x, 0.5f);
    glm::vec4 h = ui->screenRect(*handle->getComponent<RectTransform>());
    EXPECT_NEAR(h.x + h.z / 2, r.x + r.z / 2, 0.01f);
}

} // namespace
} // namespace eng::test
