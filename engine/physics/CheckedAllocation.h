// CheckedAllocation: how the physics layer takes memory without trusting it to be there.
// Bullet's classes take theirs from btAlignedAlloc, which answers null when the heap is
// exhausted, and constructing into that crashes; our own containers throw std::bad_alloc.
// Both come back here as a null pointer or a false, and the caller leaves the body out and
// logs: a scene that asks for more than the machine has keeps running without it.
// Private to the physics layer; tests force a shortage with failAllocationsAfter.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace eng::physics::detail {

// Tests only: the next `successes` checked allocations go through and every later one fails,
// as if the heap were exhausted; a negative count lifts the shortage.
void failAllocationsAfter(long successes);
// False when a forced shortage says this allocation fails; counts it otherwise.
bool allocationAllowed();

template <class T, class... Args> std::unique_ptr<T> tryMake(Args&&... args) {
    if (!allocationAllowed())
        return nullptr;
    try {
        if constexpr (requires { T::operator new(std::size_t{1}); }) {
            // The class's own allocator, which may answer null instead of throwing.
            void* memory = T::operator new(sizeof(T));
            if (!memory)
                return nullptr;
            try {
                return std::unique_ptr<T>(::new (memory) T(std::forward<Args>(args)...));
            } catch (...) {
                T::operator delete(memory);
                throw;
            }
        } else {
            return std::make_unique<T>(std::forward<Args>(args)...);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Room for one more element, growing as push_back would; false when there is none.
template <class T> bool makeRoom(std::vector<T>& v) {
    if (v.size() < v.capacity())
        return true;
    if (!allocationAllowed())
        return false;
    try {
        v.reserve(v.empty() ? 4 : v.capacity() * 2);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

// Room for n elements in all; false when there is none.
template <class T> bool reserveFor(std::vector<T>& v, std::size_t n) {
    if (n <= v.capacity())
        return true;
    if (!allocationAllowed())
        return false;
    try {
        v.reserve(n);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

} // namespace eng::physics::detail
