# The browser build's libraries: Bullet, Box2D and SDL2 as scripts/web-deps.sh builds them
# from Debian's source packages, OpenAL and OpenGL ES 3 (as WebGL 2) from emscripten, and the
# headers of Debian's nlohmann-json and stb packages.
set(VANTOR_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH
  "The libraries scripts/web-deps.sh built for the browser")
if(NOT EXISTS "${VANTOR_WEB_DEPS}/stamp")
  message(FATAL_ERROR "No browser libraries in ${VANTOR_WEB_DEPS}: run scripts/web-deps.sh")
endif()

# The two header folders alone: /usr/include as a whole would bring the host's C library.
set(system_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${system_headers}")
foreach(folder nlohmann stb)
  if(NOT IS_DIRECTORY "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps.sh --web")
  endif()
  if(NOT EXISTS "${system_headers}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${system_headers}/${folder}" SYMBOLIC)
  endif()
endforeach()

# Debian's libstb is a library of the stb headers' implementations; here they are compiled in.
add_library(vantor_stb STATIC "${CMAKE_SOURCE_DIR}/cmake/web/stb_implementation.c")
target_include_directories(vantor_stb SYSTEM PUBLIC "${system_headers}/stb")

# Everything throws and catches as on the desktop. A task that awaits another hands over to it
# with a tail call (coroutines' symmetric transfer), which WebAssembly needs switched on; every
# browser of the last two years has it.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

add_library(vantor_deps INTERFACE)
target_include_directories(vantor_deps SYSTEM INTERFACE
  "${CMAKE_SOURCE_DIR}/cmake/web/include" "${system_headers}"
  "${VANTOR_WEB_DEPS}/include" "${VANTOR_WEB_DEPS}/include/bullet")
# emscripten 3.1.6's libc++ has coroutines only as <experimental/coroutine>, which the
# <coroutine> of cmake/web/include names in std.
target_compile_options(vantor_deps INTERFACE -Wno-deprecated-experimental-coroutine)
set(web_libraries SDL2 BulletDynamics BulletCollision LinearMath box2d)
list(TRANSFORM web_libraries PREPEND "${VANTOR_WEB_DEPS}/lib/lib")
list(TRANSFORM web_libraries APPEND ".a")
target_link_libraries(vantor_deps INTERFACE vantor_stb ${web_libraries})
target_link_options(vantor_deps INTERFACE
  -lopenal -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1)
