# shellcheck shell=bash
# What the Windows benchmark scripts share: a release build of the Windows programs
# in their own folder (default build-windows-release), and running a Windows program
# under Wine on a virtual X server of its own, with the build folder's Wine prefix.
# Sourced by bench/windows-*.sh from the source root.

# windows_bench_build DIR TARGET...: configures DIR for Windows (release, -O2, the
# window, no tests, the benchmark programs) and builds the targets that the build has.
windows_bench_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DCYCLE_TIMER_GUI=ON \
        -DCYCLE_TIMER_TESTS=OFF -DCYCLE_TIMER_BENCH=ON >/dev/null
    local known target targets=()
    known=$(cmake --build "$dir" --target help | sed -n 's/^\.\.\. //p')
    for target in "$@"; do
        grep -q -x -F "$target" <<<"$known" && targets+=("$target")
    done
    cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}" >/dev/null
}

# The configurator's window program in DIR, or a message and failure when the build
# has none.
windows_bench_window_program() {
    local program=$1/scheme/cycle-timer.exe
    if [ ! -f "$program" ]; then
        echo "no $program: this build has no Windows window program" >&2
        return 1
    fi
    echo "$program"
}

# A path as Windows programs under Wine see it (Wine shows the Linux root as Z:).
windows_path() {
    local path
    path=$(realpath "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# windows_bench_run DIR PROGRAM [ARGUMENT...]: runs a Windows program on Xvfb.
windows_bench_run() {
    local dir=$1
    shift
    xvfb-run -a -s "-screen 0 1024x768x24" cmake/wine-run.sh "$dir/wine-prefix" "$@"
}
