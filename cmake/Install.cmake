# What `cmake --install` puts under the prefix, and the Debian package `make package` builds of it:
#   bin/turfline                           the installed binary (no source tree to fall back to)
#   share/turfline/content/                the game's content
#   share/applications/, share/icons/, share/metainfo/   the desktop entry, icon and AppStream data
#   share/doc/turfline/                    LICENSE, LICENSES.md and README.md
# `cmake --install` and CPack install what is built; they build nothing (`make install` and
# `make package` build the installed binary first), so packaging never rebuilds a tree in use.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(TURFLINE_APP_ID org.turfline.Turfline)
set(TURFLINE_RELEASE_DATE 2027-01-03)

install(TARGETS turfline_installed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/turfline/content)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TURFLINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TURFLINE_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TURFLINE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/generated/${TURFLINE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/generated/${TURFLINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/LICENSES.md ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: the shared libraries the binary links are found by dpkg-shlibdeps; the GL
# driver (loaded by libepoxy at run time) and the label font are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME turfline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "The Turfline developers <turfline@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Turfline is a single-player 3D action and territory game: steer a gang
 leader, take barracks, storm guarded bases and buy facilities in pay zones.")
include(CPack)
