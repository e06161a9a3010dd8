# `cmake --install` puts the game where Debian puts games (cmake/InstallDirs.cmake): the
# executable in games/, the assets in share/games/vantor/assets (the executable finds them
# from its own folder), a menu entry and an icon. `cpack` wraps the same files into
# vantor_<version>_amd64.deb.
include(GNUInstallDirs)

install(TARGETS vantor RUNTIME DESTINATION ${VANTOR_INSTALL_BINDIR})
# assets/dev/ holds the demos, which the game does not ship.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${VANTOR_INSTALL_DATADIR}/assets
        PATTERN dev EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/vantor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/textures/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME vantor.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VENDOR "Vantor")
set(CPACK_PACKAGE_CONTACT "Vantor developers <dev@vantor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Colour-shooter runner: steer with one finger, hold to fire")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the executable links decide the package's dependencies; the
# drivers it opens at run time are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
