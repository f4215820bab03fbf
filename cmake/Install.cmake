# `cmake --install` lays the game out as a desktop program under any prefix:
#   bin/doubledrop                         the executable; it finds everything below from its own
#                                          folder, so the prefix is not compiled in (games/ in
#                                          the Debian package: DOUBLEDROP_INSTALL_BINDIR)
#   share/doubledrop/                      the assets: tables, fonts, pictures, meshes, sounds
#   lib/doubledrop/libvexo.so              the native SDK library, bound at run time
#   share/applications/, share/metainfo/   the desktop entry and the AppStream metainfo
#   share/icons/hicolor/NxN/apps/          the icon at the usual sizes (drawn by artgen)
#   share/man/man6/doubledrop.6.gz         the manual page (and share/man/zh_CN/man6/)
#   share/locale/<lang>/LC_MESSAGES/       the translations (cmake/Translations.cmake)
# The folders are fixed (not GNUInstallDirs' multiarch library folder): the executable looks for
# ../share/doubledrop and ../lib/doubledrop beside itself.

# The desktop's name for the game: desktop entry, metainfo and icon are named after it.
set(DOUBLEDROP_APP_ID org.doubledrop.Doubledrop)
set(DOUBLEDROP_RELEASE_DATE 2026-12-23)
# The game has no published home yet: without one the metainfo carries neither a homepage nor
# screenshots (whose pictures must be on the web), rather than addresses that lead nowhere. A build
# folder configured before keeps the old placeholders in its cache: they go.
foreach(variable DOUBLEDROP_HOMEPAGE DOUBLEDROP_SCREENSHOT_URL)
    if("${${variable}}" MATCHES "^https://example[.]org/")
        unset(${variable} CACHE)
    endif()
endforeach()
set(DOUBLEDROP_HOMEPAGE "" CACHE STRING "Where the game is published (metainfo), if anywhere")
set(DOUBLEDROP_SCREENSHOT_URL "" CACHE STRING
    "Where the README's screenshots (docs/screenshots/*.png) are published, for the metainfo")
set(DOUBLEDROP_LICENSE "LicenseRef-proprietary" CACHE STRING
    "SPDX expression of the game's licence, for the metainfo")
set(DOUBLEDROP_ICON_SIZES 16 24 32 48 64 128 256 512)

set(desktop_dir ${PROJECT_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/doubledrop.desktop.in
    ${desktop_dir}/${DOUBLEDROP_APP_ID}.desktop @ONLY)
file(READ ${PROJECT_SOURCE_DIR}/app/desktop/doubledrop.metainfo.xml.in metainfo)
if(DOUBLEDROP_HOMEPAGE STREQUAL "")
    string(REGEX REPLACE "[ ]*<url type=\"homepage\">[^\n]*\n" "" metainfo "${metainfo}")
endif()
if(DOUBLEDROP_SCREENSHOT_URL STREQUAL "")
    string(REGEX REPLACE "[ ]*<screenshots>.*</screenshots>\n" "" metainfo "${metainfo}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/app/desktop/doubledrop.metainfo.xml.in)
file(CONFIGURE OUTPUT ${desktop_dir}/${DOUBLEDROP_APP_ID}.metainfo.xml CONTENT "${metainfo}" @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/doubledrop.6.in ${desktop_dir}/doubledrop.6 @ONLY)
# Manual pages are installed compressed; -n keeps the archive the same from build to build.
add_custom_command(
    OUTPUT ${desktop_dir}/doubledrop.6.gz
    COMMAND gzip -9nf -k ${desktop_dir}/doubledrop.6
    DEPENDS ${desktop_dir}/doubledrop.6
    VERBATIM)
add_custom_target(man_page ALL DEPENDS ${desktop_dir}/doubledrop.6.gz)

include(${CMAKE_CURRENT_LIST_DIR}/Translations.cmake)

set(DOUBLEDROP_INSTALL_BINDIR bin CACHE STRING
    "Folder of the executable under the prefix (games for the Debian package)")
install(TARGETS doubledrop RUNTIME DESTINATION ${DOUBLEDROP_INSTALL_BINDIR})
install(DIRECTORY ${DOUBLEDROP_BUILD_ASSETS}/ DESTINATION share/doubledrop)
foreach(size IN LISTS DOUBLEDROP_ICON_SIZES)
    install(FILES ${DOUBLEDROP_BUILD_ASSETS}/Icons/doubledrop_${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${DOUBLEDROP_APP_ID}.png)
endforeach()
install(FILES ${DOUBLEDROP_DESKTOP_FILE} DESTINATION share/applications)
install(FILES ${DOUBLEDROP_METAINFO_FILE} DESTINATION share/metainfo)
install(FILES ${desktop_dir}/doubledrop.6.gz DESTINATION share/man/man6)
# The native SDK library, where the game looks for it beside an installed binary (by the name
# libvexo.so, so a versioned build keeps its name link). A build without it plays without it.
if(TARGET vexo)
    install(TARGETS vexo LIBRARY DESTINATION lib/doubledrop)
endif()
