# Sourced by the callgrind-*.sh scripts.
# instructions FUNCTION PROGRAM [ARGS...]: the instructions PROGRAM executes inside
# FUNCTION (an unmangled name) and everything it calls, counted by callgrind.
instructions() {
    local function=$1
    shift
    local out
    out=$(mktemp -d)
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$function" \
        --callgrind-out-file="$out/callgrind.out" "$@" >/dev/null 2>"$out/log" ||
        { cat "$out/log" >&2; rm -rf "$out"; return 1; }
    awk '/^(summary|totals):/ { print $2; exit }' "$out/callgrind.out"
    rm -rf "$out"
}
