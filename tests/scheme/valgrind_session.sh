#!/usr/bin/env bash
# A whole session of the real program on a real X server (Xvfb, xcb platform):
# the session driver types into every field, saves twice through the save dialog,
# cancels it once and closes the window. With the runner "valgrind" it runs under
# Memcheck, which fails the test on any error and on any definite leak; the
# suppression file only covers the toolkit's and fontconfig's own allocations that
# live as long as the process. With the runner "plain" it runs as it is, which in the
# sanitizer build means under the address sanitizer with leak detection on.
# Usage: valgrind_session.sh DRIVER valgrind|plain SUPPRESSIONS
set -euo pipefail
driver=$1
runner=$2
suppressions=$3
# The session's files go into a folder beside the test, not the shared temporary
# folder: the save dialog lists the folder around the typed name first, and how long
# that takes (Memcheck, sanitizers) would depend on whatever else the machine keeps.
folder=$(mktemp -d "$PWD/session.XXXXXX")
trap 'rm -rf "$folder"' EXIT

export QT_QPA_PLATFORM=xcb
# The program's settings, and the toolkit's own (the save dialog's history), stay
# out of the user's files.
export XDG_CONFIG_HOME="$folder/settings"
unset WAYLAND_DISPLAY
# No session bus: the toolkit would otherwise start one (a forked helper) and keep
# a connection that the memory checker cannot tell from our own.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-bus"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"

command=("$driver" "$folder")
if [ "$runner" = valgrind ]; then
    # Regular expressions (the dialog's name filters) would run as machine code made
    # at run time, whose checks the memory checker cannot follow.
    export QT_ENABLE_REGEXP_JIT=0
    # Memcheck runs the program's threads one at a time, many times slower: every
    # wait of the session driver on the toolkit (the save dialog reads its folder on
    # a thread of its own) is stretched to match.
    export CYCLE_TIMER_TEST_TIME_SCALE=6
    command=(valgrind --leak-check=full --error-exitcode=1 --errors-for-leak-kinds=definite
             --show-leak-kinds=definite --num-callers=30
             --suppressions="$suppressions" "${command[@]}")
fi
"$(dirname "$0")/../../scripts/lib/on-own-display" 1024x768x24 "${command[@]}"
