# The engine's modules depend downwards only: every file of a module includes only its own module
# and the modules its target links (directly or through them), the engine includes nothing of the
# game, the app or the tools, and the game nothing of the app or the tools. The link graph is
# read from the targets here; the includes are read when the test runs
# (cmake/CheckModuleLayers.cmake), so a new include is checked without configuring again.

# Every target made in `dir` and the folders below it.
function(_doubledrop_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _doubledrop_targets_below(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The engine targets `target` links, directly (PUBLIC or PRIVATE).
function(_doubledrop_engine_links target engine_targets out)
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
    set(found)
    foreach(link IN LISTS links iface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link IN_LIST engine_targets)
            list(APPEND found ${link})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(doubledrop_module_layers_test)
    _doubledrop_targets_below(${PROJECT_SOURCE_DIR}/engine engine_targets)
    set(table "")
    foreach(target IN LISTS engine_targets)
        # The modules it reaches, walked breadth first; reaching itself is a cycle.
        _doubledrop_engine_links(${target} "${engine_targets}" queue)
        set(reached)
        while(queue)
            list(POP_FRONT queue next)
            if(next IN_LIST reached)
                continue()
            endif()
            list(APPEND reached ${next})
            _doubledrop_engine_links(${next} "${engine_targets}" more)
            list(APPEND queue ${more})
        endwhile()
        set(cycle "")
        if(target IN_LIST reached)
            set(cycle " cycle")
        endif()
        get_target_property(dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
        set(dirs ${dir})
        foreach(dep IN LISTS reached)
            get_target_property(dep_dir ${dep} SOURCE_DIR)
            file(RELATIVE_PATH dep_dir ${PROJECT_SOURCE_DIR} ${dep_dir})
            list(APPEND dirs ${dep_dir})
        endforeach()
        list(JOIN dirs "," dirs)
        string(APPEND table "${target} ${dir} ${dirs}${cycle}\n")
    endforeach()
    set(table_file ${PROJECT_BINARY_DIR}/module_layers.txt)
    file(WRITE ${table_file} "${table}")
    add_test(NAME ModuleLayers
        COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DTABLE=${table_file}
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckModuleLayers.cmake)
endfunction()
