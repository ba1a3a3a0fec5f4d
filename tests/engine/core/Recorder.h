// A component that writes every lifecycle call into a shared journal, so tests can assert
// the order the engine promises.
#pragma once

#include "engine/core/Engine.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace test {

using Journal = std::vector<std::string>;

class Recorder : public eng::Behaviour {
public:
    // Copies made by instantiate carry only registered fields, so they write here.
    static inline Journal* sharedJournal = nullptr;
    Journal* journal = nullptr;
    std::string label;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onStart;
    eng::Ref<eng::GameObject> target;
    eng::List<int> values;

    static void describe(eng::Describe<Recorder>& d) {
        d.field("label", &Recorder::label).field("target", &Recorder::target).field("values", &Recorder::values);
    }

    void awake() override { note("awake"); if (onAwake) onAwake(*this); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); if (onStart) onStart(*this); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); if (onUpdate) onUpdate(*this); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* what) {
        if (Journal* j = journal ? journal : sharedJournal) j->push_back(label + ":" + what);
    }
};

inline Recorder* addRecorder(eng::GameObject& go, Journal& j, std::string label) {
    auto r = std::make_unique<Recorder>();
    r->journal = &j;
    r->label = std::move(label);
    return static_cast<Recorder*>(go.addComponent(std::move(r)));
}

// Removes the per-frame noise so a test can look at the one-off calls.
inline Journal without(const Journal& j, std::initializer_list<const char*> hooks) {
    Journal out;
    for (const auto& e : j) {
        bool drop = false;
        for (const char* h : hooks)
            if (e.size() > std::strlen(h) && e.compare(e.size() - std::strlen(h), std::string::npos, h) == 0 &&
                e[e.size() - std::strlen(h) - 1] == ':')
                drop = true;
        if (!drop) out.push_back(e);
    }
    return out;
}

} // namespace test
