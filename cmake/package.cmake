# The Debian package: `cpack -G DEB` in the build folder. dpkg-shlibdeps
# derives the dependencies from the shared libraries the programs link (Qt,
# libpng, the C++ runtime); the Qt platform plugins are loaded at run time,
# so no library names them and they are listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parasurf)
set(CPACK_PACKAGE_VENDOR "the parasurf developers")
set(CPACK_PACKAGE_CONTACT "parasurf developers <dev@parasurf.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draws parametric surfaces")
# The MIT licence: LICENSE at the root, data/copyright in the package.
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "parasurf draws a surface given by three formulas for x, y and z in the\n\
parameters r and s: it samples the surface into small quads, sorts them far\n\
to near and paints them flat-shaded in central projection. The desktop\n\
program has a control panel and a view window; parasurf-cli evaluates\n\
formulas and renders pictures (PNG, PPM, BMP) without a display.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A frame's labels are set in DejaVu Sans, which fontconfig finds by the
# configuration it reads at run time, even in a static parasurf-cli.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig-config, fonts-dejavu-core")
if(PARASURF_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
