/*
 * Calls the page's Module.saveCommitted when it defines one; outside the browser, does nothing.
 */
#include "engine/store/SaveSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void saveCommitted() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.saveCommitted)
            Module.saveCommitted();
    });
#endif
}

} // namespace eng
