# The game's words in other languages (GNU gettext): po/<language>.po are compiled with msgfmt
# at build time into <build>/locale/<language>/LC_MESSAGES/doubledrop.mo, where the game finds
# them from its build folder, and installed to share/locale. The desktop entry and the AppStream
# metainfo take their translations from the same catalogues (msgfmt --desktop / --xml).

find_program(DOUBLEDROP_MSGFMT msgfmt)
find_program(DOUBLEDROP_XGETTEXT xgettext)
if(NOT DOUBLEDROP_MSGFMT OR NOT DOUBLEDROP_XGETTEXT)
    message(FATAL_ERROR "Missing program: msgfmt, xgettext. Install gettext.")
endif()

set(po_dir ${PROJECT_SOURCE_DIR}/po)
file(STRINGS ${po_dir}/LINGUAS DOUBLEDROP_LANGUAGES REGEX "^[^#]")
set(locale_outputs)
foreach(language IN LISTS DOUBLEDROP_LANGUAGES)
    set(mo ${PROJECT_BINARY_DIR}/locale/${language}/LC_MESSAGES/doubledrop.mo)
    add_custom_command(
        OUTPUT ${mo}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/locale/${language}/LC_MESSAGES
        COMMAND ${DOUBLEDROP_MSGFMT} --check -o ${mo} ${po_dir}/${language}.po
        DEPENDS ${po_dir}/${language}.po
        VERBATIM)
    list(APPEND locale_outputs ${mo})
    install(FILES ${mo} DESTINATION share/locale/${language}/LC_MESSAGES)
endforeach()

# The desktop files, translated: the configured English ones are the templates.
set(translated_dir ${desktop_dir}/translated)
set(DOUBLEDROP_DESKTOP_FILE ${translated_dir}/${DOUBLEDROP_APP_ID}.desktop)
set(DOUBLEDROP_METAINFO_FILE ${translated_dir}/${DOUBLEDROP_APP_ID}.metainfo.xml)
set(po_files)
foreach(language IN LISTS DOUBLEDROP_LANGUAGES)
    list(APPEND po_files ${po_dir}/${language}.po)
endforeach()
add_custom_command(
    OUTPUT ${DOUBLEDROP_DESKTOP_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${translated_dir}
    COMMAND ${DOUBLEDROP_MSGFMT} --desktop -d ${po_dir}
        --template=${desktop_dir}/${DOUBLEDROP_APP_ID}.desktop -o ${DOUBLEDROP_DESKTOP_FILE}
    DEPENDS ${desktop_dir}/${DOUBLEDROP_APP_ID}.desktop ${po_files} ${po_dir}/LINGUAS
    VERBATIM)
add_custom_command(
    OUTPUT ${DOUBLEDROP_METAINFO_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${translated_dir}
    COMMAND ${DOUBLEDROP_MSGFMT} --xml -d ${po_dir}
        --template=${desktop_dir}/${DOUBLEDROP_APP_ID}.metainfo.xml -o ${DOUBLEDROP_METAINFO_FILE}
    DEPENDS ${desktop_dir}/${DOUBLEDROP_APP_ID}.metainfo.xml ${po_files} ${po_dir}/LINGUAS
    VERBATIM)

# The manual page in each language that has one (app/desktop/doubledrop.<language>.6.in).
set(man_outputs)
foreach(language IN LISTS DOUBLEDROP_LANGUAGES)
    set(page_in ${PROJECT_SOURCE_DIR}/app/desktop/doubledrop.${language}.6.in)
    if(EXISTS ${page_in})
        set(page ${desktop_dir}/${language}/doubledrop.6)
        configure_file(${page_in} ${page} @ONLY)
        add_custom_command(
            OUTPUT ${page}.gz
            COMMAND gzip -9nf -k ${page}
            DEPENDS ${page}
            VERBATIM)
        list(APPEND man_outputs ${page}.gz)
        install(FILES ${page}.gz DESTINATION share/man/${language}/man6)
    endif()
endforeach()

add_custom_target(translations ALL
    DEPENDS ${locale_outputs} ${DOUBLEDROP_DESKTOP_FILE} ${DOUBLEDROP_METAINFO_FILE}
        ${man_outputs})
add_dependencies(doubledrop translations)
