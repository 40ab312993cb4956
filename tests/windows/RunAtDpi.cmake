# Runs a Windows program under Wine on a screen of another DPI: in a Wine prefix of
# its own whose user setting of the screen's DPI (LogPixels) is DPI, set when the
# prefix does not have it yet.
#   cmake -DWINE_RUN=.../wine-run.sh -DPREFIX=... -DDPI=144 -P RunAtDpi.cmake PROGRAM [ARGUMENT...]
# Fails when the setting cannot be made or the program ends with another code than 0.
cmake_minimum_required(VERSION 3.25)
# The arguments after the script's name are the command.
set(command "")
set(script_index -1)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
    if(script_index GREATER_EQUAL 0 AND index GREATER script_index)
        list(APPEND command "${CMAKE_ARGV${index}}")
    elseif(CMAKE_ARGV${index} STREQUAL "-P")
        math(EXPR script_index "${index} + 1")
    endif()
endforeach()
if(NOT command)
    message(FATAL_ERROR "no program to run")
endif()

set(key "HKCU\\Control Panel\\Desktop")
math(EXPR dpi_shown "${DPI}" OUTPUT_FORMAT HEXADECIMAL)
execute_process(COMMAND ${WINE_RUN} ${PREFIX} reg query ${key} /v LogPixels
    OUTPUT_VARIABLE setting ERROR_QUIET)
if(NOT setting MATCHES "REG_DWORD[ \t]+${dpi_shown}[\r\n]")
    execute_process(COMMAND ${WINE_RUN} ${PREFIX} reg add ${key} /v LogPixels /t REG_DWORD
                            /d ${DPI} /f
        RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot set the screen of ${PREFIX} to ${DPI} dpi (${result})")
    endif()
    # Wine's desktop takes the screen's DPI when it starts: the prefix's Wine server
    # (which wine-run.sh keeps up for a while) ends first, so the program's starts anew.
    find_program(WINESERVER NAMES wineserver PATHS /usr/lib/wine REQUIRED)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${PREFIX} ${WINESERVER} -w)
    # The prefix's own display (wine-run.sh's Xvfb) goes with its server: the next run
    # must not find it still there, about to go.
    if(EXISTS ${PREFIX}.display)
        file(READ ${PREFIX}.display display)
        string(REGEX REPLACE "^[^ ]* ([0-9]+).*" "\\1" xvfb "${display}")
        foreach(try RANGE 100)
            execute_process(COMMAND kill -0 ${xvfb} RESULT_VARIABLE running ERROR_QUIET)
            if(NOT running EQUAL 0)
                break()
            endif()
            execute_process(COMMAND sleep 0.1)
        endforeach()
    endif()
endif()
execute_process(COMMAND ${WINE_RUN} ${PREFIX} ${command} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${command} ended with ${result}")
endif()
