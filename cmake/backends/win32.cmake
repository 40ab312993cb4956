# The Win32 backend, platform/win32/: the window on Windows, on the Win32 API itself.
# What a backend's file provides is said at the top of qt.cmake.
if(NOT WIN32)
    message(FATAL_ERROR "The win32 window backend needs a Windows target: configure with "
                        "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake, or take "
                        "-DCYCLE_TIMER_PLATFORM=qt (the default elsewhere)")
endif()
if(NOT CYCLE_TIMER_GUI)
    return()
endif()

# Real windows on one display share the pointer, the keyboard focus and the active
# window: the GUI tests run one at a time.
set(CYCLE_TIMER_GUI_TEST_PROPERTIES RUN_SERIAL ON)

# cycle_timer_add_window_program(<name> BODY <library> ICON <png> SOURCES <source>...)
# The window program: one of the GUI subsystem (no console window). Its icon "ICON0"
# is a resource of the executable, drawn from the same design as ICON's picture
# (cmake/WindowsResources.cmake); the window tolerates it missing. An uncaught
# exception ends it without the C++ library's text for a console it does not have.
function(cycle_timer_add_window_program name)
    cmake_parse_arguments(PROGRAM "" "BODY;ICON" "SOURCES" ${ARGN})
    add_executable(${name} WIN32 ${PROGRAM_SOURCES}
        ${PROJECT_SOURCE_DIR}/platform/win32/TerminateHandler.cpp)
    cycle_timer_windows_resources(${name})
    target_link_libraries(${name} PRIVATE ${PROGRAM_BODY})
endfunction()
