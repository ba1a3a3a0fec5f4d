// releaseFreedMemory: hands the pages the C allocator holds free back to the system. Call it
// after something has thrown away a lot of small blocks at once (a scene change, a state
// dump): the allocator keeps such pages resident for its next requests and returns them only
// when asked. It costs a walk over the free lists, a millisecond or so; it changes no live
// block and is a no-op where the C library cannot do it.
#pragma once

namespace eng {

void releaseFreedMemory();

} // namespace eng
