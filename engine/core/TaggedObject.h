// TaggedObject: the active object with a tag, looked up once and held until it goes (destroyed,
// deactivated or retagged). A per-frame reader that used findWithTag would walk the whole scene
// every frame for an answer that changes a few times a level.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <utility>

namespace eng {

class TaggedObject {
  public:
    explicit TaggedObject(std::string tag) : tag_(std::move(tag)) {}

    GameObject* get(const Engine& engine) {
        GameObject* o = held_.get();
        if (!o || !o->activeInHierarchy() || o->tag() != tag_) {
            o = engine.findWithTag(tag_);
            held_ = o;
        }
        return o;
    }

  private:
    std::string tag_;
    Ref<GameObject> held_;
};

} // namespace eng
