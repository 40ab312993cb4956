# shellcheck shell=bash
# The Windows distribution pass of scripts/test: builds the zip and the installer with
# `scripts/package --windows` in build-package-windows/ and checks them the way a
# Windows user meets them, under Wine on a virtual X server with a throwaway Wine
# prefix inside that folder: the zip's contents, programs and read-me; a silent
# installation for the user (the files, the Start-menu entry, the uninstall key,
# nothing outside the user's profile); installing again over it; the installed programs
# running; a silent removal that leaves nothing behind; an installation into a chosen
# folder of the user's that leaves their files there as they were; and a chosen folder
# refused. Each check counts once into scripts/test's counters passed, failed and
# skipped. Sourced by scripts/test after scripts/lib/package_checks.sh, whose
# package_check and expect it uses.

# windows_wine PROGRAM [ARGUMENT...]: runs a Windows program in the throwaway prefix
# on the virtual X server; Wine never asks for its Mono or Gecko add-ons.
windows_wine() {
    WINEPREFIX=$windows_prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
        DISPLAY=$windows_display "$windows_wine_program" "$@"
}
# Waits until every program of the prefix has ended and its server has stopped (at
# most two minutes: a program left running fails the check instead of holding it).
windows_wine_settle() {
    WINEPREFIX=$windows_prefix timeout 120 "$windows_wineserver" -w
}

windows_cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$windows_dir/CMakeCache.txt"
}

windows_package_builds() {
    scripts/package --windows "$windows_dir"
    expect test -f "$windows_zip"
    expect test -f "$windows_installer"
}

# The programs the build made: the command-line one always, the window program when
# the build has one.
windows_programs() {
    echo cycle-timer-hex.exe
    [ -f "$windows_dir/scheme/cycle-timer.exe" ] && echo cycle-timer.exe
    return 0
}

