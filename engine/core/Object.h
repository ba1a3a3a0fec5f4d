// Object: the common base of game objects and components. Each object owns the handle that
// every Ref to it shares; the engine clears the handle when the object dies, so a Ref can
// never dangle.
#pragma once

#include <memory>

namespace eng {

struct RefTarget {
    class Object* object = nullptr;
};
using RefHandle = std::shared_ptr<RefTarget>;

class Object {
public:
    Object() : handle_(std::make_shared<RefTarget>(RefTarget{this})) {}
    // A copy is a new object with an identity of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { handle_->object = nullptr; }

    const RefHandle& refHandle() const { return handle_; }

private:
    RefHandle handle_;
};

} // namespace eng
