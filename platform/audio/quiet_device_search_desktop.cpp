#include <dlfcn.h>

#include <cstdlib>

#include "platform/audio/quiet_device_search.h"

namespace platform {
namespace {

// ALSA's error handler type (alsa/error.h), reached through the library OpenAL loads.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

}  // namespace

// ALSA stays quiet for the search only. OpenAL reads its log level once: ALSOFT_LOGLEVEL, when
// the user sets it, still decides.
QuietDeviceSearch::QuietDeviceSearch()
    : restore_(::dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")) {
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (restore_ != nullptr) reinterpret_cast<SetAlsaErrorHandler>(restore_)(ignoreAlsaError);
}

QuietDeviceSearch::~QuietDeviceSearch() {
    if (restore_ != nullptr) reinterpret_cast<SetAlsaErrorHandler>(restore_)(nullptr);
}

}  // namespace platform
