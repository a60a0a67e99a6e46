# Installing the game (`cmake --install`) and packaging it for Debian (`cpack -G DEB`). The game is
# laid out as GNUInstallDirs says: the executable in bin/, its content in share/pratfall/content/
# (where GameApp::ResolveContentDir looks first, relative to the executable), and the desktop
# entry, AppStream metainfo and hicolor icons where desktops find them. scripts/package.sh does both.
include(GNUInstallDirs)

set(PF_APP_ID "org.pratfall.Pratfall")
set(PF_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")

install(TARGETS pratfall RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION "${CMAKE_INSTALL_DATADIR}/pratfall/content")
install(FILES "${PF_PACKAGING_DIR}/${PF_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${PF_PACKAGING_DIR}/${PF_APP_ID}.metainfo.xml.in" "${PROJECT_BINARY_DIR}/${PF_APP_ID}.metainfo.xml"
               @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/${PF_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
# Drawn by tools/make_app_icon.py, in the theme's own folders (48x48/apps/..., ...).
install(DIRECTORY "${PF_PACKAGING_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "pratfall")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Pratfall developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D ragdoll physics game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Aim an arrow on a crash-test dummy, time the swinging push power, and watch the body tumble "
       "through an authored obstacle course. Every impact scores, and the level is won or lost once "
       "the body comes to rest.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Pratfall developers <developers@pratfall.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# The libraries the executable links (Bullet, simdjson, the C++ runtime) come from dpkg-shlibdeps.
# SDL is opened at run time, and through it the OpenGL driver, and the built-in fonts are read from
# the system's DejaVu files: none of them is linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libgl1, fonts-dejavu-core")
include(CPack)
