#!/usr/bin/env bash
# The Windows packages of a Windows build (./build.sh windows-package runs it):
#   tools/windows/package.sh BUILD_DIR OUT_DIR
# writes into OUT_DIR
#   NumLark-VERSION-windows-x64.zip     the portable program folder NumLark-VERSION\ (unpack anywhere that
#                                       can be written: the history files go beside numlark.exe)
#   NumLark-VERSION-setup.exe           the per-user installer (packaging/windows/numlark.nsi)
# Both hold the install tree of the build (cmake --install, stripped): the two programs with the icon,
# Qt's DLLs and plug-ins, Qt's Japanese translation, the IPA fonts and the licence texts.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "package: $build is not a configured build" >&2; exit 1; }
name=NumLark-$version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stage=$work/$name
cmake --install "$build" --prefix "$stage" --strip >/dev/null
[ -f "$stage/numlark.exe" ] && [ -f "$stage/numlark-cli.exe" ] ||
    { echo "package: the build has no numlark.exe and numlark-cli.exe" >&2; exit 1; }

# The portable zip: one folder, as Explorer's "extract all" unpacks it.
zip=$out/$name-windows-x64.zip
rm -f "$zip"
(cd "$work" && cmake -E tar cf "$zip" --format=zip "$name")

# The installer: every file of the stage by name, so the uninstaller removes those and no others.
lists=$work/nsis
mkdir -p "$lists"
to_windows() { printf '%s' "${1//\//\\}"; }
{
    (cd "$stage" && find . -type d | sort) | while read -r dir; do
        rel=${dir#.}
        rel=${rel#/}
        echo "SetOutPath \"\$INSTDIR${rel:+\\$(to_windows "$rel")}\""
        (cd "$stage/$dir" && find . -maxdepth 1 -type f | sort) | while read -r file; do
            echo "File \"$stage/${rel:+$rel/}${file#./}\""
        done
    done
    echo "SetOutPath \"\$INSTDIR\""
} >"$lists/install-files.nsh"
{
    (cd "$stage" && find . -type f | sort) | while read -r file; do
        echo "Delete \"\$INSTDIR\\$(to_windows "${file#./}")\""
    done
    # The folders deepest first; RMDir leaves a folder that is not empty.
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
        echo "RMDir \"\$INSTDIR\\$(to_windows "${dir#./}")\""
    done
} >"$lists/uninstall-files.nsh"
setup=$out/$name-setup.exe
size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$lists" -DOUTFILE="$setup" \
         -DSIZE_KB="$size_kb" "$source_dir/packaging/windows/numlark.nsi" >&2

ls -l "$zip" "$setup" >&2
