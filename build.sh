#!/usr/bin/env bash
# Builds NumLark on Debian 12 and runs the program, or runs every test.
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build and run every test: the Linux suites (offscreen, no
#                     display needed), the same suites built with AddressSanitizer and
#                     UndefinedBehaviorSanitizer, a smoke run of what run builds, the Windows build with
#                     its suites under wine64, and the Windows packages checked under wine64
# The steps of test, each on its own:
#   ./build.sh test-linux     the Linux suites, then again with the sanitizers
#   ./build.sh smoke  build what run builds, start it offscreen for a moment: exits 0 once the program's
#                     main window has come up
#   ./build.sh test-windows   cross-build the whole program for Windows with MinGW-w64 (Qt for Windows
#                     built once from Debian's qt6-base source, tools/windows/qt-build.sh), run every
#                     test suite under wine64, window tests on the offscreen platform, beside the core's
#                     suites on Linux, and compare the files numlark-cli writes on both
#   ./build.sh windows-package   the same Windows build, made into the portable zip and the per-user
#                     installer in build-windows/packages/ (tools/windows/package.sh), both checked
#                     under wine64: silent install, a run of each program, silent uninstall
#                     (tools/windows/package-check.sh)
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools
          libgtest-dev libgmock-dev libbenchmark-dev fonts-ipafont fonts-noto-cjk qt6-translations-l10n)
# dpkg-dev and file for cpack's shared-library check when a package is made from a build.
packages+=(dpkg-dev file)
is_step() { # is_step STEP: the mode is STEP or the whole test, which runs every step
    [ "$mode" = "$1" ] || [ "$mode" = test ]
}
if is_step test-linux; then
    # clang with its sanitizer and libFuzzer runtime builds the fuzz targets.
    packages+=(clang-14 libclang-rt-14-dev)
    # The validators of the desktop entry, the metainfo and the man pages.
    packages+=(desktop-file-utils appstream man-db)
fi
if is_step test-windows || is_step windows-package; then
    # The cross compiler, the 64-bit wine loader and GoogleTest's sources; for the Qt for Windows, the
    # tools that fetch and unpack its Debian source and Ninja, which builds it (the host Qt above gives
    # its moc, rcc and uic and paints the icon).
    packages+=(googletest g++-mingw-w64-x86-64-posix wine64 dpkg-dev xz-utils ninja-build)
fi
if is_step windows-package; then
    # The maker of the installer.
    packages+=(nsis)
fi

. tools/install-missing.sh
install_missing "${packages[@]}"

jobs=$(nproc)

# The whole program for Windows in build-windows/, with the Qt for Windows made from Debian's source
# (built once into a cache folder, see the script), through Qt's toolchain file, which loads the
# project's own.
build_windows() {
    local qt_windows qt_toolchain
    qt_windows=$(tools/windows/qt-build.sh)
    qt_toolchain=$qt_windows/lib/cmake/Qt6/qt.toolchain.cmake
    # A build folder made for another toolchain (an earlier build of the core alone) starts anew.
    if [ -f build-windows/CMakeCache.txt ] &&
       ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$qt_toolchain" build-windows/CMakeCache.txt; then
        rm -rf build-windows
    fi
    cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" \
          -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
    cmake --build build-windows -j "$jobs"
}

build_run() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMLARK_BUILD_TESTS=OFF -DNUMLARK_BUILD_BENCH=OFF
    cmake --build build -j "$jobs" --target numlark numlark-cli
}

smoke() {
    build_run
    # The settings and per-user files of a scratch folder, so the run leaves the user's own alone.
    local scratch
    scratch=$(mktemp -d)
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
        XDG_RUNTIME_DIR="$scratch" timeout 60 ./build/bin/numlark --smoke-test || { rm -rf "$scratch"; return 1; }
    rm -rf "$scratch"
}

test_linux() {
    local fuzz=OFF
    command -v clang++-14 >/dev/null && fuzz=ON
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMLARK_BUILD_FUZZ=$fuzz
    cmake --build build-test -j "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$jobs"
    # The same suites once more, built with AddressSanitizer and UndefinedBehaviorSanitizer: a use of
    # freed memory, an overflow, a leak or undefined behaviour fails the test that caused it. Without the
    # benchmarks and fuzz targets (these have their own sanitizers), at -O1 to keep the build short.
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DNUMLARK_SANITIZE=ON \
          -DNUMLARK_BUILD_BENCH=OFF -DNUMLARK_BUILD_FUZZ=OFF
    cmake --build build-asan -j "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j "$jobs"
}

# Each Windows step in a subshell of its own: its locale, its wine prefix and the trap that ends it.
test_windows() (
    # wine reads the arguments and file names in the locale's encoding.
    export LC_ALL=C.UTF-8
    # The same core natively, for the same tests on Linux and the comparison of the files written.
    cmake -S . -B build-linux-core -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMLARK_CORE_ONLY=ON \
          -DNUMLARK_GTEST_SOURCE_DIR=/usr/src/googletest
    cmake --build build-linux-core -j "$jobs"
    ctest --test-dir build-linux-core --output-on-failure -j "$jobs"
    build_windows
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
)

windows_package() (
    export LC_ALL=C.UTF-8
    build_windows
    tools/windows/package.sh build-windows build-windows/packages
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
    tools/windows/package-check.sh "build-windows/packages/NumLark-$version-windows-x64.zip" \
                                   "build-windows/packages/NumLark-$version-setup.exe"
)

case "$mode" in
run)
    build_run
    exec ./build/bin/numlark
    ;;
test)
    # Every step, each timed; the first that fails stops the run.
    for step in test_linux smoke test_windows windows_package; do
        start=$SECONDS
        "$step"
        echo "== $step: passed in $((SECONDS - start)) s"
    done
    ;;
test-linux) test_linux ;;
smoke) smoke ;;
test-windows) test_windows ;;
windows-package) windows_package ;;
*)
    echo "usage: $0 run|test|test-linux|smoke|test-windows|windows-package" >&2
    exit 2
    ;;
esac
