#!/usr/bin/env bash
# Checks the Windows packages under wine64, as a user would use them, in a wine prefix of its own (a
# temporary folder; no display needed, the programs run on Qt's offscreen platform):
#   tools/windows/package-check.sh ZIP SETUP
# - the portable zip, unpacked into a folder with a Japanese name: numlark.exe --version and
#   --smoke-test (its data folder is the unpacked folder), an import with its numlark-cli.exe, whose
#   history file lands beside the programs;
# - the installer: a silent install (/S) puts the programs into %LOCALAPPDATA%\Programs\NumLark, the
#   Start-menu entry "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ" and the uninstall entry under HKEY_CURRENT_USER; the installed program's
#   --smoke-test and an import with the installed numlark-cli; the silent uninstall, through the entry's
#   QuietUninstallString, leaves nothing behind but the user's data: the history file and the lock
#   file of the data folder beside the program, and the settings in the registry.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 ZIP SETUP" >&2; exit 2; }
zip=$(realpath "$1")
setup=$(realpath "$2")
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
# wine passes WINEQT_* on to Windows programs as QT_* (it keeps the Linux side's QT_* from them).
export WINEQT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[ -x "$wine" ] || wine=$(command -v wine64)
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "package-check: $*" >&2; exit 1; }
step_start=$(date +%s)
step() {
    local now
    now=$(date +%s)
    echo "package-check: $* (after $((now - step_start)) s)"
}
# The output of a Windows program, without the carriage returns.
run() { "$wine" "$@" </dev/null | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# A text value of the registry (exported: wine's reg query prints other than ASCII as "?"); empty when
# the key or the value is missing.
reg_value() {
    rm -f "$work/export.reg"
    "$wine" reg export "$1" "$(windows_path "$work/export.reg")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r' |
        sed -n "s/^\"$2\"=\"\(.*\)\"\$/\1/p" | sed 's/\\\\/\\/g; s/\\"/"/g'
}

"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
version=$(basename "$zip" | sed -n 's/^NumLark-\(.*\)-windows-x64\.zip$/\1/p')
[ -n "$version" ] || fail "not a NumLark zip: $zip"

# A small history to import: three draws of Numbers 3, one of them with every payout.
cat >"$work/draws.csv" <<'EOF'
6001,  123,  90000
6002,  456,  120000,  20000,  55000,  10000,  8000
6003,  789,  88000
EOF
import_file=$(windows_path "$work/draws.csv")
history_lines() { [ -f "$1" ] && grep -c . "$1" || echo 0; }

# The program folder FOLDER (a Unix path) works: both programs answer, the main window comes up with its
# data folder there, and an import writes Data3.lkd there.
check_program_folder() {
    local folder=$1 windows_folder out
    windows_folder=$(windows_path "$folder")
    out=$(run "$folder/numlark.exe" --version)
    [ "$out" = "numlark $version" ] || fail "numlark.exe --version printed '$out'"
    out=$(run "$folder/numlark.exe" --smoke-test)
    [ "$out" = "numlark: main window up; data folder ${windows_folder%\\}" ] ||
        fail "numlark.exe --smoke-test printed '$out' (expected the data folder ${windows_folder%\\})"
    run "$folder/numlark-cli.exe" import "$import_file" >/dev/null || fail "numlark-cli.exe import failed"
    [ "$(history_lines "$folder/Data3.lkd")" -eq 3 ] || fail "the import did not write $folder/Data3.lkd"
}

# The portable zip.
portable=$work/ﾎﾟｰﾀﾌﾞﾙ
mkdir -p "$portable"
(cd "$portable" && cmake -E tar xf "$zip")
check_program_folder "$portable/NumLark-$version"
step "portable zip: runs from its folder, history files beside the programs"

# The installer, silently.
run "$setup" /S >/dev/null || fail "the silent install failed"
"$wineserver" -w
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\NumLark'
installed=$(reg_value "$key" InstallLocation)
[ -n "$installed" ] || fail "no uninstall entry $key"
local_appdata=$(run cmd /c echo '%LOCALAPPDATA%')
[ "$installed" = "$local_appdata\\Programs\\NumLark" ] || fail "installed into $installed"
folder=$(unix_path "$installed")
[ -f "$folder/numlark.exe" ] && [ -f "$folder/numlark-cli.exe" ] || fail "no programs in $folder"
[ "$(reg_value "$key" DisplayName)" = "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ" ] || fail "the uninstall entry has another name"
start_menu=$(unix_path "$(run cmd /c echo '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs")
link="$start_menu/ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ.lnk"
[ -f "$link" ] || fail "no Start-menu entry $link"
# The entry starts the installed numlark.exe, whose own icon it shows (the names are UTF-16 in the link).
strings -el "$link" | grep -qF "$installed\\numlark.exe" || fail "the Start-menu entry does not start numlark.exe"
step "installer: installed into $installed with its Start-menu entry and uninstall entry"

check_program_folder "$folder"
step "installed programs: smoke test and import"

# The silent uninstall as Windows runs it; the uninstaller works from a copy of itself, so wait for
# every wine process to end.
quiet=$(reg_value "$key" QuietUninstallString)
[ -n "$quiet" ] || fail "the uninstall entry has no QuietUninstallString"
uninstaller=$(printf '%s' "$quiet" | sed -n 's/^"\([^"]*\)" \/S$/\1/p')
run "$uninstaller" /S >/dev/null || fail "the silent uninstall failed"
"$wineserver" -w
[ ! -e "$link" ] || fail "the Start-menu entry is left"
if run reg query "$key" >/dev/null 2>&1; then fail "the uninstall entry is left"; fi
left=$(cd "$folder" && find . -mindepth 1 | sed 's|^\./||' | sort | tr '\n' ' ')
# The history file of the import and the data folder's lock file, which stays between runs.
[ "$left" = "Data3.lkd NumLark.lock " ] || fail "the uninstall left: $left"
run reg query 'HKCU\SoftWare\Fernhill Works\ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ' >/dev/null 2>&1 || fail "the user's settings went too"
step "uninstaller: left only the data folder's files beside the program and the settings"
echo "package-check: both packages pass"
