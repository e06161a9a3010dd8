# Where `cmake --install` puts the game, relative to the prefix: Debian's layout for games by
# default. The installed executable finds its assets from its own folder, so the prefix can
# move; a packager may change either folder.
set(VANTOR_INSTALL_BINDIR games CACHE STRING "Folder of the executable, relative to the prefix")
set(VANTOR_INSTALL_DATADIR share/games/vantor CACHE STRING
    "Folder of the game's data (its assets/), relative to the prefix")
foreach(dir VANTOR_INSTALL_BINDIR VANTOR_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix, not ${${dir}}")
  endif()
endforeach()
# The assets as the installed executable sees them, e.g. "../share/games/vantor/assets".
file(RELATIVE_PATH VANTOR_INSTALLED_ASSETS_FROM_BINDIR "/prefix/${VANTOR_INSTALL_BINDIR}"
     "/prefix/${VANTOR_INSTALL_DATADIR}/assets")
