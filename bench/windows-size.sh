#!/usr/bin/env bash
# The size of the Windows programs as a user gets them (release build, stripped) and
# as built, with the DLLs each imports: cycle-timer.exe (when the build has it),
# cycle-timer-hex.exe, and bare_form.exe, a bare Win32 program with the same window.
# Usage: bench/windows-size.sh [build dir]   (default build-windows-release)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/windows-lib.sh
dir=${1:-build-windows-release}
windows_bench_build "$dir" cycle-timer cycle-timer-hex bare_form
stripped=$(mktemp -d)
trap 'rm -rf "$stripped"' EXIT
for program in "$dir/scheme/cycle-timer.exe" "$dir/cli/cycle-timer-hex.exe" \
    "$dir/bench/windows/bare_form.exe"; do
    [ -f "$program" ] || continue
    x86_64-w64-mingw32-strip -o "$stripped/program.exe" "$program"
    imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p' | xargs)
    printf '%-20s %9d bytes stripped (%d as built); imports %s\n' "${program##*/}" \
        "$(stat -c %s "$stripped/program.exe")" "$(stat -c %s "$program")" "$imports"
done
