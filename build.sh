#!/usr/bin/env bash
# Builds NumLark on Debian 12 and runs the program, runs every test, or checks that the program starts.
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run all tests (offscreen, no display needed)
#   ./build.sh smoke  install what is missing, build what run builds, start it offscreen for a moment:
#                     exits 0 once the program's main window has come up
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-tools-dev
          qt6-tools-dev-tools libqt6opengl6-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-ipafont fonts-noto-cjk qt6-translations-l10n)
# The OpenGL libraries that Qt's CMake packages look for; dpkg-dev and file for cpack's shared-library
# check when a package is made from a build.
packages+=(libglx-dev libopengl-dev dpkg-dev file)
if [ "$mode" = test ]; then
    # clang with its sanitizer and libFuzzer runtime builds the fuzz targets.
    packages+=(clang-14 libclang-rt-14-dev)
    # The validators of the desktop entry, the metainfo and the man pages.
    packages+=(desktop-file-utils appstream man-db)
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
    ;;
*)
    echo "usage: $0 run|test|smoke" >&2
    exit 2
    ;;
esac
