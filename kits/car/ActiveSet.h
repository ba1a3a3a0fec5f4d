// ActiveSet<T>: which of an engine's on-screen control sets of one kind is in use: the one
// switched on last that is still on. Control sets join in onEnable and leave in onDisable;
// a set that dies without leaving simply reads as gone.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kits {

template <class T> class ActiveSet {
  public:
    static void join(eng::Engine& engine, T* set) {
        leave(engine, set);
        of(engine).live.push_back(eng::Ref<T>(set));
    }
    static void leave(eng::Engine& engine, T* set) {
        auto& live = of(engine).live;
        live.erase(std::remove_if(live.begin(), live.end(),
                                  [set](const eng::Ref<T>& r) { return !r || r.get() == set; }),
                   live.end());
    }
    static T* current(eng::Engine& engine) {
        auto* list = engine.service<List>();
        if (!list)
            return nullptr;
        for (auto it = list->live.rbegin(); it != list->live.rend(); ++it)
            if (T* s = it->get(); s && !s->destroyed() && s->isActiveAndEnabled())
                return s;
        return nullptr;
    }

  private:
    struct List {
        std::vector<eng::Ref<T>> live;
    };
    static List& of(eng::Engine& engine) {
        if (auto* l = engine.service<List>())
            return *l;
        return engine.addService(std::make_shared<List>());
    }
};

} // namespace kits
