#!/usr/bin/env bash
# Qt for 64-bit Windows, built from Debian's own qt6-base source package with Debian's MinGW-w64.
#
#   tools/windows/qt-build.sh        prints the folder of the Windows Qt (building it when needed)
#
# Debian has no Qt for Windows, but the source of its qt6-base package (with Debian's patches, security
# fixes included) cross-builds with g++-mingw-w64-x86-64-posix. The script
#   1. fetches the source package of the same version as the installed host Qt (qt6-base-dev, whose moc,
#      rcc and uic the cross-build and the program's build use), through a private apt configuration: its
#      own deb-src list made from the machine's mirrors, its own index and cache folders; the system's
#      sources and indexes stay as they are;
#   2. unpacks it with dpkg-source -x, which applies Debian's patches;
#   3. configures the smallest Qt the program and its tests need (Core, Gui, Widgets, Concurrent, Test;
#      the windows and offscreen platform plug-ins; the bundled zlib, libpng, PCRE2, FreeType and
#      HarfBuzz; no OpenGL, network, SQL, XML, printing or D-Bus) in a fresh build folder;
#   4. builds it and installs it into the cache folder qt-VERSION-HASH, HASH being taken from the
#      configure line and the toolchain, so a changed configuration gets a folder of its own.
# A folder that is present is used as it is. The cache lies in $NUMLARK_QT_CACHE, by default
# ${XDG_CACHE_HOME:-~/.cache}/numlark. Messages go to stderr, the folder alone to stdout. The figures of
# the build (configure time, CPU seconds of the build, installed size) are kept in BUILD-INFO.txt in the
# installed folder and printed when it is built.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${NUMLARK_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/numlark}
jobs=${NUMLARK_JOBS:-$(nproc)}
triplet=x86_64-w64-mingw32
say() { echo "qt-build: $*" >&2; }

