#!/bin/sh
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# The prefix (Wine's C: drive and registry) is created and booted on first use,
# once, even when several tests start at the same time. Wine never asks to
# download its Mono or Gecko add-ons and prints no debugging channels. Without a
# DISPLAY, windows go to an Xvfb of the prefix's own (when Xvfb is installed),
# which lives as long as the prefix's Wine server.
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
            # Windows are Wine's own, not a window manager's: with no window manager
            # on the display, hiding a managed window would wait 2 s for one.
            "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
                >/dev/null 2>&1 || true
            "$wineserver" -w
            [ -f "$prefix/system.reg" ] || { echo "wine-run.sh: cannot create the Wine prefix $prefix" >&2; exit 1; }
            touch "$prefix/.booted"
        fi
    ) 9>"$prefix.lock"
fi

# One server for the prefix stays up for a while after the last program ends, so
# that a suite of test programs does not start a new one for each (seconds each).
"$wineserver" -p30 </dev/null >/dev/null 2>&1 || true

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
    display_alive() {
        [ -f "$prefix.display" ] && kill -0 "$(cut -d' ' -f2 "$prefix.display")" 2>/dev/null
    }
    # Every program of the prefix holds a shared lock on the display while it runs;
    # the display is started under the exclusive lock, and taken down under it once
    # the Wine server has ended, so it never goes away under a program that uses it.
    exec 8>>"$prefix.xlock"
    flock -s 8
    if ! display_alive; then
        flock -x 8
        if ! display_alive; then
            number=$(mktemp "$prefix.displayfd.XXXXXX")
            Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$number" 8>&- \
                </dev/null >/dev/null 2>&1 &
            xvfb=$!
            tries=0
            # Up to 30 s: a display's start on a loaded machine.
            while [ ! -s "$number" ] && [ $tries -lt 300 ]; do
                sleep 0.1
                tries=$((tries + 1))
            done
            [ -s "$number" ] || { echo "wine-run.sh: Xvfb did not start" >&2; exit 1; }
            echo ":$(cat "$number") $xvfb" >"$prefix.display"
            rm -f "$number"
            # The display goes when the Wine server that uses it has gone and no
            # program holds the display any more.
            (
                "$wineserver" -w
                flock -x 9
                # A program that came in the meantime may have started a new server.
                "$wineserver" -w
                if [ "$(cut -d' ' -f2 "$prefix.display" 2>/dev/null)" = "$xvfb" ]; then
                    rm -f "$prefix.display"
                fi
                kill "$xvfb"
            ) </dev/null >/dev/null 2>&1 8>&- 9>>"$prefix.xlock" &
        fi
        flock -s 8
    fi
    DISPLAY=$(cut -d' ' -f1 "$prefix.display")
    export DISPLAY
fi

# Wine's own background processes, started by the first program of a server, keep
# that program's standard output and error open for as long as the server lives; a
# caller reading them through pipes would wait for that. So the program writes to
# files, which are handed on when it ends.
output=$(mktemp "$prefix.stdout.XXXXXX")
errors=$(mktemp "$prefix.stderr.XXXXXX")
trap 'rm -f "$output" "$errors"' EXIT
status=0
# In the background, so that a stop request (CTest's timeout sends SIGTERM) ends the
# Windows program at once: the shell would otherwise wait for it before acting.
# A background command's standard input would be /dev/null: hand it ours explicitly.
exec 3<&0
"$wine" "$@" <&3 3<&- 8>&- >"$output" 2>"$errors" &
program=$!
trap 'kill -KILL "$program" 2>/dev/null; cat "$output"; cat "$errors" >&2; rm -f "$output" "$errors"; exit 143' TERM INT
wait "$program" || status=$?
cat "$output"
cat "$errors" >&2
exit "$status"
