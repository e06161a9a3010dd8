# Debian's hardening flags (dpkg-buildflags' hardening=+all) for everything we build: stack
# protector and clash protection, format checks, control-flow protection, fortified libc calls
# where the code is optimised, position-independent executables, read-only relocations bound
# at start. The browser's toolchain has none of them.
option(VANTOR_HARDENING "Build with Debian's hardening flags" ON)
if(VANTOR_HARDENING AND NOT EMSCRIPTEN)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
                      -Werror=format-security $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
    add_compile_options(-fcf-protection)
  endif()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
