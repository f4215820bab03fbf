# The assets kept in the source tree (configuration tables, fonts) are copied into the build's
# assets folder beside what artgen generates there, so that one folder holds everything the game
# reads: the build tree runs from it and the install copies it whole.
file(GLOB_RECURSE DOUBLEDROP_SHIPPED_ASSETS CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets
    ${PROJECT_SOURCE_DIR}/assets/*)
set(shipped_outputs)
foreach(file IN LISTS DOUBLEDROP_SHIPPED_ASSETS)
    set(output ${DOUBLEDROP_BUILD_ASSETS}/${file})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/assets/${file} ${output}
        DEPENDS ${PROJECT_SOURCE_DIR}/assets/${file}
        VERBATIM)
    list(APPEND shipped_outputs ${output})
endforeach()
add_custom_target(shipped_assets DEPENDS ${shipped_outputs}
    COMMENT "Copying the shipped tables and fonts into ${DOUBLEDROP_BUILD_ASSETS}")
add_dependencies(game_assets shipped_assets)
