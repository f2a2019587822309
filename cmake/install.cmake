# The installed layout and the Debian package.
#
#   bin/starvolley, bin/starvolley-sim
#   share/starvolley/test.bmp                     the atlas, found as ../share/starvolley/
#   share/starvolley/glyphs.bin                   the text's glyphs, baked by tools/glyphs
#   share/applications/<id>.desktop               the menu entry
#   share/icons/hicolor/<n>x<n>/apps/<id>.png     the icon, painted by tools/atlas
#   share/metainfo/<id>.metainfo.xml              what software centres show
#   share/man/man6/starvolley.6, starvolley-sim.6
#
# The folders are written out rather than taken from GNUInstallDirs: the programs find their
# data at ../share/starvolley/ from bin/, so the two must not move apart.
set(STARVOLLEY_APP_ID io.github.starvolley.Starvolley)
set(starvolley_data ${CMAKE_SOURCE_DIR}/data)

install(TARGETS starvolley starvolley-sim RUNTIME DESTINATION bin)
install(FILES ${CMAKE_BINARY_DIR}/test.bmp ${CMAKE_BINARY_DIR}/glyphs.bin DESTINATION share/starvolley)
install(FILES ${starvolley_data}/${STARVOLLEY_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${starvolley_data}/${STARVOLLEY_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS STARVOLLEY_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/starvolley-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${STARVOLLEY_APP_ID}.png)
endforeach()
install(FILES ${starvolley_data}/starvolley.6 ${starvolley_data}/starvolley-sim.6 DESTINATION share/man/man6)

# cpack -G DEB: the libraries the programs link are found by dpkg-shlibdeps (dpkg-dev). The text
# is drawn from the baked glyphs, so the package needs no face installed.
set(CPACK_PACKAGE_NAME starvolley)
set(CPACK_PACKAGE_VENDOR "Starvolley developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vertically scrolling space shoot-'em-up")
set(CPACK_PACKAGE_DESCRIPTION [=[
Steer a lone fighter with the mouse and hold the button to fire. Enemies
come in waves of twenty-one, each wave its own kind, with a mothership in
wave eight. Destroyed enemies drop power-ups; experience turns into skill
levels that make the fighter stronger.

Includes starvolley-sim, which runs the game without a window and writes
its frames as text, for replays and comparisons.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Starvolley developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
