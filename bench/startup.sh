#!/usr/bin/env bash
# Start-up time and peak memory of the configurator against a minimal Qt Widgets
# program with the same number of controls, both on the offscreen platform, both
# ending right after their window has been shown. Times by hyperfine (side by side,
# whole process from exec to exit); peak resident memory by /usr/bin/time -v
# (median of several runs). Also the time until the first tick's code is shown.
# Usage: bench/startup.sh [build dir] [runs]   (default build-release, 40)
set -euo pipefail
build=${1:-build-release}
runs=${2:-40}
driver="$build/bench/startup_driver"
minimal="$build/bench/minimal_window"
for program in "$driver" "$minimal"; do
    [ -x "$program" ] || { echo "build $program first (targets startup_driver minimal_window)" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

hyperfine --style basic --warmup 5 --runs "$runs" --export-json "$out/times.json" \
    -n minimal "timeout 20 $minimal 2>/dev/null" \
    -n shown "timeout 20 $driver shown 2>/dev/null" \
    -n code "timeout 20 $driver code 2>/dev/null" >/dev/null

peak_kib() {  # command... -> median peak resident set size in KiB over 9 runs
    for _ in 1 2 3 4 5 6 7 8 9; do
        /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
    done | sort -n | sed -n 5p
}
minimal_kib=$(peak_kib "$minimal")
shown_kib=$(peak_kib "$driver" shown)

python3 - "$out/times.json" "$minimal_kib" "$shown_kib" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
minimal_kib, shown_kib = int(sys.argv[2]), int(sys.argv[3])
def ms(name, key="median"):
    return results[name][key] * 1000
for name, what in (("minimal", "minimal window, until shown"),
                   ("shown", "configurator, until shown"),
                   ("code", "configurator, until the first tick's code")):
    print(f"{what:42s} median {ms(name):7.1f} ms  mean {ms(name, 'mean'):7.1f} ms")
print(f"start-up ratio (until shown): {ms('shown') / ms('minimal'):.2f}x (goal: at most 1.1x)")
print(f"peak resident memory: configurator {shown_kib} KiB, minimal {minimal_kib} KiB, "
      f"ratio {shown_kib / minimal_kib:.2f}x (goal: at most 1.1x)")
PY
