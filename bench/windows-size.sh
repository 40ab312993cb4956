#!/usr/bin/env bash
# The size of the Windows programs as a user gets them (release build, stripped) and
# as built, with the DLLs each imports: cycle-timer.exe (when the build has it),
# cycle-timer-hex.exe, and bare_form.exe, a bare Win32 program with the same window.
# The check against regressions is here, never in a test: it fails when the stripped
# cycle-timer.exe outgrows 600 KB or imports a DLL that bare_form.exe does not
# (the DLLs a session needs only now and then are bound at their first use).
# Usage: bench/windows-size.sh [build dir]   (default build-windows-release)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/windows-lib.sh
dir=${1:-build-windows-release}
windows_bench_build "$dir" cycle-timer cycle-timer-hex bare_form
stripped=$(mktemp -d)
trap 'rm -rf "$stripped"' EXIT
imports_of() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]' |
        sort | xargs
}
for program in "$dir/scheme/cycle-timer.exe" "$dir/cli/cycle-timer-hex.exe" \
    "$dir/bench/windows/bare_form.exe"; do
    [ -f "$program" ] || continue
    x86_64-w64-mingw32-strip -o "$stripped/${program##*/}" "$program"
    printf '%-20s %9d bytes stripped (%d as built); imports %s\n' "${program##*/}" \
        "$(stat -c %s "$stripped/${program##*/}")" "$(stat -c %s "$program")" "$(imports_of "$program")"
done
window=$stripped/cycle-timer.exe
[ -f "$window" ] || exit 0
limit=$((600 * 1024))
status=0
if [ "$(stat -c %s "$window")" -gt "$limit" ]; then
    echo "cycle-timer.exe is over its $limit bytes" >&2
    status=1
fi
# The common controls and ADVAPI32 are loaded for bare_form.exe as well: by its
# manifest and by KERNEL32.
extra=$(comm -23 <(imports_of "$window" | tr ' ' '\n') \
    <(imports_of "$dir/bench/windows/bare_form.exe" | tr ' ' '\n') |
    { grep -v -x -e comctl32.dll -e advapi32.dll || true; } | xargs)
if [ -n "$extra" ]; then
    echo "cycle-timer.exe imports more than a plain window: $extra" >&2
    status=1
fi
exit "$status"
