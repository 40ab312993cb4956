# Bounded waits for the scripts and the shell-driven tests. A wait on the system (a
# window appearing, a program ending, a display starting) names what it needs on a
# loaded 2-core machine; CYCLE_TIMER_TEST_TIME_SCALE (a whole number, as the C++
# tests read it) stretches it where everything runs slower, under Memcheck say.
# Sourced; a `bash -c` script started on a display of its own (on-own-display) sources
# this file itself.

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails
# when it has not within SECONDS.
wait_until() {
    local limit=$(($1 * ${CYCLE_TIMER_TEST_TIME_SCALE:-1}))
    shift
    local end=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# wait_for_exit PID SECONDS: waits for the shell's child PID to end and returns its
# exit status; when it has not ended within SECONDS, kills it, says so and returns 124.
wait_for_exit() {
    local pid=$1
    if ! wait_until "$2" process_gone "$pid"; then
        echo "process $pid did not end within $2 s (time scale ${CYCLE_TIMER_TEST_TIME_SCALE:-1}); killed" >&2
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        return 124
    fi
    local status=0
    wait "$pid" || status=$?
    return "$status"
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }
