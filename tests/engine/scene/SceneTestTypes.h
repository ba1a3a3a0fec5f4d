// Component types for the scene loader's tests and fuzzer: between them one field of every
// kind a file can fill, operations of each argument kind, and hooks that count and log what
// the engine calls, so that a test can see the lifecycle order.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/OpBinding.h"

#include <glm/glm.hpp>
#include <string>

namespace scenetest {

inline void note(const eng::Component& c, const char* hook) {
    c.engine().log().info(std::string(hook) + " " + c.typeName() + " " + c.gameObject().path());
}

class Probe : public eng::Behaviour {
  public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 color{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Ref<eng::GameObject> target;
    eng::Ref<Probe> peer;
    eng::List<eng::Ref<eng::GameObject>> items;
    eng::List<int> numbers;
    eng::OpBinding onClick;

    long long bumps = 0;
    std::string said;
    int awakes = 0, enables = 0, starts = 0;

    void Bump(int by) { bumps += by; }
    void Ping() { ++bumps; }
    void Say(std::string text) { said = std::move(text); }
    void Scale(float f) { speed *= f; }
    void Aim(eng::Ref<eng::GameObject> at) { target = at; }

    static void describe(eng::Describe<Probe>& d) {
        d.field("count", &Probe::count, {-1000, 1000})
            .field("speed", &Probe::speed, {0, 100})
            .field("flag", &Probe::flag)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("color", &Probe::color)
            .field("turn", &Probe::turn)
            .field("target", &Probe::target)
            .field("peer", &Probe::peer)
            .field("items", &Probe::items)
            .field("numbers", &Probe::numbers, {-1000, 1000})
            .field("onClick", &Probe::onClick)
            .op("Bump", &Probe::Bump)
            .op("Ping", &Probe::Ping)
            .op("Say", &Probe::Say)
            .op("Scale", &Probe::Scale)
            .op("Aim", &Probe::Aim);
    }

    void awake() override {
        ++awakes;
        note(*this, "awake");
    }
    void onEnable() override {
        ++enables;
        note(*this, "onEnable");
    }
    void start() override {
        ++starts;
        note(*this, "start");
    }
};

class Marker : public eng::Component {
  public:
    std::string text;
    eng::Ref<Marker> next;
    static void describe(eng::Describe<Marker>& d) {
        d.field("text", &Marker::text).field("next", &Marker::next);
    }
    void awake() override { note(*this, "awake"); }
    void onEnable() override { note(*this, "onEnable"); }
};

// Stands in for the interface layer's rectangle, which "rect" in a file names.
class TestRect : public eng::Component {
  public:
    glm::vec2 anchor{0.5f};
    glm::vec2 size{0.0f};
    static void describe(eng::Describe<TestRect>& d) {
        d.field("anchor", &TestRect::anchor, {0, 1}).field("size", &TestRect::size);
    }
};

inline void registerTypes(eng::Registry& registry, bool withRect = true) {
    registry.add<Probe>("Probe");
    registry.add<Marker>("Marker");
    if (withRect)
        registry.add<TestRect>("RectTransform");
}

} // namespace scenetest
