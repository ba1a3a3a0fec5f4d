// Leak checking with the address sanitizer runs at exit, after SDL has unloaded the GL
// driver; whatever the driver never frees would then show up with no module to blame, and
// could not be told from a leak of ours. In sanitizer builds the platform pins the driver's
// libraries once a context exists and tells the leak checker to ignore what they keep.
// Elsewhere this does nothing.
#pragma once

namespace eng {

void pinGraphicsDriverForLeakCheck();

} // namespace eng
