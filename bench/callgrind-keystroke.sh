#!/usr/bin/env bash
# Instructions of N keystrokes into the days field (until the code field and the
# string list follow) against the same N keystrokes into a bare QLineEdit, counted
# by callgrind (stable on a shared machine, unlike time). The warm-up keystrokes of
# the driver are counted too, on both sides alike.
# Usage: bench/callgrind-keystroke.sh [build dir] [N]   (default build-release, 1000)
set -euo pipefail
build=${1:-build-release}
count=${2:-1000}
warm_up=50  # keystroke_count's own warm-up
driver="$build/bench/keystroke_count"
[ -x "$driver" ] || { echo "build $driver first (target keystroke_count)" >&2; exit 1; }
source "$(dirname "$0")/callgrind-lib.sh"
export QT_QPA_PLATFORM=offscreen

scheme=$(instructions keystrokeIntoScheme "$driver" "$count")
bare=$(instructions keystrokeIntoBare "$driver" "$count")
awk -v s="$scheme" -v b="$bare" -v n="$((count + warm_up))" 'BEGIN {
    printf "days field:     %d instructions per keystroke\n", s / n
    printf "bare QLineEdit: %d instructions per keystroke\n", b / n
    printf "ratio:          %.2fx (goal: at most 1.6x)\n", s / b
}'
