#include "engine/physics/CheckedAllocation.h"

namespace eng::physics::detail {

namespace {
// The game steps its physics on one thread; a forced shortage is a test's, for that thread.
thread_local long successesLeft = -1;
} // namespace

void failAllocationsAfter(long successes) { successesLeft = successes < 0 ? -1 : successes; }

bool allocationAllowed() {
    if (successesLeft < 0)
        return true;
    if (successesLeft == 0)
        return false;
    --successesLeft;
    return true;
}

} // namespace eng::physics::detail
