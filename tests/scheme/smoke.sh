#!/usr/bin/env bash
# Smoke test of the installed program on a real X server: installs the build into a
# temporary prefix (binary, desktop entry, icon), starts the binary under Xvfb with
# the xcb platform, waits until its window is mapped, closes it the way a session
# does (SIGTERM becomes a close request) and expects a clean exit with code 0.
# Usage: smoke.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/cycle-timer"
test -f "$prefix/share/icons/hicolor/48x48/apps/cycle-timer.png"
desktop-file-validate "$prefix/share/applications/org.example.CycleTimer.desktop"

export QT_QPA_PLATFORM=xcb
# The program's settings, and the toolkit's own (the save dialog's history), stay
# out of the user's files.
export XDG_CONFIG_HOME="$prefix/settings"
unset WAYLAND_DISPLAY
"$(dirname "$0")/../../scripts/lib/on-own-display" 1024x768x24 bash -c '
    program=$1
    source "$2"  # the bounded waits
    "$program" & pid=$!
    window_shown() {
        xwininfo -root -tree | grep -q "Циклический таймер" && return 0
        if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended before its window appeared"; exit 1; fi
        return 1
    }
    if ! wait_until 60 window_shown; then echo "no window appeared"; kill "$pid"; exit 1; fi
    geometry=$(xwininfo -root -tree | grep "Циклический таймер" | head -n 1)
    echo "window: $geometry"
    kill -TERM "$pid"
    status=0
    wait_for_exit "$pid" 30 || status=$?
    echo "exit code: $status"
    exit "$status"
' smoke "$prefix/bin/cycle-timer" "$(dirname "$0")/../../scripts/lib/wait.sh"
