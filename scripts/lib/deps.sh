# Installs the Debian packages a script needs when any is missing. Sourced by the
# scripts: `ensure_packages` gives the run list (scripts/run), `ensure_packages test`
# the run and test lists (scripts/test, fuzz, screenshot); further arguments are
# packages a script needs besides (scripts/package).

# Building and starting the program.
CYCLE_TIMER_RUN_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libpng-dev
    libfontconfig-dev
    fonts-liberation xvfb xauth
)

# Building and running the tests, benchmarks and fuzz targets, on top of the run list.
CYCLE_TIMER_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    x11-utils desktop-file-utils
    dbus-daemon at-spi2-core python3-pyatspi
    srecord hyperfine time valgrind
    # The C library's own texts in other languages (a failed save's reason).
    libc-l10n
    clang libclang-rt-14-dev
    # The Windows build, tested under Wine (googletest: its sources, built for Windows).
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 googletest
    # The WebAssembly build, tested with node (emscripten brings nodejs and acorn).
    emscripten
    # The browser of the web pass (the page, its GUI tests, smoke tests and benchmarks).
    chromium
)

# Building the Debian package (scripts/package): the manual pages' tools and
# dpkg-shlibdeps, which computes the package's dependencies.
CYCLE_TIMER_PACKAGE_BUILD_PACKAGES=(help2man scdoc dpkg-dev)
# Only for checking the package (the package pass of scripts/test).
CYCLE_TIMER_PACKAGE_TEST_PACKAGES=(lintian appstream bash-completion man-db fakeroot)

# Building the Windows zip and installer (scripts/package --windows): the cross
# compiler and NSIS, which builds Windows installers.
CYCLE_TIMER_WINDOWS_PACKAGE_BUILD_PACKAGES=(
    cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis
)
# Checking them (scripts/test): Wine runs the installer, the programs and the
# uninstaller on a virtual X server; unzip lists the zip.
CYCLE_TIMER_WINDOWS_PACKAGE_TEST_PACKAGES=(wine64 xvfb xauth x11-utils unzip)

ensure_packages() {
    local wanted=("${CYCLE_TIMER_RUN_PACKAGES[@]}")
    if [ "${1:-}" = test ]; then
        wanted+=("${CYCLE_TIMER_TEST_PACKAGES[@]}")
        shift
    fi
    wanted+=("$@")
    local missing=()
    local package
    for package in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
