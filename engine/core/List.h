// List<T>: a per-level or per-vehicle array filled from a scene file. Indexing checks its
// bounds: an index out of range raises MissingReference (one logged error, the rest of the
// callback skipped), never undefined behaviour.
#pragma once

#include "engine/core/MissingReference.h"

#include <string>
#include <vector>

namespace eng {

template <class T> class List : public std::vector<T> {
public:
    using std::vector<T>::vector;
    List() = default;
    List(const List&) = default;
    List(List&&) = default;
    // Assigning keeps this list's field name: the name belongs to the field, not the value.
    List& operator=(const List& other) { return assign(other, other.field_); }
    List& operator=(List&& other) { return assign(std::move(other), other.field_); }
    List& operator=(std::initializer_list<T> items) {
        std::vector<T>::operator=(items);
        return *this;
    }

    T& operator[](long long index) { return this->std::vector<T>::operator[](check(index)); }
    const T& operator[](long long index) const {
        return this->std::vector<T>::operator[](check(index));
    }
    int count() const { return static_cast<int>(this->size()); }

    const char* field() const { return field_; }
    void setField(const char* name) { field_ = name; }

private:
    template <class V> List& assign(V&& other, const char* otherField) {
        const char* mine = field_;
        std::vector<T>::operator=(std::forward<V>(other));
        field_ = mine ? mine : otherField;
        return *this;
    }
    std::size_t check(long long index) const {
        if (index < 0 || index >= static_cast<long long>(this->size()))
            throw MissingReference(field_, "index " + std::to_string(index) +
                                               " is out of range (size " +
                                               std::to_string(this->size()) + ")");
        return static_cast<std::size_t>(index);
    }
    const char* field_ = nullptr;
};

} // namespace eng