# The host Qt: its version is the version fetched, its tools build the Windows Qt.
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
[ -n "$host_version" ] || { say "qt6-base-dev is not installed"; exit 1; }
qt_version=${host_version%%+*}
qt_version=${qt_version#*:}
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake

# Every executable, library and plug-in of Qt carries its C and C++ runtime (libgcc, libstdc++,
# winpthread), as the program's own executables do: no MinGW DLLs to ship beside them.
toolchain="set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $triplet-g++-posix)
set(CMAKE_RC_COMPILER $triplet-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triplet)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
"

# -no-direct2d needs -no-feature-directwrite3 (else the windows plug-in does not link), and Debian's
# tarball lacks the Wintab headers that tablet events need. FreeType draws the text of the offscreen
# plug-in, which the window tests use.
options=(-release -shared -nomake examples -nomake tests
         -no-opengl -no-dbus -no-feature-network -no-feature-sql -no-feature-xml -no-feature-printsupport
         -no-direct2d -no-feature-directwrite3 -no-feature-tabletevent -no-feature-zstd -no-icu
         -no-libjpeg -no-feature-vulkan
         -qt-zlib -qt-libpng -qt-pcre -qt-freetype -qt-harfbuzz)
key=$(printf '%s\n' "${options[@]}" "$toolchain" | sha256sum | cut -c1-12)
prefix=$cache/qt-$host_version-$key
prefix=${prefix//[:~]/_}

built() { [ -f "$prefix/BUILD-INFO.txt" ] && [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; }
if built; then
    echo "$prefix"
    exit 0
fi

# One build at a time per cache: a second run (another checkout's build) waits for the first and then
# uses what it installed, rather than building the same Qt beside it and replacing it under its users.
mkdir -p "$cache"
exec 9>"$cache/.lock"
if ! flock -n 9; then
    say "waiting for another build of Qt for Windows in $cache"
    flock 9
fi
if built; then
    echo "$prefix"
    exit 0
fi
work=$(mktemp -d "$cache/work.XXXXXX")
trap 'rm -rf "$work"' EXIT
say "building Qt $host_version for Windows in $work (installed into $prefix)"

# Private apt: deb-src lines for each mirror and suite of the machine's sources, with their keys.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
{
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        # deb822 stanzas: URIs, Suites, Components, Signed-By.
        awk 'function flush() { if (uris != "") { n = split(uris, u, " "); m = split(suites, s, " ");
                 for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                     printf "deb-src %s %s %s %s\n", key, u[i], s[j], comps }
                 uris = suites = key = ""; comps = "main" }
             BEGIN { comps = "main" }
             /^[[:space:]]*$/ { flush(); next }
             /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
             /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
             /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
             /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); key = "[signed-by=" $0 "]" }
             END { flush() }' /etc/apt/sources.list.d/debian.sources
    fi
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' /etc/apt/sources.list
    fi
} | sort -u >"$apt_dir/sources.list"
[ -s "$apt_dir/sources.list" ] || { say "no Debian mirror in /etc/apt/sources.list(.d)"; exit 1; }
apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -q)
# As root apt downloads as the user _apt, who cannot write the private folders.
[ "$(id -u)" -ne 0 ] || apt_opts+=(-o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update >&2
(cd "$work" && apt-get "${apt_opts[@]}" source --download-only "qt6-base=$host_version" >&2)
dpkg-source -x "$work"/qt6-base_*.dsc "$work/src" >&2
rm -f "$work"/qt6-base_*.tar.* "$work"/qt6-base_*.dsc

printf '%s' "$toolchain" >"$work/mingw-w64.cmake"
mkdir "$work/build"
seconds() { date +%s.%N; }
# The CPU time of this shell's finished children, user + system in seconds (times in this shell, not in
# a subshell of its own).
child_cpu() { awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/);
                             printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$1"; }

t0=$(seconds)
(cd "$work/build" &&
    "$work/src/configure" -prefix "$prefix" "${options[@]}" -xplatform win32-g++ \
        -qt-host-path /usr -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" >"$work/configure.log" 2>&1) ||
    { tail -40 "$work/configure.log" >&2; say "configure failed"; exit 1; }
t1=$(seconds)
times >"$work/times0"
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
    { grep -m20 -B2 -A8 'error' "$work/build.log" >&2 || tail -40 "$work/build.log" >&2; say "build failed"; exit 1; }
times >"$work/times1"
t2=$(seconds)
DESTDIR=$work/stage cmake --install "$work/build" >"$work/install.log" 2>&1 ||
    { tail -20 "$work/install.log" >&2; say "install failed"; exit 1; }

install=$work/stage$prefix
# The libraries and plug-ins without their symbols (the static runtime brings debugging sections along):
# the program folder ships them as they are here.
for f in "$install"/bin/*.dll "$install"/plugins/*/*.dll; do
    $triplet-strip --strip-unneeded "$f"
done
# Qt's own licence texts go with it (the packages carry them).
mkdir -p "$install/licenses"
cp "$work/src/LICENSES/"* "$install/licenses/"
cp "$work/src/debian/copyright" "$install/licenses/debian-copyright"
size_kb=$(du -sk "$install" | cut -f1)
{
    echo "Qt $qt_version from Debian's qt6-base $host_version, cross-built for Windows ($triplet)"
    echo "configure: ${options[*]}"
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "configure seconds: %.0f\n", b - a }'
    awk -v a="$t1" -v b="$t2" -v j="$jobs" 'BEGIN { printf "build seconds: %.0f (%d jobs)\n", b - a, j }'
    awk -v a="$(child_cpu "$work/times0")" -v b="$(child_cpu "$work/times1")" 'BEGIN { printf "build CPU seconds: %.0f\n", b - a }'
    echo "installed size: $((size_kb / 1024)) MB"
} >"$install/BUILD-INFO.txt"
cat "$install/BUILD-INFO.txt" >&2

# Into place in one step: a folder present is always complete.
rm -rf "$prefix"
mv "$install" "$prefix"
echo "$prefix"
