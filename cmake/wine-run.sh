#!/bin/sh
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# The prefix (Wine's C: drive and registry) is created and booted on first use,
# once, even when several tests start at the same time. Wine never asks to
# download its Mono or Gecko add-ons and prints no debugging channels; no X
# display is needed for console programs.
set -eu
prefix=$1
shift
case $prefix in
/*) ;;
*) prefix=$PWD/$prefix ;;
esac

wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
if [ ! -x "$wine" ]; then
    echo "wine-run.sh: wine64 not found (Debian package wine64)" >&2
    exit 127
fi

export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "$prefix/.booted" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$prefix/.booted" ]; then
            "$wine" wineboot -i >/dev/null 2>&1 || true
            "$wineserver" -w
            [ -f "$prefix/system.reg" ] || { echo "wine-run.sh: cannot create the Wine prefix $prefix" >&2; exit 1; }
            touch "$prefix/.booted"
        fi
    ) 9>"$prefix.lock"
fi

# One server for the prefix stays up for a while after the last program ends, so
# that a suite of test programs does not start a new one for each (seconds each).
"$wineserver" -p30 >/dev/null 2>&1 || true
exec "$wine" "$@"
