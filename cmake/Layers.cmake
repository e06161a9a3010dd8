# Where the game runs: "web" in the browser build, "desktop" otherwise. Files that differ
# between the hosts end in _<host>.cpp, and a build compiles those of its own host alone.
set(VANTOR_HOSTS desktop web)
if(EMSCRIPTEN)
  set(VANTOR_HOST web)
else()
  set(VANTOR_HOST desktop)
endif()

# Drops from the list `var` the files of the other hosts.
function(vantor_keep_host_sources var)
  set(kept ${${var}})
  foreach(host IN LISTS VANTOR_HOSTS)
    if(NOT host STREQUAL VANTOR_HOST)
      list(FILTER kept EXCLUDE REGEX "_${host}\\.cpp$")
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# One static library per layer. Each layer's headers are reachable only through an
# include root that holds that layer alone, so a header of a higher layer is not on
# the include path of a lower one and a wrong-way include fails to build.
function(vantor_add_layer layer)
  set(include_root "${CMAKE_BINARY_DIR}/layers/${layer}")
  file(MAKE_DIRECTORY "${include_root}")
  if(NOT EXISTS "${include_root}/${layer}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${include_root}/${layer}" SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${layer}/*.cpp")
  vantor_keep_host_sources(sources)
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty_layer.cpp")
  endif()
  add_library(${layer} STATIC ${sources})
  target_include_directories(${layer} PUBLIC "${include_root}")
  target_link_libraries(${layer} PRIVATE vantor_warnings)
endfunction()
