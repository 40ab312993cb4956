#!/usr/bin/env bash
# Instructions of the start-up until the window is shown, counted by callgrind on the
# offscreen platform (stable on a shared machine, unlike time): the configurator's
# driver ("startup_driver shown") against the minimal window with the same number of
# controls, and against the same window with the configurator's captions and fonts
# ("minimal_window same"), which separates what the window's content costs from what
# the configurator adds to it. Whole programs, from the first instruction to exit.
# Usage: bench/callgrind-startup.sh [build dir]   (default build-release)
set -euo pipefail
build=${1:-build-release}
driver="$build/bench/startup_driver"
minimal="$build/bench/minimal_window"
for program in "$driver" "$minimal"; do
    [ -x "$program" ] || { echo "build $program first (targets startup_driver minimal_window)" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

total() {  # name program [args...]: the program's instructions
    local name=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$out/$name.out" "$@" >/dev/null 2>"$out/$name.log" ||
        { cat "$out/$name.log" >&2; return 1; }
    awk '/^(summary|totals):/ { print $2; exit }' "$out/$name.out"
}

shown=$(total shown "$driver" shown)
plain=$(total plain "$minimal")
same=$(total same "$minimal" same)
awk -v s="$shown" -v p="$plain" -v m="$same" 'BEGIN {
    printf "configurator, until shown:        %6.1f million instructions\n", s / 1e6
    printf "minimal window:                   %6.1f million, ratio %.2fx (goal: at most 1.15x)\n", p / 1e6, s / p
    printf "minimal window, the same content: %6.1f million, ratio %.2fx\n", m / 1e6, s / m
}'
