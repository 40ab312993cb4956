# The WebAssembly build with Debian's emscripten:
#   cmake -S . -B build-web \
#       -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# (the toolchain file `emcmake cmake` passes). The programs and tests without a window
# are run by node; the window program and the GUI tests run in a browser, with the
# link options of cmake/backends/web.cmake (cycle_timer_web_browser_target). Included
# by the top-level CMakeLists.txt before any target, so every setting here reaches
# every target.
if(NOT EMSCRIPTEN)
    return()
endif()

# CTest, gtest_discover_tests and the program fixtures run the emitted .js through
# node-run.sh, not the toolchain's plain node (whose loader would fetch the .wasm).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/node-run.sh")

# C++ exceptions are caught (emscripten only aborts on a throw by default): the
# computation's refusals and the tests rely on them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The programs reach the real files through node (the tests and cycle-timer-hex read
# and write files by name), and the heap grows as a native one does. A browser target
# takes the node file system out again (cycle_timer_web_browser_target).
set(CYCLE_TIMER_WEB_NODE_FILES "-sNODERAWFS=1")
add_link_options(${CYCLE_TIMER_WEB_NODE_FILES} "-sALLOW_MEMORY_GROWTH=1")

# emcc's link step runs its JavaScript tools with node, which needs Debian's acorn;
# a node that is not Debian's own does not look in /usr/share/nodejs by itself.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
