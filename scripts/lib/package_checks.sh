# shellcheck shell=bash
# The package pass of scripts/test: builds the Debian package with scripts/package in
# build-package/ and checks it the way a user's machine meets it: lintian, its control
# fields, its contents against the install rules, the desktop entry, the AppStream
# metadata, the manual pages, the bash completion, an installation into a throwaway
# root, both installed programs running from there, and a removal that leaves nothing.
# Each check counts once into scripts/test's counters passed, failed and skipped.
# Sourced by scripts/test after scripts/lib/deps.sh.

package_wait_script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wait.sh
package_display_script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/on-own-display
source "$package_wait_script"

# package_check NAME COMMAND...: runs COMMAND in a subshell that stops at the first
# failing step, counts the result and shows the output of a failure.
package_check() {
    local name=$1
    shift
    local log=$package_work/check.log status
    set +e
    (
        set -e
        "$@"
    ) >"$log" 2>&1
    status=$?
    set -e
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        echo "passed: $name"
    else
        failed=$((failed + 1))
        echo "FAILED: $name"
        sed 's/^/    /' "$log"
    fi
}

# expect COMMAND...: COMMAND must succeed; says which expectation failed.
expect() {
    if ! "$@"; then
        echo "expected: $*"
        return 1
    fi
}

# The cache entry NAME of the package's build folder.
package_cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$package_dir/CMakeCache.txt"
}

package_builds() {
    scripts/package "$package_dir"
    local debs=("$package_dir"/cycle-timer_*.deb)
    expect test -f "${debs[0]}"
    dpkg-deb -x "${debs[0]}" "$package_work/tree"
}

package_lintian_finds_no_error() {
    local status=0
    lintian --fail-on error --tag-display-limit 0 "$package_deb" >"$package_work/lintian.raw" 2>&1 ||
        status=$?
    grep -v 'running with root privileges' "$package_work/lintian.raw" >"$package_work/lintian.txt" || true
    cat "$package_work/lintian.txt"
    expect test "$status" -eq 0
}

package_control_fields() {
    field() { dpkg-deb -f "$package_deb" "$1"; }
    expect test "$(field Package)" = cycle-timer
    expect test "$(field Version)" = "$(package_cache_value CMAKE_PROJECT_VERSION)"
    expect test "$(field Section)" = electronics
    expect test "$(field Priority)" = optional
    expect test "$(field Homepage)" = "https://$(package_cache_value CYCLE_TIMER_WEB_SITE)"
    expect grep -q -E '^.+ <[^ ]+@[^ ]+>$' <<<"$(field Maintainer)"
    # Computed by dpkg-shlibdeps from what the programs are linked against.
    local depends
    depends=$(field Depends)
    echo "Depends: $depends"
    local names library
    names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
    for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
        expect grep -q -x -F "$library" <<<"$names"
        expect grep -q -F "$library (>= " <<<"$depends"
    done
    expect grep -q "texts are in Russian" <<<"$(field Description)"
    # Qt's Russian texts are recommended: the package named is the one that ships the
    # translation the program loads, from where this machine's Qt looks for it.
    local recommends owner
    recommends=$(field Recommends)
    echo "Recommends: $recommends"
    owner=$(dpkg-query -S "$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_ru.qm" | sed 's/: .*//')
    expect test -n "$owner"
    expect grep -q -x -F "$owner" <<<"$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$recommends")"
}

