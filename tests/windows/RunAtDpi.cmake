# Runs a Windows program under Wine on a screen of another DPI: in a Wine prefix of
# its own whose user setting of the screen's DPI (LogPixels) is DPI.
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

execute_process(
    COMMAND ${WINE_RUN} ${PREFIX} reg add "HKCU\\Control Panel\\Desktop" /v LogPixels
            /t REG_DWORD /d ${DPI} /f
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot set the screen of ${PREFIX} to ${DPI} dpi (${result})")
endif()
execute_process(COMMAND ${WINE_RUN} ${PREFIX} ${command} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${command} ended with ${result}")
endif()
