/*
 * In address sanitizer builds, keeps the graphics driver's libraries mapped and lists the
 * libraries whose leaks are ignored; in other builds the pinning call is empty.
 */
#include "engine/platform/SanitizerSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <initializer_list>

// The leak checker finds this hook by its exact name, hence the C linkage.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n"
           "leak:swrast_dri\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libglapi\n"
           "leak:libdrm\n";
}

namespace eng {

void pinGraphicsDriverForLeakCheck() {
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            // The main program is usually listed with an empty name and needs no pinning.
            if (!name || !*name) return 0;
            for (const char* part : {"mesa", "gallium", "_dri", "LLVM", "glapi", "libdrm"})
                if (std::strstr(name, part)) {
                    // RTLD_NODELETE keeps the library mapped after SDL's dlclose.
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            // Zero lets dl_iterate_phdr go on; any other value would end the walk early.
            return 0;
        },
        nullptr);
}

} // namespace eng
#else
namespace eng {
void pinGraphicsDriverForLeakCheck() {}
} // namespace eng
#endif
