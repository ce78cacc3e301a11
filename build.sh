#!/usr/bin/env bash
# Builds NumLark on Debian 12 and runs the program, runs every test, or checks that the program starts.
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run all tests (offscreen, no display needed), then
#                     build and run them again with AddressSanitizer and UndefinedBehaviorSanitizer
#   ./build.sh smoke  install what is missing, build what run builds, start it offscreen for a moment:
#                     exits 0 once the program's main window has come up
#   ./build.sh test-windows   cross-build the core (no Qt) for Windows with MinGW-w64, run its tests and
#                     numlark-cli under wine64, and compare the files it writes with the Linux build's
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
          libgtest-dev libgmock-dev libbenchmark-dev fonts-ipafont fonts-noto-cjk qt6-translations-l10n)
# dpkg-dev and file for cpack's shared-library check when a package is made from a build.
packages+=(dpkg-dev file)
if [ "$mode" = test ]; then
    # clang with its sanitizer and libFuzzer runtime builds the fuzz targets.
    packages+=(clang-14 libclang-rt-14-dev)
    # The validators of the desktop entry, the metainfo and the man pages.
    packages+=(desktop-file-utils appstream man-db)
fi
if [ "$mode" = test-windows ]; then
    # No Qt: the cross compiler, the 64-bit wine loader and GoogleTest's sources.
    packages=(cmake g++ make googletest g++-mingw-w64-x86-64-posix wine64)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
case "$mode" in
run | smoke)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMLARK_BUILD_TESTS=OFF -DNUMLARK_BUILD_BENCH=OFF
    cmake --build build -j "$jobs" --target numlark numlark-cli
    [ "$mode" = run ] && exec ./build/bin/numlark
    # The settings and per-user files of a scratch folder, so the run leaves the user's own alone.
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
        XDG_RUNTIME_DIR="$scratch" timeout 60 ./build/bin/numlark --smoke-test
    ;;
test)
    fuzz=OFF
    command -v clang++-14 >/dev/null && fuzz=ON
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMLARK_BUILD_FUZZ=$fuzz
    cmake --build build-test -j "$jobs"
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build-test --output-on-failure -j "$jobs"
    # The same suites once more, built with AddressSanitizer and UndefinedBehaviorSanitizer: a use of
    # freed memory, an overflow, a leak or undefined behaviour fails the test that caused it. Without the
    # benchmarks and fuzz targets (these have their own sanitizers), at -O1 to keep the build short.
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DNUMLARK_SANITIZE=ON \
          -DNUMLARK_BUILD_BENCH=OFF -DNUMLARK_BUILD_FUZZ=OFF
    cmake --build build-asan -j "$jobs"
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
test-windows)
    # wine reads the arguments and file names in the locale's encoding.
    export LC_ALL=C.UTF-8
    # The same core natively, for the same tests on Linux and the comparison of the files written.
    cmake -S . -B build-linux-core -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMLARK_CORE_ONLY=ON \
          -DNUMLARK_GTEST_SOURCE_DIR=/usr/src/googletest
    cmake --build build-linux-core -j "$jobs"
    ctest --test-dir build-linux-core --output-on-failure -j "$jobs"
    cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
    cmake --build build-windows -j "$jobs"
    # A fresh wine prefix in a temporary folder, no display, no downloads of Mono or Gecko.
    wine_dir=$(mktemp -d)
    export WINEPREFIX="$wine_dir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY WAYLAND_DISPLAY
    wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver
    trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$wine_dir"' EXIT
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
    "$wineserver" -p # stays up between the test programs, so each starts quickly
    # wine's own background processes start with the first program and keep its standard output open;
    # started here, they hold no pipe of ctest's.
    "$wine" wineboot </dev/null >/dev/null 2>&1
    # Under load wine now and then fails to start a process at all (no output, gone within milliseconds):
    # a failed test gets up to two more tries. A real failure fails all three.
    ctest --test-dir build-windows --output-on-failure -j "$jobs" --repeat until-pass:3
    tests/windows/same_files.sh build-linux-core/bin/numlark-cli "$wine" build-windows/bin/numlark-cli.exe
    ;;
*)
    echo "usage: $0 run|test|smoke|test-windows" >&2
    exit 2
    ;;
esac
