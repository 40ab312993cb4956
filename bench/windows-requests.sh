#!/usr/bin/env bash
# Requests to Wine's server during start-up, the steadier figure beside the wall clock:
# starts each program once through startup_probe.exe (from CreateProcess until its
# window is visible, then closed with WM_CLOSE) with the server's trace on
# (WINEDEBUG=+server), and counts the requests of each program's main thread, in all
# and of the kinds given. cycle-timer.exe against bare_form.exe; further programs
# (another build's cycle-timer.exe) are counted too.
# Usage: bench/windows-requests.sh [build dir] [program...]   (default build-windows-release)
# The Wine server of the build's prefix is stopped first: its trace is switched on
# only when it starts.
set -euo pipefail
dir=${1:-build-windows-release}
shift $(($# < 1 ? $# : 1))
given=()
for other in "$@"; do given+=("$(realpath "$other")"); done
cd "$(dirname "$0")/.."
source bench/windows-lib.sh
windows_bench_build "$dir" cycle-timer bare_form startup_probe
program=$(windows_bench_window_program "$dir")
# The prefix is made (and booted) by a first quiet run.
windows_bench_run "$dir" "$dir/bench/windows/startup_probe.exe" 1 \
    "$(windows_path "$dir/bench/windows/bare_form.exe")" >/dev/null
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=$PWD/$dir/wine-prefix WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
for target in "$dir/bench/windows/bare_form.exe" "${given[@]}" "$program"; do
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
    WINEDEBUG=+server xvfb-run -a -s "-screen 0 1024x768x24" "$wine" \
        "$dir/bench/windows/startup_probe.exe" 1 "$(windows_path "$target")" >/dev/null 2>"$trace"
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
    # The process whose creation names the program, its first thread, and that
    # thread's requests (a reply line has ") = " after the request's name).
    awk -v name="$(basename "$target")" '
        match($0, /^[0-9a-f]+: [a-z_]+\(/) {
            tid = substr($0, 1, index($0, ":") - 1)
            rest = substr($0, index($0, ": ") + 2)
            kind = substr(rest, 1, index(rest, "(") - 1)
            reply = substr(rest, length(kind) + 2, 4) == ") = "
            if (kind == "new_process" && !reply) { asked[tid] = index(rest, name) > 0; next }
            if (kind == "new_process" && reply && asked[tid]) {
                asked[tid] = 0
                if (match(rest, /pid=[0-9a-f]+/)) pid = substr(rest, RSTART + 4, RLENGTH - 4)
                next
            }
            if (kind == "init_first_thread" && reply && pid != "" && main == "" &&
                index(rest, "pid=" pid ",") > 0) main = tid
            if (!reply && tid == main) { all++; count[kind]++ }
        }
        END {
            printf "%-20s %6d requests;", name, all
            n = split("set_window_pos set_window_info redraw_window get_process_winstation", kinds, " ")
            for (i = 1; i <= n; i++) printf " %s %d", kinds[i], count[kinds[i]]
            printf "\n"
        }' "$trace"
done
