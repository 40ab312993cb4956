#!/usr/bin/env bash
# The cost of a keystroke in the days field of cycle-timer.exe against the same
# keystroke in a bare EDIT control (bare_form.exe), under Wine on Xvfb: keystroke_probe.exe
# sends each keystroke (WM_KEYDOWN, WM_CHAR, WM_KEYUP; "1" and Backspace in turn) to
# both programs in turn and times the round trips; in the configurator a keystroke
# returns once the code field and the file lines follow. Prints medians, 99th
# percentiles and the ratio of the medians.
# Usage: bench/windows-keystroke.sh [build dir] [keystrokes]   (default build-windows-release, 4000)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/windows-lib.sh
dir=${1:-build-windows-release}
keystrokes=${2:-4000}
windows_bench_build "$dir" cycle-timer bare_form keystroke_probe
program=$(windows_bench_window_program "$dir")
windows_bench_run "$dir" "$dir/bench/windows/keystroke_probe.exe" "$keystrokes" \
    "$(windows_path "$dir/bench/windows/bare_form.exe")" "$(windows_path "$program")"
