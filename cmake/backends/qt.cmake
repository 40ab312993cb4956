# The Qt 6 Widgets backend, platform/qt/: the window on Linux.
#
# A backend's file here is included once by the top-level CMakeLists.txt, before any
# folder, when CYCLE_TIMER_PLATFORM names it. It
# - refuses a target system the backend cannot serve;
# - with CYCLE_TIMER_GUI on, finds the backend's toolkit for every folder, sets
#   CYCLE_TIMER_GUI_TEST_PROPERTIES (the CTest properties of every GUI test, as
#   name-value pairs) and defines cycle_timer_add_window_program().
# Besides this file, a backend is a folder of its own in platform/ and in
# tests/support/ (each with a CMakeLists.txt adding to the targets `platform` and
# `gui_driver`/`gui_test_main`), and optionally in tests/platform/, tests/window/ and
# tests/scheme/ for tests of its own (tests/CMakeLists.txt: add_backend_tests()).
if(WIN32)
    message(FATAL_ERROR "The qt window backend is for Linux; a Windows target takes "
                        "-DCYCLE_TIMER_PLATFORM=win32 (the default there)")
endif()
if(NOT CYCLE_TIMER_GUI)
    return()
endif()
# A WebAssembly build tree made before the web backend existed keeps qt as its cached
# choice; without the window that choice builds nothing and stays harmless.
if(EMSCRIPTEN)
    message(FATAL_ERROR "The qt window backend is for Linux; a WebAssembly target takes "
                        "-DCYCLE_TIMER_PLATFORM=web (the default there)")
endif()

# Test: the tests and benchmarks that drive Qt's widgets, and the Qt-only tests.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

# GUI tests run on Qt's offscreen platform, so no display is needed.
set(CYCLE_TIMER_GUI_TEST_PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# cycle_timer_add_window_program(<name> BODY <library> ICON <png> SOURCES <source>...)
# The window program. Its icon "ICON0" is a Qt resource of the library that holds the
# program's body, so the tests that link that library meet the icon too.
function(cycle_timer_add_window_program name)
    cmake_parse_arguments(PROGRAM "" "BODY;ICON" "SOURCES" ${ARGN})
    set_source_files_properties(${PROGRAM_ICON} PROPERTIES QT_RESOURCE_ALIAS ICON0.png)
    qt_add_resources(${PROGRAM_BODY} program_icons PREFIX /icons FILES ${PROGRAM_ICON})
    add_executable(${name} ${PROGRAM_SOURCES})
    target_link_libraries(${name} PRIVATE ${PROGRAM_BODY})
endfunction()
