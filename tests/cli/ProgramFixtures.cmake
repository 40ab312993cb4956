# cycle-timer-hex run as a program on shared fixtures, on every system: the Linux
# program and the Windows one (under Wine) must give these very bytes, exit codes
# and messages. Each case runs in a folder of its own, so names are relative and
# nothing but the expected files may be left there.
#
#   cmake -DPROGRAM=... -DFIXTURES=... -DWORK=... -DGROUP=lines|decode|patch|refused
#         [-DEMULATOR=a|b] [-DRECORD=ON] -P ProgramFixtures.cmake
#
# RECORD=ON writes what the program gives into the fixtures instead of comparing:
# for a new case, after checking its bytes by hand.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
# Arguments and messages are UTF-8; Wine takes the arguments' encoding from here.
set(ENV{LC_ALL} C.UTF-8)
set(problems "")

# check(NAME [COPY fixture AS name] [INPUT fixture] ARGS ... CODE n
#       RESULT stdout|file EXPECT fixture [STDERR regex])
function(check name)
    cmake_parse_arguments(C "" "COPY;AS;INPUT;CODE;RESULT;EXPECT;STDERR" "ARGS" ${ARGN})
    string(MAKE_C_IDENTIFIER "${name}" folder)
    set(here "${WORK}/${GROUP}/${folder}")
    file(REMOVE_RECURSE "${here}")
    file(MAKE_DIRECTORY "${here}")
    set(expected_entries "")
    if(C_COPY)
        file(COPY_FILE "${FIXTURES}/${C_COPY}" "${here}/${C_AS}")
        list(APPEND expected_entries "${C_AS}")
    endif()
    set(input_option "")
    if(C_INPUT)
        set(input_option INPUT_FILE "${FIXTURES}/${C_INPUT}")
    endif()
    execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${C_ARGS}
        WORKING_DIRECTORY "${here}"
        ${input_option}
        OUTPUT_FILE "${here}.stdout"
        ERROR_VARIABLE stderr
        RESULT_VARIABLE code)

    set(found "")
    if(NOT code STREQUAL C_CODE)
        string(APPEND found "\n  exit code ${code}, expected ${C_CODE}; standard error: ${stderr}")
    endif()
    if(C_STDERR AND NOT stderr MATCHES "${C_STDERR}")
        string(APPEND found "\n  standard error does not say \"${C_STDERR}\": ${stderr}")
    endif()
    if(C_RESULT STREQUAL "stdout")
        set(result "${here}.stdout")
    else()
        set(result "${here}/${C_RESULT}")
        list(APPEND expected_entries "${C_RESULT}")
    endif()
    if(RECORD)
        file(COPY_FILE "${result}" "${FIXTURES}/${C_EXPECT}")
    else()
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${result}" "${FIXTURES}/${C_EXPECT}"
            RESULT_VARIABLE different OUTPUT_QUIET ERROR_QUIET)
        if(different)
            file(READ "${result}" got)
            string(APPEND found "\n  ${C_RESULT} differs from ${C_EXPECT}; it holds:\n${got}")
        endif()
    endif()
    # No temporary file or other name is left beside the expected ones.
    file(GLOB entries RELATIVE "${here}" LIST_DIRECTORIES true "${here}/*" "${here}/.*")
    list(REMOVE_DUPLICATES expected_entries)
    list(SORT entries)
    list(SORT expected_entries)
    if(NOT entries STREQUAL expected_entries)
        string(APPEND found "\n  the folder holds [${entries}], expected [${expected_entries}]")
    endif()
    if(found)
        set(problems "${problems}\n${name}:${found}" PARENT_SCOPE)
    endif()
endfunction()

