# Windows resources of a program: the icon "ICON0" (packaging/windows/cycle-timer.ico,
# drawn by scripts/make-icon.py), version information from the project's version with
# an English and a Russian description, and an application manifest.
#
#   cycle_timer_windows_resources(<target>
#       [DESCRIPTION <English file description>] [DESCRIPTION_RU <Russian one>]
#       [MANIFEST <manifest template>])
#
# Without the options the resources are the window program's: its descriptions and
# packaging/windows/window-program.manifest.in. A second call for a target is ignored.
#
# The .rc file is generated per program and compiled by windres, CMake's RC language
# under the MinGW-w64 toolchain. Included from the top-level CMakeLists.txt, since the
# RC language has to be enabled where every program that uses it can see it; a target
# defined in any folder can be given resources from any other.
if(NOT WIN32)
    return()
endif()
enable_language(RC)

set(CYCLE_TIMER_WINDOWS_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows)
cmake_path(ABSOLUTE_PATH CYCLE_TIMER_WINDOWS_PACKAGING_DIR NORMALIZE)

function(cycle_timer_windows_resources target)
    cmake_parse_arguments(RES "" "DESCRIPTION;DESCRIPTION_RU;MANIFEST" "" ${ARGN})
    get_target_property(done ${target} CYCLE_TIMER_WINDOWS_RESOURCES)
    if(done)
        return()
    endif()
    set_target_properties(${target} PROPERTIES CYCLE_TIMER_WINDOWS_RESOURCES ON)
    set(dir ${CYCLE_TIMER_WINDOWS_PACKAGING_DIR})
    if(NOT RES_DESCRIPTION)
        set(RES_DESCRIPTION "Cycle timer configurator")
    endif()
    if(NOT RES_DESCRIPTION_RU)
        set(RES_DESCRIPTION_RU "Циклический таймер")
    endif()
    if(NOT RES_MANIFEST)
        set(RES_MANIFEST ${dir}/window-program.manifest.in)
    endif()
    set(out ${CMAKE_BINARY_DIR}/windows-resources/${target})

    # Windows versions have four numbers; the project's missing ones are 0.
    foreach(part MAJOR MINOR PATCH TWEAK)
        if("${PROJECT_VERSION_${part}}" STREQUAL "")
            set(VERSION_${part} 0)
        else()
            set(VERSION_${part} ${PROJECT_VERSION_${part}})
        endif()
    endforeach()
    set(VERSION_DOTTED "${VERSION_MAJOR}.${VERSION_MINOR}.${VERSION_PATCH}.${VERSION_TWEAK}")
    set(VERSION_COMMAS "${VERSION_MAJOR},${VERSION_MINOR},${VERSION_PATCH},${VERSION_TWEAK}")
    set(PRODUCT_VERSION ${PROJECT_VERSION})
    set(PROGRAM_NAME ${target})
    get_target_property(output_name ${target} OUTPUT_NAME)
    if(output_name)
        set(PROGRAM_NAME ${output_name})
    endif()
    set(FILE_NAME ${PROGRAM_NAME}${CMAKE_EXECUTABLE_SUFFIX})
    set(DESCRIPTION ${RES_DESCRIPTION})
    set(DESCRIPTION_RU ${RES_DESCRIPTION_RU})
    set(ICON_FILE ${dir}/cycle-timer.ico)
    set(MANIFEST_FILE ${out}/${PROGRAM_NAME}.manifest)

    configure_file(${RES_MANIFEST} ${MANIFEST_FILE} @ONLY)
    configure_file(${dir}/resources.rc.in ${out}/resources.rc @ONLY)
    target_sources(${target} PRIVATE ${out}/resources.rc)
    # windres reads the icon and the manifest itself; CMake does not see them.
    set_source_files_properties(${out}/resources.rc TARGET_DIRECTORY ${target}
        PROPERTIES OBJECT_DEPENDS "${ICON_FILE};${MANIFEST_FILE}")
endfunction()