# The zip's top folder, unpacked once into the work folder.
windows_unpacked_zip() {
    local top=${windows_zip##*/}
    top=${top%.zip}
    [ -d "$windows_work/zip/$top" ] || unzip -q "$windows_zip" -d "$windows_work/zip"
    echo "$windows_work/zip/$top"
}

windows_zip_holds_programs_and_read_me() {
    local top=${windows_zip##*/}
    top=${top%.zip}
    diff <(unzip -Z1 "$windows_zip" | grep -v '/$' | sort) \
        <({ windows_programs; echo README.txt; } | sed "s|^|$top/|" | sort)
    local unpacked
    unpacked=$(windows_unpacked_zip)
    # The read-me as Windows' Notepad reads it: UTF-8 with a byte-order mark, CR LF.
    local readme=$unpacked/README.txt
    expect test "$(head -c 3 "$readme" | od -An -tx1 | xargs)" = "ef bb bf"
    expect iconv -f UTF-8 -t UTF-16LE "$readme" -o /dev/null
    expect test "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")"
    expect test "$(tail -c 2 "$readme" | od -An -tx1 | xargs)" = "0d 0a"
    expect grep -q "$(windows_cache_value CMAKE_PROJECT_VERSION)" "$readme"
    local program headers
    for program in $(windows_programs); do
        expect grep -q -F "$program" "$readme"
        headers=$(x86_64-w64-mingw32-objdump -p "$unpacked/$program")
        # Address-space randomisation and no executable data, as Windows expects.
        expect grep -q -w DYNAMIC_BASE <<<"$headers"
        expect grep -q -w NX_COMPAT <<<"$headers"
        # Stripped: no debugging sections.
        expect test -z "$(x86_64-w64-mingw32-objdump -h "$unpacked/$program" | grep '\.debug_')"
    done
    expect grep -q "(Windows CUI)" <(x86_64-w64-mingw32-objdump -p "$unpacked/cycle-timer-hex.exe")
    if [ -f "$unpacked/cycle-timer.exe" ]; then
        expect grep -q "(Windows GUI)" <(x86_64-w64-mingw32-objdump -p "$unpacked/cycle-timer.exe")
    fi
    # Nothing but Windows' own DLLs.
    local list
    list=$(printf '%s,' "$unpacked"/*.exe)
    cmake -DOBJDUMP=x86_64-w64-mingw32-objdump "-DPROGRAMS=$list" -P tests/windows/SystemImports.cmake
}

# Every file and folder of the prefix's C: drive, and every registry key, one a line.
windows_prefix_snapshot() {
    local into=$1
    (cd "$windows_prefix/drive_c" && find . | sort) >"$into.files"
    grep -h '^\[' "$windows_prefix/user.reg" "$windows_prefix/system.reg" |
        sed 's/\] [0-9]*$/]/' | sort >"$into.keys"
}

windows_install_dir() {
    echo "$windows_prefix/drive_c/users/$(id -un)/AppData/Local/Programs/Cycle Timer"
}
windows_start_menu_entry() {
    echo "$windows_prefix/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Cycle Timer Configurator.lnk"
}
windows_uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.example.CycleTimer'

# One value of the uninstall key, as `reg query` shows it.
windows_uninstall_value() {
    windows_wine reg query "$windows_uninstall_key" /v "$1" | tr -d '\r' |
        sed -n -E "s/^ +$1 +REG_[A-Z_]+ +//p"
}

windows_installer_installs_for_the_user() {
    rm -rf "$windows_prefix"
    windows_wine wineboot -i >/dev/null 2>&1
    windows_wine_settle
    # Restarted once, as the removal's check restarts it: Wine renews some keys then.
    windows_wine wineboot -r >/dev/null 2>&1
    windows_wine_settle
    windows_prefix_snapshot "$windows_work/before"

    windows_wine "$windows_installer" /S
    windows_wine_settle
    local dir
    dir=$(windows_install_dir)
    diff <(cd "$dir" && find . -mindepth 1 | sed 's|^\./||' | sort) \
        <({ windows_programs; echo README.txt; echo Uninstall.exe; } | sort)
    # The installer carries the very programs of the zip.
    local program unpacked
    unpacked=$(windows_unpacked_zip)
    for program in $(windows_programs); do
        expect cmp "$unpacked/$program" "$dir/$program"
    done

    local user_dir location
    user_dir=C:\\users\\$(id -un)
    location="$user_dir\\AppData\\Local\\Programs\\Cycle Timer"
    expect test "$(windows_uninstall_value InstallLocation)" = "$location"
    expect test "$(windows_uninstall_value UninstallString)" = "\"$location\\Uninstall.exe\""
    expect test "$(windows_uninstall_value DisplayVersion)" = "$(windows_cache_value CMAKE_PROJECT_VERSION)"
    expect test -n "$(windows_uninstall_value DisplayName)"
    if [ -f "$dir/cycle-timer.exe" ]; then
        # The Start-menu entry starts the window program and shows its icon.
        local entry
        entry=$(windows_start_menu_entry)
        expect test -f "$entry"
        expect grep -q -i -F "$location\\cycle-timer.exe" <(strings -el "$entry")
        expect test "$(windows_uninstall_value DisplayIcon)" = "$location\\cycle-timer.exe,0"
    fi

    # Nothing outside the user's own folders: new files only in the program's folder
    # (and the Start menu); in the registry, only the uninstall key, under HKCU.
    windows_prefix_snapshot "$windows_work/installed"
    local outside
    outside=$(comm -13 "$windows_work/before.files" "$windows_work/installed.files" |
        grep -v -E "^\./users/$(id -un)/AppData/(Local/Programs|Roaming/Microsoft/Windows/Start Menu/Programs)(/|$)" || true)
    expect test -z "$outside" || {
        echo "$outside"
        return 1
    }
    expect test -z "$(grep -i -E 'CycleTimer|Cycle Timer' "$windows_prefix/system.reg")"
}

# The files and folders under a folder, one a line, relative to it.
windows_tree() {
    (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | sort)
}

# Installing again, as an upgrade does, goes over the earlier installation in place
# (its files written anew), though a file the user saved beside the programs is there.
windows_installer_upgrades_in_place() {
    local dir location
    dir=$(windows_install_dir)
    location=$(windows_uninstall_value InstallLocation)
    printf 'Replace these lines\r\n' >"$dir/Config_EEPROM_rori.txt"
    : >"$dir/README.txt"
    windows_wine "$windows_installer" /S
    windows_wine_settle
    diff <(windows_tree "$dir") \
        <({ windows_programs; echo README.txt; echo Uninstall.exe; echo Config_EEPROM_rori.txt; } | sort)
    expect cmp "$(windows_unpacked_zip)/README.txt" "$dir/README.txt"
    expect test "$(cat "$dir/Config_EEPROM_rori.txt")" = $'Replace these lines\r'
    expect test "$(windows_uninstall_value InstallLocation)" = "$location"
    rm "$dir/Config_EEPROM_rori.txt"
}

windows_installed_programs_run() {
    local dir lines
    dir=$(windows_install_dir)
    lines=$(windows_wine "$dir/cycle-timer-hex.exe" lines --days 1 --correction -5 | tr -d '\r')
    expect test "$(sed -n 2p <<<"$lines")" = ":104200000000010051008000000080000500FF0058"
    expect grep -q "$(windows_cache_value CMAKE_PROJECT_VERSION)" \
        <(windows_wine "$dir/cycle-timer-hex.exe" --version)
    [ -f "$dir/cycle-timer.exe" ] || return 0

    # The window program: its window appears on the X server by its caption, and a
    # close request (WM_CLOSE, as Windows' taskkill without /F sends it) ends it with 0.
    windows_wine "$dir/cycle-timer.exe" &
    local pid=$! window="" status=0
    # Whatever happens below, the program does not outlive the check.
    trap 'windows_wine taskkill /f /im cycle-timer.exe >/dev/null 2>&1 || true' EXIT
    # Done once the window is there or the program has ended.
    windows_window_shown() {
        window=$(DISPLAY=$windows_display xwininfo -root -tree 2>/dev/null |
            grep -F "Циклический таймер" | head -n 1 | awk '{ print $1 }' || true)
        [ -n "$window" ] || ! kill -0 "$pid" 2>/dev/null
    }
    wait_until 60 windows_window_shown || true
    if [ -z "$window" ]; then
        if kill -0 "$pid" 2>/dev/null; then
            echo "no window appeared"
        else
            echo "the window program ended before its window appeared"
        fi
        return 1
    fi
    windows_wine taskkill /im cycle-timer.exe
    wait_for_exit "$pid" 60 || status=$?
    echo "window $window closed, exit code $status"
    expect test "$status" -eq 0
}

windows_uninstaller_leaves_nothing() {
    local dir
    dir=$(windows_install_dir)
    windows_wine "$dir/Uninstall.exe" /S
    windows_wine_settle
    expect test ! -e "$dir"
    expect test ! -e "$(windows_start_menu_entry)"
    if windows_wine reg query "$windows_uninstall_key" >/dev/null 2>&1; then
        echo "the uninstall key is still there"
        return 1
    fi
    # The uninstaller runs from a copy in the user's Temp folder, which Windows deletes
    # at the next restart; Wine restarts the same way. It deletes the copy and then
    # tries its folder before the file, so an empty ~nsu*.tmp folder may stay in Temp.
    windows_wine wineboot -r >/dev/null 2>&1
    windows_wine_settle
    windows_prefix_snapshot "$windows_work/after"
    local left
    left=$(diff "$windows_work/before.files" "$windows_work/after.files" |
        grep -v -E "^> \./users/$(id -un)/Temp/~nsu[A-Za-z0-9]*\.tmp$" | grep '^[<>]' || true)
    expect test -z "$left" || {
        echo "files left or lost: $left"
        return 1
    }
    left=$(diff "$windows_work/before.keys" "$windows_work/after.keys" | grep '^[<>]' || true)
    expect test -z "$left" || {
        echo "registry keys left or lost: $left"
        return 1
    }
}

# The user's own folder in the prefix, and as Windows names it.
windows_users_folder() {
    echo "$windows_prefix/drive_c/users/$(id -un)/$1"
}
windows_users_path() {
    printf 'C:\\users\\%s\\%s\n' "$(id -un)" "$1"
}

# A chosen folder that holds the user's own files (a README.txt among them) gets the
# installation in a folder of its own inside it: installing, installing again and
# removing leave the user's files as they were, and the removal takes only the files it
# installed, so a file the user saved beside the programs stays, with its folder.
windows_installer_keeps_the_users_files() {
    local folder own
    folder=$(windows_users_folder "My Tools")
    own=$folder/Cycle\ Timer
    rm -rf "$folder"
    mkdir -p "$folder"
    printf 'My own notes on the timers\r\n' >"$folder/README.txt"
    printf 'Relay on pin 5\r\n' >"$folder/wiring.txt"
    (cd "$folder" && sha256sum README.txt wiring.txt) >"$windows_work/users-files"
    local users_files=(README.txt wiring.txt)
    # /D= last and unquoted, spaces and all, as typed: the folder's two words go as two
    # arguments, since Wine quotes an argument with a space and NSIS ignores a quoted /D=.
    local chosen=(/S "/D=$(windows_users_path My)" Tools)
    windows_wine "$windows_installer" "${chosen[@]}"
    windows_wine_settle
    local ours
    ours=$({ windows_programs; echo README.txt; echo Uninstall.exe; } | sed 's|^|Cycle Timer/|')
    diff <(windows_tree "$folder") <({ printf '%s\n' "${users_files[@]}" "Cycle Timer"; echo "$ours"; } | sort)
    (cd "$folder" && sha256sum -c --quiet "$windows_work/users-files")
    expect cmp "$(windows_unpacked_zip)/README.txt" "$own/README.txt"
    local location
    location="$(windows_users_path "My Tools")\\Cycle Timer"
    expect test "$(windows_uninstall_value InstallLocation)" = "$location"
    if [ -f "$own/cycle-timer.exe" ]; then
        expect grep -q -i -F "$location\\cycle-timer.exe" <(strings -el "$(windows_start_menu_entry)")
    fi

    # Chosen again: the installation inside is ours, so it is updated there.
    printf 'Replace these lines\r\n' >"$own/Config_EEPROM_rori.txt"
    : >"$own/README.txt"
    windows_wine "$windows_installer" "${chosen[@]}"
    windows_wine_settle
    diff <(windows_tree "$folder") <({ printf '%s\n' "${users_files[@]}" "Cycle Timer" \
        "Cycle Timer/Config_EEPROM_rori.txt"; echo "$ours"; } | sort)
    (cd "$folder" && sha256sum -c --quiet "$windows_work/users-files")
    expect cmp "$(windows_unpacked_zip)/README.txt" "$own/README.txt"
    expect test "$(windows_uninstall_value InstallLocation)" = "$location"

    windows_wine "$own/Uninstall.exe" /S
    windows_wine_settle
    diff <(windows_tree "$folder") <(printf '%s\n' "${users_files[@]}" "Cycle Timer" \
        "Cycle Timer/Config_EEPROM_rori.txt" | sort)
    (cd "$folder" && sha256sum -c --quiet "$windows_work/users-files")
    expect test "$(cat "$own/Config_EEPROM_rori.txt")" = $'Replace these lines\r'
    expect test ! -e "$(windows_start_menu_entry)"
    if windows_wine reg query "$windows_uninstall_key" >/dev/null 2>&1; then
        echo "the uninstall key is still there"
        return 1
    fi
    rm -rf "$folder"
}

# A chosen folder whose own folder Cycle Timer holds the user's files too is refused:
# exit code 2, and nothing written.
windows_installer_refuses_a_taken_folder() {
    local folder
    folder=$(windows_users_folder Projects)
    rm -rf "$folder"
    mkdir -p "$folder/Cycle Timer"
    printf 'Timer boards\r\n' >"$folder/README.txt"
    printf 'Cycle lengths tried\r\n' >"$folder/Cycle Timer/README.txt"
    windows_prefix_snapshot "$windows_work/refused-before"
    local status=0
    windows_wine "$windows_installer" /S "/D=$(windows_users_path Projects)" || status=$?
    windows_wine_settle
    expect test "$status" -eq 2
    windows_prefix_snapshot "$windows_work/refused-after"
    expect diff "$windows_work/refused-before.files" "$windows_work/refused-after.files"
    expect diff "$windows_work/refused-before.keys" "$windows_work/refused-after.keys"
    expect test "$(cat "$folder/README.txt")" = $'Timer boards\r'
    expect test "$(cat "$folder/Cycle Timer/README.txt")" = $'Cycle lengths tried\r'
    rm -rf "$folder"
}

windows_package_checks() {
    echo "== Windows zip and installer, checked under Wine (build-package-windows/)"
    ensure_packages "${CYCLE_TIMER_WINDOWS_PACKAGE_BUILD_PACKAGES[@]}" \
        "${CYCLE_TIMER_WINDOWS_PACKAGE_TEST_PACKAGES[@]}"
    local started=$SECONDS
    windows_dir=build-package-windows
    windows_work=$(mktemp -d)
    windows_prefix=$PWD/$windows_dir/wine-prefix-installer
    windows_wine_program=$(command -v wine64 || echo /usr/lib/wine/wine64)
    windows_wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
    # package_check keeps its log in package_work.
    # shellcheck disable=SC2034
    local package_work=$windows_work

    rm -f "$windows_dir"/cycle-timer-*-win64.zip "$windows_dir"/cycle-timer-*-win64-setup.exe
    windows_zip=$windows_dir/cycle-timer-$(sed -n 's/^project(CycleTimer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-win64.zip
    windows_installer=${windows_zip%.zip}-setup.exe
    package_check "the Windows zip and installer build" windows_package_builds
    if [ ! -f "$windows_zip" ] || [ ! -f "$windows_installer" ]; then
        skipped=$((skipped + 7))
        echo "skipped: the other 7 Windows distribution checks"
        rm -rf "$windows_work"
        return
    fi
    echo "zip: $windows_zip, $(stat -c %s "$windows_zip") bytes;" \
        "installer: $windows_installer, $(stat -c %s "$windows_installer") bytes"

    # A virtual X server of its own for everything Wine shows.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$windows_work/display" 2>/dev/null &
    local xvfb=$!
    wait_until 30 test -s "$windows_work/display" || echo "the virtual X server did not start"
    windows_display=:$(head -n 1 "$windows_work/display")

    package_check "the zip holds the programs and the read-me" windows_zip_holds_programs_and_read_me
    package_check "the installer installs silently for the user" windows_installer_installs_for_the_user
    package_check "installing again upgrades in place" windows_installer_upgrades_in_place
    package_check "the installed programs run" windows_installed_programs_run
    package_check "the uninstaller leaves nothing behind" windows_uninstaller_leaves_nothing
    package_check "a chosen folder's own files stay as they were" windows_installer_keeps_the_users_files
    package_check "a chosen folder taken twice over is refused" windows_installer_refuses_a_taken_folder

    WINEPREFIX=$windows_prefix "$windows_wineserver" -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$windows_work" "$windows_prefix"
    echo "Windows distribution pass: $((SECONDS - started)) s"
}
