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
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty_layer.cpp")
  endif()
  add_library(${layer} STATIC ${sources})
  target_include_directories(${layer} PUBLIC "${include_root}")
  target_link_libraries(${layer} PRIVATE vantor_warnings)
endfunction()
