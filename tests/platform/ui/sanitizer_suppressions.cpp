// The GL driver (Mesa) keeps allocations for the life of the process; they are not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libglapi\nleak:"
           "libGLESv2\n"
           "leak:libGLdispatch\nleak:libEGL.so\nleak:kms_swrast_dri\nleak:libSDL2\n";
}
