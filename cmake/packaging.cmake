# Debian package of the programs and their data: `cpack -G DEB` in the build folder
# (after building) writes zl604tools_<version>_<arch>.deb. The package installs
# below /usr; its dependencies are those of the linked Qt libraries, which
# dpkg-shlibdeps (dpkg-dev) finds.
set(CPACK_PACKAGE_NAME zl604tools)
set(CPACK_PACKAGE_VENDOR "${ZL604_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ZL604_FILE_DESCRIPTION} (${ZL604_MODEL_NAME})")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Finds ZL604 Systems, connects, shows their measurement records as text, Y/t plots,\n"
       "noise analysis, drift plots and 3D pictures, captures them to files, and manages\n"
       "display properties, device settings and firmware uploads. zl604cli does the\n"
       "same work without a window. Without hardware a simulated System is offered.")
set(CPACK_PACKAGE_CONTACT "${ZL604_COMPANY_NAME} <support@example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZL604_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menu entry's icon theme; the shared-library search cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

include(CPack)
