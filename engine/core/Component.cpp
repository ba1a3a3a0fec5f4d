/*
 * Forwards a component's requests to its object and engine, and answers questions about its state
 * from flags that the engine also reads and sets. A component must be attached to an object before
 * its engine services are used.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace eng {

Transform& Component::transform() const { return gameObject_->transform(); }
Time& Component::time() const { return engine().time(); }
Log& Component::log() const { return engine().log(); }
Settings& Component::store() const { return engine().settings(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the component is attached only the flag is stored; waking the object reads it later.
    if (gameObject_) engine().componentEnabledChanged(*this);
}

bool Component::destroyed() const {
    // Marking an object does not set its components' own flags, so the object is asked as well.
    return destroyed_ || (gameObject_ && gameObject_->destroyed());
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

const char* Component::typeName() const {
    // An unregistered component falls back to the compiler's spelling of its dynamic type.
    return type_ ? type_->name.c_str() : typeid(*this).name();
}

void Component::startSequence(Sequence&& sequence, const char* name) {
    engine().startSequence(*this, std::move(sequence), name);
}

void Component::stopAllSequences() { engine().stopSequences(*this); }

} // namespace eng