package_contents_follow_install_rules() {
    local stage=$package_work/stage
    DESTDIR=$stage cmake --install "$package_dir" --prefix /usr >/dev/null
    diff <(cd "$stage" && find . ! -type d | sort) \
        <(dpkg-deb -c "$package_deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
    # And the install rules hold everything a user expects.
    local path size
    local expected=(
        usr/bin/cycle-timer usr/bin/cycle-timer-hex
        usr/share/applications/org.example.CycleTimer.desktop
        usr/share/metainfo/org.example.CycleTimer.metainfo.xml
        usr/share/man/man1/cycle-timer.1.gz usr/share/man/man1/cycle-timer-hex.1.gz
        usr/share/bash-completion/completions/cycle-timer-hex
        usr/share/doc/cycle-timer/copyright usr/share/doc/cycle-timer/changelog.gz
        usr/share/icons/hicolor/scalable/apps/cycle-timer.svg
    )
    for size in 16 22 24 32 48 64 128 256; do
        expected+=("usr/share/icons/hicolor/${size}x$size/apps/cycle-timer.png")
    done
    for path in "${expected[@]}"; do
        expect test -f "$stage/$path"
    done
    # Each PNG is as large as its folder says: width and height from its header.
    for size in 16 22 24 32 48 64 128 256; do
        path=$stage/usr/share/icons/hicolor/${size}x$size/apps/cycle-timer.png
        expect test "$(od -An -tu4 --endian=big -j16 -N8 "$path" | xargs)" = "$size $size"
    done
}

package_desktop_entry_is_valid() {
    desktop-file-validate "$package_work/tree/usr/share/applications/org.example.CycleTimer.desktop"
}

package_appstream_metadata_is_valid() {
    local metainfo=$package_work/tree/usr/share/metainfo/org.example.CycleTimer.metainfo.xml
    appstreamcli validate --no-net "$metainfo"
    # Software centres show this release; it must be the package's version, and so
    # must the changelog's first entry.
    local version
    version=$(dpkg-deb -f "$package_deb" Version)
    expect grep -q "<release version=\"$version\"" "$metainfo"
    expect grep -q "^cycle-timer ($version)" \
        <(gzip -dc "$package_work/tree/usr/share/doc/cycle-timer/changelog.gz")
}

package_manual_pages_are_clean_and_complete() {
    local pages=$package_work/tree/usr/share/man/man1 page
    for page in cycle-timer cycle-timer-hex; do
        LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$pages/$page.1.gz" >"$package_work/$page.txt" \
            2>"$package_work/$page.warnings"
        expect test ! -s "$package_work/$page.warnings" || {
            cat "$package_work/$page.warnings"
            return 1
        }
        lexgrog "$pages/$page.1.gz"
    done
    # cycle-timer-hex's page names every command and every option the program's help
    # lists, the commands' own included.
    local program=$package_work/tree/usr/bin/cycle-timer-hex command option
    for command in $(package_hex_commands "$program"); do
        expect grep -q "THE ${command^^} COMMAND" "$package_work/cycle-timer-hex.txt"
        for option in $(package_hex_options "$program" "$command"); do
            expect grep -q -- "$option" "$package_work/cycle-timer-hex.txt"
        done
    done
    expect grep -q "^EXAMPLES" "$package_work/cycle-timer-hex.txt"
    expect grep -q "/ih" "$package_work/cycle-timer.txt"
}

# The commands cycle-timer-hex's help lists, and the options of one command's help.
package_hex_commands() {
    "$1" --help | awk '/^Commands:/ { inside = 1; next } inside && /^$/ { exit }
                       inside && /^  [a-z]/ { print $1 }'
}
package_hex_options() {
    "$1" "$2" --help | sed -n -E 's/^ +(--[a-z-]+).*/\1/p'
}

# A throwaway root whose dpkg database knows only the packages the package depends on
# (their records copied from this machine), so dpkg checks the computed dependencies
# and installs nothing else; the installed programs then run with this machine's
# libraries.
package_installs_into_throwaway_root() {
    local admin=$package_root/var/lib/dpkg
    mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
    touch "$admin/available" "$admin/status"
    local alternatives alternative name
    while read -r alternatives; do
        for alternative in ${alternatives//|/ }; do
            name=${alternative%%(*}
            if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
                { dpkg-query -s "$name"; echo; } >>"$admin/status"
                touch "$admin/info/$(dpkg-query -W -f='${binary:Package}' "$name").list"
                break
            fi
        done
    done < <(dpkg-deb -f "$package_deb" Depends | sed 's/ *([^)]*)//g; s/ //g' | tr ',' '\n')
    package_dpkg -i "$package_deb"
    expect grep -q 'install ok installed' <<<"$(package_dpkg_query -W -f='${Status}' cycle-timer)"
}

package_dpkg() {
    local as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(fakeroot)
    PATH=$PATH:/usr/sbin:/sbin "${as_root[@]}" dpkg --root="$package_root" --log=/dev/null "$@"
}
package_dpkg_query() {
    dpkg-query --admindir="$package_root/var/lib/dpkg" "$@"
}

package_installed_hex_runs() {
    local program=$package_root/usr/bin/cycle-timer-hex
    local lines
    lines=$("$program" lines --days 1 --correction -5)
    expect test "$(sed -n 2p <<<"$lines")" = ":104200000000010051008000000080000500FF0058"
    # Saved as the window saves: code page 1251, CR LF; and read back.
    local saved=$package_work/Config_EEPROM_rori.txt
    "$program" lines --days 1 --correction -5 --output "$saved"
    expect cmp "$saved" <(printf '%s\r\n' "Замените эти строки в файле прошивки Quorvel" \
        ":104200000000010051008000000080000500FF0058" ":00000001FF" | iconv -f UTF-8 -t CP1251)
    expect test "$("$program" decode "$saved" | tr '\n' ' ')" = \
        "days 1 hours 0 minutes 0 seconds 0 correction -5 "
}

# The installed configurator on a real X server: its window appears, carries the
# window class the desktop entry names (so the desktop shows the entry's icon and
# name for it), and a termination signal closes it with exit code 0.
package_installed_window_opens() {
    local wm_class
    wm_class=$(sed -n 's/^StartupWMClass=//p' \
        "$package_root/usr/share/applications/org.example.CycleTimer.desktop")
    QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY='' "$package_display_script" 1024x768x24 bash -c '
        program=$1 wm_class=$2
        source "$3"  # the bounded waits
        "$program" & pid=$!
        window=""
        window_shown() {
            window=$(xwininfo -root -tree | grep "Циклический таймер" | head -n 1 | awk "{ print \$1 }")
            [ -n "$window" ] && return 0
            if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended before its window appeared"; exit 1; fi
            return 1
        }
        if ! wait_until 60 window_shown; then echo "no window appeared"; kill "$pid"; exit 1; fi
        class=$(xprop -id "$window" WM_CLASS)
        echo "window $window, $class"
        kill -TERM "$pid"
        status=0
        wait_for_exit "$pid" 30 || status=$?
        echo "exit code: $status"
        grep -q "\"$wm_class\"" <<<"$class" || { echo "expected the window class $wm_class"; exit 1; }
        exit "$status"
    ' window "$package_root/usr/bin/cycle-timer" "$wm_class" "$package_wait_script"
}

# The installed completion, found where bash-completion looks for it, offers what the
# program's help lists: the commands, each command's options, and file names for files.
package_bash_completion_follows_help() {
    local program=$package_root/usr/bin/cycle-timer-hex
    local files=$package_work/completion-files
    mkdir -p "$files"
    touch "$files/firmware.hex" "$files/saved.txt"
    local command
    complete_words() {
        XDG_DATA_DIRS=$package_root/usr/share bash -c '
            source /usr/share/bash-completion/bash_completion
            cd "$1"
            shift
            _completion_loader cycle-timer-hex
            COMP_WORDS=("$@")
            COMP_CWORD=$(($# - 1))
            COMP_LINE="$*"
            COMP_LINE=${COMP_LINE// = /=} # the line as typed: bash splits words at "="
            [[ $COMP_LINE == *" =" ]] && COMP_LINE="${COMP_LINE% =}="
            COMP_POINT=${#COMP_LINE}
            COMPREPLY=()
            $(complete -p cycle-timer-hex | sed -n "s/.*-F \([^ ]*\) .*/\1/p") \
                cycle-timer-hex "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
            printf "%s\n" "${COMPREPLY[@]}" | sort
        ' complete "$files" "$@"
    }
    # expect_completion WANT WORD...: completing the last WORD offers the lines of WANT.
    expect_completion() {
        local want=$1 got
        shift
        got=$(complete_words "$@")
        if [ "$got" != "$want" ]; then
            echo "completing '$*' offers [${got//$'\n'/ }], expected [${want//$'\n'/ }]"
            return 1
        fi
    }
    expect_completion "$({ package_hex_commands "$program"; printf '%s\n' --help --version; } | sort)" \
        cycle-timer-hex ''
    for command in $(package_hex_commands "$program"); do
        expect_completion "$(package_hex_options "$program" "$command" | sort)" \
            cycle-timer-hex "$command" --
    done
    local both
    both=$(printf '%s\n' firmware.hex saved.txt)
    expect_completion "$both" cycle-timer-hex decode ''
    expect_completion "$both" cycle-timer-hex patch ''
    expect_completion "$both" cycle-timer-hex patch firmware.hex --output ''
    expect_completion "$both" cycle-timer-hex lines --output =
    expect_completion "" cycle-timer-hex lines --days ''
    expect_completion "" cycle-timer-hex patch firmware.hex ''
}

package_removal_leaves_nothing() {
    package_dpkg --purge cycle-timer
    expect test -z "$(package_dpkg_query -W -f='${Status}' cycle-timer 2>/dev/null | grep installed)"
    # Only the database this pass made is left; no file or folder of the package.
    local left
    left=$(cd "$package_root" && find . -mindepth 1 ! -path './var' ! -path './var/lib' \
        ! -path './var/lib/dpkg' ! -path './var/lib/dpkg/*')
    expect test -z "$left" || {
        echo "$left"
        return 1
    }
    expect test -z "$(find "$package_root/var/lib/dpkg/info" -name 'cycle-timer*')"
}

package_checks() {
    ensure_packages "${CYCLE_TIMER_PACKAGE_BUILD_PACKAGES[@]}" "${CYCLE_TIMER_PACKAGE_TEST_PACKAGES[@]}"
    package_dir=build-package
    package_work=$(mktemp -d)
    package_root=$package_work/root
    local started=$SECONDS

    rm -f "$package_dir"/cycle-timer_*.deb # no earlier package stands in for a failed build
    package_check "the package builds" package_builds
    local debs=("$package_dir"/cycle-timer_*.deb)
    package_deb=${debs[0]}
    if [ ! -f "$package_deb" ]; then
        skipped=$((skipped + 11))
        echo "skipped: the other 11 package checks"
        rm -rf "$package_work"
        return
    fi
    echo "package: $package_deb, $(stat -c %s "$package_deb") bytes"
    package_check "lintian finds no error" package_lintian_finds_no_error
    sed 's/^/    lintian: /' "$package_work/lintian.txt"
    package_check "control fields and computed dependencies" package_control_fields
    package_check "contents follow the install rules" package_contents_follow_install_rules
    package_check "desktop entry is valid" package_desktop_entry_is_valid
    package_check "AppStream metadata is valid" package_appstream_metadata_is_valid
    package_check "manual pages are clean and complete" package_manual_pages_are_clean_and_complete
    package_check "installs into a throwaway root" package_installs_into_throwaway_root
    package_check "installed cycle-timer-hex runs" package_installed_hex_runs
    package_check "installed cycle-timer opens its window on Xvfb" package_installed_window_opens
    package_check "bash completion follows the help" package_bash_completion_follows_help
    package_check "removal leaves nothing behind" package_removal_leaves_nothing
    rm -rf "$package_work"
    echo "package pass: $((SECONDS - started)) s"
}
