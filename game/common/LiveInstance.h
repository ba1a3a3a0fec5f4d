// LiveInstance: where the game keeps the live instance of a component type (the gameplay
// controller, the parking zone, the camera ...). Each engine holds its own, as one of its
// services, so two engines in one process never see each other's objects and a new engine
// starts with none. The slot is a Ref: it reads empty once its object is destroyed.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// Owner names the slot; T is what it holds (usually the owner itself). field, when given, is
// the name a MissingReference through the slot reports.
template <class Owner, class T = Owner>
eng::Ref<T>& liveInstance(eng::Engine& engine, const char* field = nullptr) {
    struct Slot {
        eng::Ref<T> ref;
    };
    if (Slot* slot = engine.service<Slot>())
        return slot->ref;
    eng::Ref<T>& ref = engine.addService(std::make_shared<Slot>()).ref;
    ref.setField(field);
    return ref;
}

} // namespace game
