# The browser backend, platform/web/: the window as DOM elements of a page, the
# program built to WebAssembly with emscripten. What a backend's file provides is
# said at the top of qt.cmake.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "The web window backend needs a WebAssembly target: configure with "
                        "-DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake")
endif()
if(NOT CYCLE_TIMER_GUI)
    return()
endif()

# A page and its browser are one at a time on the machine's two cores. Each key the
# tests press is a round trip to the browser (tests/support/web/runner/), so the
# random keystrokes of the window's model test are fewer per seed than elsewhere.
set(CYCLE_TIMER_GUI_TEST_PROPERTIES RUN_SERIAL ON ENVIRONMENT WINDOW_MODEL_ACTIONS=1000)

set(CYCLE_TIMER_WEB_DIR ${CMAKE_CURRENT_LIST_DIR}/../../platform/web)
cmake_path(ABSOLUTE_PATH CYCLE_TIMER_WEB_DIR NORMALIZE)

# cycle_timer_web_browser_target(<target>)
# Makes an executable that links `platform` run in a browser page: the DOM side of the
# backend (platform/web/dom.js), the modal loops' pauses (ASYNCIFY: the loop awaits
# the next event; ct_wait_event is the one import that pauses), and emscripten's
# in-memory file system instead of node's files. Every target that links `platform`
# in the WebAssembly build needs it (the window program and the GUI tests).
function(cycle_timer_web_browser_target target)
    get_target_property(options ${target} LINK_OPTIONS)
    if(options)
        list(REMOVE_ITEM options ${CYCLE_TIMER_WEB_NODE_FILES})
        set_target_properties(${target} PROPERTIES LINK_OPTIONS "${options}")
    endif()
    target_link_options(${target} PRIVATE
        "--js-library=${CYCLE_TIMER_WEB_DIR}/dom.js"
        "-sASYNCIFY=1"
        # The paused loop's frames (a modal inside a modal inside the main loop) are
        # kept here; the default 4 KB holds only a shallow stack.
        "-sASYNCIFY_STACK_SIZE=262144"
        "-sASYNCIFY_IMPORTS=['ct_wait_event']"
        "-sEXPORTED_RUNTIME_METHODS=['FS']")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CYCLE_TIMER_WEB_DIR}/dom.js)
endfunction()

# cycle_timer_add_window_program(<name> BODY <library> ICON <png> SOURCES <source>...)
# The window program as a site in ${CMAKE_BINARY_DIR}/site/: our own index.html (no
# emscripten page), <name>.js and <name>.wasm, the icon, a web app manifest and a
# service worker that keeps the site for offline use. Beside ICON lie the larger and
# the scalable pictures of the same design (hicolor/256x256/<icon>, <icon stem>.svg),
# which the manifest offers for installing the page as an app.
function(cycle_timer_add_window_program name)
    cmake_parse_arguments(PROGRAM "" "BODY;ICON" "SOURCES" ${ARGN})
    set(site ${CMAKE_BINARY_DIR}/site)
    add_executable(${name} ${PROGRAM_SOURCES})
    target_link_libraries(${name} PRIVATE ${PROGRAM_BODY})
    cycle_timer_web_browser_target(${name})
    target_link_options(${name} PRIVATE "-sENVIRONMENT=web")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})

    get_filename_component(icon_dir ${PROGRAM_ICON} DIRECTORY)
    get_filename_component(icon_name ${PROGRAM_ICON} NAME)
    get_filename_component(icon_stem ${PROGRAM_ICON} NAME_WE)
    cmake_path(ABSOLUTE_PATH icon_dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    set(CYCLE_TIMER_WEB_PROGRAM ${name})
    set(CYCLE_TIMER_WEB_VERSION ${PROJECT_VERSION})
    foreach(file index.html manifest.webmanifest sw.js page.js page.css)
        configure_file(${CYCLE_TIMER_WEB_DIR}/site/${file} ${site}/${file} @ONLY)
    endforeach()
    configure_file(${icon_dir}/${icon_name} ${site}/icon-48.png COPYONLY)
    configure_file(${icon_dir}/hicolor/256x256/${icon_name} ${site}/icon-256.png COPYONLY)
    configure_file(${icon_dir}/${icon_stem}.svg ${site}/icon.svg COPYONLY)
endfunction()

# cycle_timer_gui_test_target(<target>), which add_unit_test(... GUI) calls: a GUI test
# binary runs in a page of headless Chromium. tests/support/web/runner/ serves the
# binary's folder, loads it with the test's arguments and exits with its exit code,
# as the emulator of both the test listing (gtest_discover_tests) and the tests; the
# tests without a window stay on node (cmake/WebAssembly.cmake).
set(CYCLE_TIMER_WEB_RUNNER ${CMAKE_CURRENT_LIST_DIR}/../../tests/support/web/runner/browser-run.sh)
cmake_path(ABSOLUTE_PATH CYCLE_TIMER_WEB_RUNNER NORMALIZE)
function(cycle_timer_gui_test_target target)
    cycle_timer_web_browser_target(${target})
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${CYCLE_TIMER_WEB_RUNNER})
endfunction()
