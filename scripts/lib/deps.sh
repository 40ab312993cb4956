# Installs the Debian packages a script needs when any is missing. Sourced by the
# scripts: scripts/run asks for the run list only (`ensure_packages`), the scripts
# that build the tests (test, fuzz, screenshot) for both lists (`ensure_packages test`).

# Building and starting the program.
CYCLE_TIMER_RUN_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libpng-dev
    fonts-liberation xvfb xauth
)

# Building and running the tests, benchmarks and fuzz targets, on top of the run list.
CYCLE_TIMER_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    x11-utils desktop-file-utils
    srecord hyperfine time valgrind
    clang libclang-rt-14-dev
)

ensure_packages() {
    local wanted=("${CYCLE_TIMER_RUN_PACKAGES[@]}")
    [ "${1:-}" = test ] && wanted+=("${CYCLE_TIMER_TEST_PACKAGES[@]}")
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
