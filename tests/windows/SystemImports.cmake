# Fails unless every program in PROGRAMS imports only Windows' own DLLs: the C and
# C++ runtimes and the thread library are linked in, so a program needs nothing
# but Windows (no libstdc++-6.dll, libgcc_s_*.dll or libwinpthread-1.dll beside it).
#   cmake -DOBJDUMP=... -DPROGRAMS=a.exe,b.exe -P SystemImports.cmake
cmake_minimum_required(VERSION 3.25)
set(system_dlls
    advapi32 bcrypt comctl32 comdlg32 gdi32 imm32 kernel32 msvcrt ntdll ole32 oleacc oleaut32
    shell32 shlwapi ucrtbase user32 uxtheme version winmm ws2_32)

string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
list(REMOVE_ITEM PROGRAMS "")
if(NOT PROGRAMS)
    message(FATAL_ERROR "no programs to check")
endif()
foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND ${OBJDUMP} -p ${program}
        OUTPUT_VARIABLE headers RESULT_VARIABLE result ERROR_VARIABLE problem)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} -p ${program} failed: ${problem}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
    if(NOT imports)
        message(FATAL_ERROR "${program}: no imported DLLs found; is it a Windows program?")
    endif()
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "DLL Name: " "" dll "${import}")
        string(TOLOWER "${dll}" dll)
        string(REGEX REPLACE "\\.dll$" "" base "${dll}")
        if(NOT base IN_LIST system_dlls AND NOT base MATCHES "^api-ms-win-")
            message(FATAL_ERROR "${program} imports ${dll}, which is not part of Windows")
        endif()
    endforeach()
    message(STATUS "${program}: ${imports}")
endforeach()
