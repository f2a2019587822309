# The installed layout and the Debian package.
#
#   games/starvolley, games/starvolley-sim        where Debian keeps games (prefix /usr), else
#                                                 bin/, on the PATH of a home or a local install
#   share/starvolley/test.bmp                     the atlas, found as ../share/starvolley/
#   share/starvolley/glyphs.bin                   the text's glyphs, baked by tools/glyphs
#   share/starvolley/icon.bmp                     the window's icon, painted by tools/atlas
#   share/applications/<id>.desktop               the menu entry
#   share/icons/hicolor/<n>x<n>/apps/<id>.png     the icon, painted by tools/atlas
#   share/metainfo/<id>.metainfo.xml              what software centres show
#   share/man/man6/starvolley.6.gz, starvolley-sim.6.gz
#   share/doc/starvolley/copyright
#   share/doc/starvolley/changelog.Debian.gz      the package's own files, under /usr only:
#   share/lintian/overrides/starvolley            what lintian is told on purpose
#
# The folders are written out rather than taken from GNUInstallDirs: the programs find their
# data at ../share/starvolley/ from games/, so the two must not move apart.
set(STARVOLLEY_APP_ID io.github.starvolley.Starvolley)
set(starvolley_data ${CMAKE_SOURCE_DIR}/data)

# The manual pages and the package's change log are installed compressed, as Debian wants
# them: gzip at its best, with no name or time stamp inside, so a build gives the same bytes.
set(starvolley_compressed)
foreach(source IN ITEMS starvolley.6 starvolley-sim.6 debian/changelog)
  get_filename_component(name ${source} NAME)
  if(name STREQUAL "changelog")
    set(name changelog.Debian)
  endif()
  set(compressed ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
    COMMAND gzip -9 -n -c ${starvolley_data}/${source} > ${compressed}
    DEPENDS ${starvolley_data}/${source}
    VERBATIM)
  list(APPEND starvolley_compressed ${compressed})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${starvolley_compressed})

# Only a distribution's prefix is /usr (the package's, or a distribution's own build): there the
# programs go to games/, as Debian keeps games, beside the package's own files. Anywhere else
# (~/.local, /usr/local, /opt/...) they go to bin/, which is on the PATH the menu entry's
# Exec relies on, and the files only a package has (the lintian overrides, the Debian change
# log) stay out. The prefix is known only as the install runs (cmake --install --prefix, or
# cpack's staging folder that ends in the package's /usr), so the choice is made there.
install(CODE [=[
  if(CMAKE_INSTALL_PREFIX MATCHES "(^|/)usr/?$")
    set(starvolley_programs games)
    set(starvolley_package_files TRUE)
  else()
    set(starvolley_programs bin)
    set(starvolley_package_files FALSE)
  endif()
]=])
install(TARGETS starvolley starvolley-sim RUNTIME DESTINATION "\${starvolley_programs}")
install(FILES ${CMAKE_BINARY_DIR}/test.bmp ${CMAKE_BINARY_DIR}/glyphs.bin ${CMAKE_BINARY_DIR}/icon.bmp
        DESTINATION share/starvolley)
install(FILES ${starvolley_data}/${STARVOLLEY_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${starvolley_data}/${STARVOLLEY_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS STARVOLLEY_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/starvolley-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${STARVOLLEY_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/compressed/starvolley.6.gz
              ${CMAKE_BINARY_DIR}/compressed/starvolley-sim.6.gz DESTINATION share/man/man6)
install(FILES ${starvolley_data}/debian/copyright DESTINATION share/doc/starvolley)
install(CODE "
  if(starvolley_package_files)
    file(INSTALL \"${starvolley_data}/debian/lintian-overrides\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/lintian/overrides\" RENAME starvolley)
    file(INSTALL \"${CMAKE_BINARY_DIR}/compressed/changelog.Debian.gz\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/doc/starvolley\")
  endif()")

# cpack -G DEB: the libraries the programs link are found by dpkg-shlibdeps (dpkg-dev). The text
# is drawn from the baked glyphs, so the package needs no face installed.
set(CPACK_PACKAGE_NAME starvolley)
set(CPACK_PACKAGE_VENDOR "Starvolley developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision after the game's version: 1.0-1, as the change log's first entry.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vertically scrolling space shoot-'em-up")
set(CPACK_PACKAGE_DESCRIPTION [=[
Steer a lone fighter with the mouse and hold the button to fire. Enemies
come in waves of twenty-one, each wave its own kind, with a mothership in
wave eight. Destroyed enemies drop power-ups; experience turns into skill
levels that make the fighter stronger.

Includes starvolley-sim, which runs the game without a window and writes
its frames as text, for replays and comparisons.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped of their symbols and of the compiler's notes (.comment), which only take room.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/strip_package.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Starvolley developers <starvolley@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
