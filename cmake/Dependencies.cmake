# Everything here comes from Debian packages installed by scripts/install-deps.sh; the browser
# build takes its own (cmake/WebDependencies.cmake).
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(box2d REQUIRED)
find_package(CURL REQUIRED)
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)

add_library(vantor_deps INTERFACE)
target_link_libraries(vantor_deps INTERFACE
  nlohmann_json::nlohmann_json Threads::Threads
  PkgConfig::SDL2 PkgConfig::GLES PkgConfig::BULLET PkgConfig::OPENAL PkgConfig::STB
  box2d::box2d CURL::libcurl)
target_include_directories(vantor_deps SYSTEM INTERFACE "${STB_INCLUDE_DIR}")
