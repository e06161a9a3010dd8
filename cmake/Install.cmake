# `cmake --install` puts the game where Debian puts games (cmake/InstallDirs.cmake): the
# executable in games/, the assets in share/games/vantor/assets (the executable finds them
# from its own folder), a menu entry, the icon at each size, a manual page, AppStream
# metadata, the copyright and the changelog. `cpack` wraps the same files into
# vantor_<version>_amd64.deb.
include(GNUInstallDirs)

# The fonts are the system's DejaVu (fonts-dejavu-core), linked from the assets folder so the
# game finds them where it finds every asset; empty installs the repository's copies instead.
set(VANTOR_SYSTEM_FONTS_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
    "Folder of the system's DejaVu fonts, linked from the installed assets; empty to copy them")
# The date of the release the version names, for the manual page and the AppStream release.
set(VANTOR_RELEASE_DATE 2027-01-02)

install(TARGETS vantor RUNTIME DESTINATION ${VANTOR_INSTALL_BINDIR})
# A stripped install (--strip, and cpack) also drops the compilers' notes, as Debian strips.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VANTOR_INSTALL_BINDIR}/$<TARGET_FILE_NAME:vantor>\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
# assets/dev/ holds the demos, which the game does not ship; the notes on how the assets are
# made are for the repository.
set(asset_exclusions PATTERN dev EXCLUDE PATTERN "*.md" EXCLUDE)
if(VANTOR_SYSTEM_FONTS_DIR)
  list(APPEND asset_exclusions PATTERN fonts EXCLUDE)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${VANTOR_INSTALL_DATADIR}/assets
        ${asset_exclusions})
if(VANTOR_SYSTEM_FONTS_DIR)
  file(GLOB fonts RELATIVE "${CMAKE_SOURCE_DIR}/assets/fonts" "${CMAKE_SOURCE_DIR}/assets/fonts/*.ttf")
  foreach(font ${fonts})
    if(NOT EXISTS "${VANTOR_SYSTEM_FONTS_DIR}/${font}")
      message(WARNING "${VANTOR_SYSTEM_FONTS_DIR}/${font} is missing (fonts-dejavu-core): "
                      "the installed game will have no text until it is there")
    endif()
  endforeach()
  # Relative where the fonts are under the same prefix, as Debian wants its links.
  install(CODE "
    set(fonts_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VANTOR_INSTALL_DATADIR}/assets/fonts\")
    file(MAKE_DIRECTORY \"\${fonts_dir}\")
    set(target_dir \"${VANTOR_SYSTEM_FONTS_DIR}\")
    cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX \"\${target_dir}\" NORMALIZE under_prefix)
    if(under_prefix)
      file(RELATIVE_PATH target_dir
           \"\${CMAKE_INSTALL_PREFIX}/${VANTOR_INSTALL_DATADIR}/assets/fonts\" \"\${target_dir}\")
    endif()
    foreach(font ${fonts})
      message(STATUS \"Linking: \${fonts_dir}/\${font} -> \${target_dir}/\${font}\")
      file(CREATE_LINK \"\${target_dir}/\${font}\" \"\${fonts_dir}/\${font}\" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${fonts_dir}/\${font}\")
    endforeach()")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/vantor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/textures/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps RENAME vantor.png)
foreach(size 256 128 64 48)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/vantor-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vantor.png)
endforeach()

set(metainfo ${CMAKE_BINARY_DIR}/packaging/io.github.vantor.vantor.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/io.github.vantor.vantor.metainfo.xml.in ${metainfo}
               @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian reads wrongly in the executable depends on the compiler that made it: the
# package is built with GCC, Debian's compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vantor)
endif()

# The manual page and the changelog go compressed, as Debian has them (gzip -9n: no name or
# time stamp, so the same sources make the same package).
configure_file(${CMAKE_SOURCE_DIR}/packaging/vantor.6.in ${CMAKE_BINARY_DIR}/packaging/vantor.6
               @ONLY)
find_program(GZIP gzip REQUIRED)
foreach(doc vantor.6 changelog)
  if(doc STREQUAL "changelog")
    set(source ${CMAKE_SOURCE_DIR}/packaging/changelog)
  else()
    set(source ${CMAKE_BINARY_DIR}/packaging/${doc})
  endif()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
    COMMAND ${GZIP} -9n -c ${source} > ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed_docs ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
endforeach()
add_custom_target(packaging_docs ALL DEPENDS ${compressed_docs})
install(FILES ${CMAKE_BINARY_DIR}/packaging/vantor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VENDOR "Vantor")
set(CPACK_PACKAGE_CONTACT "Vantor developers <dev@vantor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-shooter runner: steer with one finger, hold to fire")
# Lines as Debian wants them, under 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Your runner sprints down a floating track by itself: drag sideways to steer\n"
       "and hold the button down to fire bullets of your colour. Targets break only\n"
       "under their own colour, portals recolour you, coins and a fever meter pay\n"
       "out, and a shot at the finish board sets the level's multiplier.\n"
       ".\n"
       "Played with the mouse as the finger, or the arrow keys and the space bar.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The shared libraries the executable links add their packages to these; the fonts it links
# and the drivers it opens at run time are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(VANTOR_SYSTEM_FONTS_DIR)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
