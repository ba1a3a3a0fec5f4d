#include "engine/core/MemoryRelease.h"

#include <cstdlib> // tells which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void releaseFreedMemory() {
#if defined(__GLIBC__)
    // 0: keep no slack at the top of the heap; the free pages inside it go back too.
    malloc_trim(0);
#endif
}

} // namespace eng
