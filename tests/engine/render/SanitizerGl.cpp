// Under the address sanitizer the leak check runs at exit, after SDL has unloaded the GL
// driver, so whatever the driver itself never frees shows up with no module to blame. The
// render tests keep the driver loaded for the whole run (see RenderFixture) and name its
// libraries here, so a leak report means a leak of ours.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n"
           "leak:swrast_dri\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa\n"
           "leak:libglapi\n";
}
#endif