if(GROUP STREQUAL "lines")
    # 49710 days 6:28:15 is 4294967295 seconds, the largest cycle the timer holds.
    check("largest values into a Cyrillic name"
        ARGS lines --days 49710 --hours 6 --minutes 28 --seconds 15 --correction 999
             --output "Конфигурация.txt"
        CODE 0 RESULT "Конфигурация.txt" EXPECT lines-largest.txt)
    check("negative correction"
        ARGS lines --days 3 --minutes 7 --correction -99 --output negative.txt
        CODE 0 RESULT negative.txt EXPECT lines-negative.txt)
    check("a cycle beyond 32 bits wraps as the window's does, with a warning"
        ARGS lines --days 49711 --seconds 1 --output wrap.txt
        CODE 0 RESULT wrap.txt EXPECT lines-wrap.txt STDERR "does not fit")
    check("hexadecimal correction"
        ARGS lines --hours 23 --correction "$1F" --output hex.txt
        CODE 0 RESULT hex.txt EXPECT lines-hex.txt)
    check("printed: UTF-8 with plain line ends"
        ARGS lines --days 1 --correction -5
        CODE 0 RESULT stdout EXPECT lines-printed.txt)
    check("a wrong command line prints nothing and exits with 2"
        ARGS lines --correction 1000 --output never.txt
        CODE 2 RESULT stdout EXPECT empty.txt STDERR "^cycle-timer-hex: [^\n]*at most 3 characters\n$")
elseif(GROUP STREQUAL "decode")
    check("a saved file"
        COPY lines-negative.txt AS saved.txt ARGS decode saved.txt
        CODE 0 RESULT stdout EXPECT decode-negative.txt)
    check("a firmware file"
        COPY firmware-with-record.hex AS firmware.hex ARGS decode firmware.hex
        CODE 0 RESULT stdout EXPECT decode-firmware.txt)
    check("standard input"
        INPUT firmware-with-record.hex ARGS decode -
        CODE 0 RESULT stdout EXPECT decode-firmware.txt)
    check("a file saved as UTF-16 text is named so"
        COPY refused-utf16.hex AS firmware.hex ARGS decode firmware.hex
        CODE 1 RESULT stdout EXPECT empty.txt STDERR "firmware.hex: the file is UTF-16 text")
elseif(GROUP STREQUAL "patch")
    check("the record replaced, into another file"
        COPY firmware-with-record.hex AS firmware.hex
        ARGS patch firmware.hex --hours 12 --minutes 30 --correction -7 --output patched.hex
        CODE 0 RESULT patched.hex EXPECT patch-replaced.hex)
    check("in place, under a Cyrillic name"
        COPY firmware-with-record.hex AS "Прошивка.hex"
        ARGS patch "Прошивка.hex" --hours 12 --minutes 30 --correction -7
        CODE 0 RESULT "Прошивка.hex" EXPECT patch-replaced.hex)
    check("the record inserted before the first data record above it"
        COPY firmware-without-record.hex AS firmware.hex ARGS patch firmware.hex --days 2
        CODE 0 RESULT firmware.hex EXPECT patch-inserted.hex)
elseif(GROUP STREQUAL "refused")
    check("a bad checksum leaves the file byte-identical"
        COPY refused-checksum.hex AS firmware.hex ARGS patch firmware.hex --days 5
        CODE 1 RESULT firmware.hex EXPECT refused-checksum.hex STDERR "bad checksum")
    check("no end-of-file record leaves the file byte-identical"
        COPY refused-no-end.hex AS firmware.hex ARGS patch firmware.hex --days 5
        CODE 1 RESULT firmware.hex EXPECT refused-no-end.hex STDERR "no end-of-file record")
    check("a file saved as UTF-16 text is named so and left byte-identical"
        COPY refused-utf16.hex AS firmware.hex ARGS patch firmware.hex --days 5
        CODE 1 RESULT firmware.hex EXPECT refused-utf16.hex STDERR "firmware.hex: the file is UTF-16 text")
    check("a missing file is a failure that creates nothing"
        ARGS patch absent.hex --days 5
        CODE 1 RESULT stdout EXPECT empty.txt STDERR "absent.hex")
else()
    message(FATAL_ERROR "unknown GROUP '${GROUP}'")
endif()

if(problems)
    message(FATAL_ERROR "${problems}")
endif()
