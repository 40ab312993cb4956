#!/bin/sh
# Writes the EXAMPLES section of cycle-timer-hex's manual page, a help2man include, by
# running the example session with the program itself, so every output shown is what
# the program prints.
# Usage: examples-for-man.sh PROGRAM OUTPUT
set -eu
program=$1
case $2 in
/*) out=$2 ;;
*) out=$PWD/$2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export LC_ALL=C.UTF-8

# A shell prompt with the command, then what it prints; a failure stops the page.
run() {
    printf '$ cycle-timer-hex %s\n' "$*" >>session
    "$program" "$@" >>session 2>&1
}
# The session so far as verbatim roff text, indented.
verbatim() {
    printf '.PP\n.nf\n.RS\n'
    sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^[.']/\\\\\\&&/" session
    printf '.RE\n.fi\n'
    rm session
}

{
    echo '[EXAMPLES]'
    echo 'Print the lines for a cycle of one day with a correction of \-5, save them as the'
    echo 'configurator does, and read the values back:'
    run lines --days 1 --correction -5
    run lines --days 1 --correction -5 --output Config_EEPROM_rori.txt
    run decode Config_EEPROM_rori.txt
    verbatim
    echo '.PP'
    echo 'Put a cycle of 12 hours 30 minutes into a firmware file, in place:'
    printf ':00000001FF\r\n' >firmware.hex
    run patch firmware.hex --hours 12 --minutes 30
    echo '$ cat firmware.hex' >>session
    tr -d '\r' <firmware.hex >>session
    verbatim
    echo '.PP'
    echo "A value the configurator's field would not take is refused:"
    status=0
    run lines --correction 1000 || status=$?
    printf '$ echo $?\n%s\n' "$status" >>session
    verbatim
} >"$out"
