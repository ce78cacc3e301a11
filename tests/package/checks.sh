#!/bin/sh
# The checks of tests/package/CMakeLists.txt, one per first argument. Exit status 77 skips a check whose
# tool is not installed.
set -eu

skip_without() {
    command -v "$1" >/dev/null 2>&1 || { echo "$1 is not installed: skipped"; exit 77; }
}

# Fails when a validator prints anything: its hints and warnings count too.
quiet_or_fail() {
    out=$("$@" 2>&1) || { printf '%s\n' "$out"; exit 1; }
    [ -z "$out" ] || { printf '%s\n' "$out"; exit 1; }
}

check=$1
shift
case "$check" in
desktop-entry)
    skip_without desktop-file-validate
    quiet_or_fail desktop-file-validate "$1"
    ;;
metainfo)
    skip_without appstreamcli
    appstreamcli validate --no-net --explain "$1"
    ;;
man-pages)
    # Every page formats without a warning; the page of numlark-cli has a section for each command of
    # its --help and names every option of the tool and of each command.
    skip_without man
    cli=$1
    shift
    for page in "$@"; do
        if ! warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
            [ -n "$warnings" ]; then
            printf '%s: %s\n' "$page" "$warnings"
            exit 1
        fi
    done
    cli_page=
    for page in "$@"; do
        case "$page" in */numlark-cli.1) cli_page=$page ;; esac
    done
    [ -n "$cli_page" ] || { echo "no numlark-cli.1 among $*"; exit 1; }
    commands=$("$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
    [ -n "$commands" ] || { echo "no commands found in numlark-cli --help"; exit 1; }
    missing=
    for command in $commands; do
        grep -qx "\.SS $command" "$cli_page" || missing="$missing section:$command"
        for option in $( ("$cli" --help; "$cli" "$command" --help) | grep -o -- '--[a-z][a-z-]*' | sort -u); do
            # In the page a hyphen of an option is written \-.
            escaped=$(printf '%s' "$option" | sed 's/-/\\-/g')
            grep -qF -- "$escaped" "$cli_page" || missing="$missing $command:$option"
        done
    done
    [ -z "$missing" ] || { echo "numlark-cli.1 lacks:$missing"; exit 1; }
    ;;
version)
    # version EXPECTED PROGRAM...: printed without any display.
    expected=$1
    shift
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" --version | tr -d '\r')
    [ "$out" = "$expected" ] || { echo "expected '$expected', got '$out'"; exit 1; }
    ;;
help)
    # help PROGRAM...: the usage, without any display, and the program does not start.
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$@" --help | tr -d '\r')
    case "$out" in "usage: numlark "*) ;; *) echo "no usage: '$out'"; exit 1 ;; esac
    for option in --version --smoke-test; do
        printf '%s\n' "$out" | grep -qF -- "$option" || { echo "the usage lacks $option"; exit 1; }
    done
    ;;
smoke-run)
    # smoke-run FOLDER PROGRAM: the program comes up and names its data folder, FOLDER (the folder of
    # the executable, which the build can write). Settings and per-user data of a scratch home, so the
    # run leaves the user's files alone.
    folder=$(realpath "$1")
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    out=$(env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
              XDG_RUNTIME_DIR="$home" timeout 60 "$2" --smoke-test)
    expected="numlark: main window up; data folder $folder"
    [ "$out" = "$expected" ] || { echo "expected '$expected', got '$out'"; exit 1; }
    # The run closed the main window the normal way, which stores its settings.
    [ -s "$home/config/Fernhill Works/ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ.conf" ] || { echo "no settings were stored"; exit 1; }
    ;;
smoke-run-windows)
    # smoke-run-windows FOLDER RUNNER PROGRAM: the same for the Windows program under wine (RUNNER is
    # tests/windows/wine-run.sh), in the wine prefix of the test run: the settings go to its registry.
    folder=$1 runner=$2 program=$3
    out=$(QT_QPA_PLATFORM=offscreen timeout 120 "$runner" "$program" --smoke-test | tr -d '\r')
    expected="numlark: main window up; data folder $folder"
    [ "$out" = "$expected" ] || { echo "expected '$expected', got '$out'"; exit 1; }
    "$runner" reg query 'HKCU\SoftWare\Fernhill Works\ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ\MainForm' >/dev/null ||
        { echo "no settings were stored"; exit 1; }
    ;;
install-tree)
    # The install rules put every file where the desktop looks for it: the metainfo names an installed
    # desktop entry, whose program and icon are installed, and every program has its man page.
    skip_without appstreamcli
    cmake=$1 build=$2
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    "$cmake" --install "$build" --prefix "$root/usr" >/dev/null
    appstreamcli validate-tree --no-net "$root"
    missing=
    for entry in "$root"/usr/share/applications/*.desktop; do
        program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
        icon=$(sed -n 's/^Icon=//p' "$entry")
        [ -x "$root/usr/bin/$program" ] || missing="$missing bin/$program"
        for size in 16 32 48 64 128 256; do
            png=share/icons/hicolor/${size}x$size/apps/$icon.png
            [ -s "$root/usr/$png" ] || missing="$missing $png"
        done
    done
    for program in "$root"/usr/bin/*; do
        page=share/man/man1/$(basename "$program").1.gz
        [ -s "$root/usr/$page" ] || missing="$missing $page"
    done
    [ -z "$missing" ] || { echo "not installed:$missing"; exit 1; }
    ;;
*)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac
