#!/usr/bin/env bash
# Instructions of N recomputations through the scheme against N direct computations
# of the same lines, counted by callgrind (stable on a shared machine, unlike time).
# Usage: bench/callgrind-recompute.sh [build dir] [N]   (default build-release, 1000)
set -euo pipefail
build=${1:-build-release}
count=${2:-1000}
driver="$build/bench/recompute_count"
[ -x "$driver" ] || { echo "build $driver first (target recompute_count)" >&2; exit 1; }
source "$(dirname "$0")/callgrind-lib.sh"

scheme=$(instructions benchSchemeLoop "$driver" "$count")
direct=$(instructions benchDirectLoop "$driver" "$count")
awk -v s="$scheme" -v d="$direct" -v n="$count" 'BEGIN {
    printf "scheme: %d instructions per recomputation\n", s / n
    printf "direct: %d instructions per computation\n", d / n
    printf "ratio:  %.1fx (goal: at most 15x)\n", s / d
}'
