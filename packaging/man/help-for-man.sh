#!/bin/sh
# Stands in for cycle-timer-hex when help2man writes its manual page, so the page
# follows the program's own help: --help prints the program's help followed by each
# command's help, laid out the way help2man reads sections; --version is the program's.
# Usage: CYCLE_TIMER_HEX=PROGRAM help-for-man.sh --help|--version
set -eu
program=${CYCLE_TIMER_HEX:?the path of cycle-timer-hex}
if [ "${1:-}" != --help ]; then
    "$program" "$@" | head -n 1
    exit
fi

help=$("$program" --help)
# The command names: the indented words of the "Commands:" block.
commands=$(printf '%s\n' "$help" |
    awk '/^Commands:/ { inside = 1; next } inside && /^$/ { exit } inside && /^  [a-z]/ { print $1 }')

# The synopsis: every command's own usage line.
first=1
for command in $commands; do
    usage=$("$program" "$command" --help | sed -n 's/^Usage: //p' | head -n 1)
    if [ $first = 1 ]; then echo "Usage: $usage"; first=0; else echo "  or:  $usage"; fi
done
echo "  or:  cycle-timer-hex --help|--version"

# The description and the command list; the exit status becomes a section of its own.
printf '%s\n' "$help" | sed -e '1d' -e 's/^Exit status: */*Exit status*\n/'

# One section a command, its usage line a paragraph of its own. An indented block
# without options after a line ending in a colon is a sample: a command line in it
# gets a prompt (help2man keeps those verbatim), one paragraph for each other line
# keeps its lines apart.
for command in $commands; do
    echo
    echo "*The $command command*"
    "$program" "$command" --help | sed -e '/^Exit status:/,$d' |
        awk 'NR == 1 { print; print ""; next }
             /:$/ && !/^ / { sample = 1; print; next }
             sample && /^  +cycle-timer-hex / { sub(/^  +/, "  $ "); print ""; print; next }
             sample && /^  +[^ -]/ { print ""; print; next }
             { sample = 0; print }'
done
