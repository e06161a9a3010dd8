# The browser build's page, in <build>/page: index.html (app/web/shell.html) with index.js, the
# game's code index.wasm and its assets packed into index.data, served as they are.
set(page_dir "${CMAKE_BINARY_DIR}/page")
set_target_properties(vantor PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${page_dir}")
target_link_options(vantor PRIVATE
  "--shell-file=${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html"
  "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  # The demos stay out of the page, as out of the installed game.
  "--exclude-file=${CMAKE_SOURCE_DIR}/assets/dev"
  -lidbfs.js -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINITIAL_MEMORY=67108864
  # The page stays as written: Debian's emscripten 3.1.6 cannot run its HTML minifier.
  -sMINIFY_HTML=0)
file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET vantor APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html" "${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
  ${packed_assets})
# The loading screen's logo and the tab's icon, before the packed data arrives.
add_custom_command(TARGET vantor POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    "${CMAKE_SOURCE_DIR}/assets/textures/logo.png" "${page_dir}/logo.png"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    "${CMAKE_SOURCE_DIR}/assets/textures/icon.png" "${page_dir}/icon.png"
  VERBATIM)
