# `make package`: a Debian package of what `cmake --install` lays out, under /usr. Its
# dependencies are the runtime libraries the executable and the SDK library link (read by
# dpkg-shlibdeps, so they follow the build machine's library versions), plus what is loaded at
# run time and so invisible to it: the OpenGL loader.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME doubledrop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Doubledrop developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number-merging game with rigid-body physics")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "In three board modes a numbered ball or cube is slid along the top of a tall board and
dropped; it falls under real physics, and two bodies of the same number that touch merge into
the doubled number. The fourth mode is the classic 4 x 4 swipe-merge board. Gold, props, a shop
of ball styles and skins, a lucky dial and continues sit around the play.")
set(DOUBLEDROP_MAINTAINER "The Doubledrop developers <doubledrop@example.org>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DOUBLEDROP_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DOUBLEDROP_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL and libepoxy open libGL themselves; Mesa's drivers are what most machines draw with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libglx-mesa0")
set(CPACK_THREADS 0)
include(CPack)
