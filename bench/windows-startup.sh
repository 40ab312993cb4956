#!/usr/bin/env bash
# Start-up until the window is shown, under Wine on Xvfb: cycle-timer.exe against
# bare_form.exe, a bare Win32 program with the same window, 17 controls, fonts, icon
# and manifest and nothing behind them. Side by side: each run starts both in turn
# (startup_probe.exe times each from CreateProcess until its window is visible, then
# closes it with WM_CLOSE); prints medians, quartiles and the ratio of the medians.
# Further programs (another build's cycle-timer.exe, to compare before and after a
# change) run side by side in the same turns, after bare_form.exe.
# Usage: bench/windows-startup.sh [build dir] [runs] [program...]
#        (default build-windows-release, 30)
set -euo pipefail
dir=${1:-build-windows-release}
runs=${2:-30}
shift $(($# < 2 ? $# : 2))
given=()
for other in "$@"; do given+=("$(realpath "$other")"); done
cd "$(dirname "$0")/.."
source bench/windows-lib.sh
others=()
for other in "${given[@]}"; do others+=("$(windows_path "$other")"); done
windows_bench_build "$dir" cycle-timer bare_form startup_probe
program=$(windows_bench_window_program "$dir")
windows_bench_run "$dir" "$dir/bench/windows/startup_probe.exe" "$runs" \
    "$(windows_path "$dir/bench/windows/bare_form.exe")" "${others[@]}" "$(windows_path "$program")"
