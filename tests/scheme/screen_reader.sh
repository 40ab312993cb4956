#!/usr/bin/env bash
# The window as a screen reader sees it: installs the build into a temporary
# prefix, starts the program on Xvfb inside a private D-Bus session with the
# accessibility bus, reads its tree through AT-SPI and expects every text field and
# the button to have a name (screen_reader.py says exactly what is checked).
# Usage: screen_reader.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The program's settings, and the toolkit's own (the save dialog's history), stay
# out of the user's files.
export XDG_CONFIG_HOME="$prefix/settings"
unset WAYLAND_DISPLAY
"$here/../../scripts/lib/on-own-display" 1024x768x24 dbus-run-session -- bash -c '
    program=$1 checker=$2
    source "$3"  # the bounded waits
    /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
    "$program" & pid=$!
    status=0
    /usr/bin/python3 "$checker" || status=$?
    kill -TERM "$pid" 2>/dev/null || true
    wait_for_exit "$pid" 30 || true
    kill "$bus" 2>/dev/null || true
    exit "$status"
' screen_reader "$prefix/bin/cycle-timer" "$here/screen_reader.py" "$here/../../scripts/lib/wait.sh" 2> >(grep -v -e '^dbus-daemon' -e 'XDG_RUNTIME_DIR' -e 'SpiRegistry' >&2)
