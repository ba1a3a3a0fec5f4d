// Ref<T>: the only way to hold another object or component. It shares the target's handle,
// so it reads empty once the target is destroyed (never a dangling pointer). Using an empty
// Ref through -> or * raises MissingReference naming the field the Ref was registered as.
#pragma once

#include "engine/core/MissingReference.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>

namespace eng {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->refHandle() : RefHandle{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.handle()), field_(other.field()) {}

    Ref(const Ref& other) = default;
    // Assigning keeps this Ref's field name: the name belongs to the field, not to the value.
    Ref& operator=(const Ref& other) {
        handle_ = other.handle_;
        if (!field_) field_ = other.field_;
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        handle_.reset();
        return *this;
    }

    T* get() const {
        if (!handle_ || !handle_->object) return nullptr;
        return static_cast<T*>(handle_->object);
    }
    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Dereferences or raises MissingReference.
    T* require() const {
        T* p = get();
        if (!p) throw MissingReference(field_, handle_ ? "points to a destroyed object" : "is not set");
        return p;
    }

    const RefHandle& handle() const { return handle_; }
    const char* field() const { return field_; }
    void setField(const char* name) { field_ = name; }
    void reset() { handle_.reset(); }

private:
    RefHandle handle_;
    const char* field_ = nullptr;
};

} // namespace eng
