#!/usr/bin/env bash
# Screenshots of every window of NumLark as a user sees it: the real program on a real X screen (Xvfb)
# with a window manager (openbox), on a scratch history of both games, driven through its own buttons,
# menus and keys with xdotool. A developer's tool for looking at the windows; CI does not run it.
#
#   tools/screenshots.sh [--size WxH] [--scale S] [--wine] [--out DIR] [--no-build] [--keep]
#
#   --size WxH   the screen (default 1600x1000; 1366x768 is a small laptop's)
#   --scale S    QT_SCALE_FACTOR of the program (default 1; 1.5 and 2 are the usual others)
#   --wine       the Windows build's numlark.exe under wine64 instead of the Linux program
#   --out DIR    where the pictures go (default build-shots/linux-WIDTH-sSCALE or wine-WIDTH-sSCALE)
#   --no-build   use the program as it was built; otherwise the build folder is brought up to date first
#                (build/ for Linux, build-windows/ for wine, each configured as ./build.sh configures it
#                when it is not there yet; $NUMLARK_JOBS jobs, default all processors)
#   --keep       keep the scratch folder (home, settings, data folder, wine prefix) and print its place
#
# What it does: copies the program into a scratch folder, whose data folder (beside the program) gets a
# generated history of 4000 draws of each game, all with Straight payouts (the other payouts estimated;
# a few unknown), imported with the program's own numlark-cli, and a few tickets in the purchase
# journal; the settings start empty (a scratch HOME, or a scratch wine prefix with its own registry).
# Then it opens, in turn: the main window, ﾃﾞｰﾀ入力 with its import dialog, ﾃﾞｰﾀ分析 with a chart of a
# count and of two kinds read against chance, 結果予想 with a prediction made, the question of
# この予想を記録 and 購入記録 with the recorded tickets, 予想の検証 with an evaluation run, each page of
# the settings dialog, and the help (contents and a topic).
#
# In DIR, for each step NN-NAME-sSCALE.png (the whole screen, import -window root) and
# NN-NAME-sSCALE-window.png (the frame of the window the step is about, at full size), and windows.txt:
# for every step every visible window with its frame (title, size, place), marked OFF SCREEN when a part
# of the frame lies outside the screen, and MISSING when the step's window did not come up.
# Exit status: 0 when every window came up within the screen, 1 otherwise, 2 for a usage error.
#
# Needs Debian's xvfb, openbox, xdotool, x11-utils, imagemagick and python3, for --wine also wine64;
# installed when missing (via sudo unless root), as build.sh installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

size=1600x1000 scale=1 wine=0 out="" build=1 keep=0
while [ $# -gt 0 ]; do
    case "$1" in
    --size) size=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --wine) wine=1; shift ;;
    --out) out=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    --keep) keep=1; shift ;;
    -h | --help) sed -n '2,32p' "$0"; exit 0 ;;
    *) echo "screenshots: unknown option $1 (--help lists them)" >&2; exit 2 ;;
    esac
done
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "screenshots: --size wants WIDTHxHEIGHT" >&2; exit 2; }
[[ $scale =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "screenshots: --scale wants a number" >&2; exit 2; }
screen_w=${size%x*} screen_h=${size#*x}
platform=linux
[ $wine -eq 1 ] && platform=wine
[ -n "$out" ] || out=build-shots/$platform-$screen_w-s$scale
mkdir -p "$out"
out=$(cd "$out" && pwd)
jobs=${NUMLARK_JOBS:-$(nproc)}
say() { echo "screenshots: $*" >&2; }

# ---- What it needs ----
packages=(xvfb openbox xdotool x11-utils imagemagick python3)
[ $wine -eq 1 ] && packages+=(wine64)
. "$repo/tools/install-missing.sh"
install_missing "${packages[@]}"

# ---- The program ----
if [ $wine -eq 0 ]; then
    bin="build/bin"
    if [ $build -eq 1 ]; then
        [ -f build/CMakeCache.txt ] ||
            cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMLARK_BUILD_TESTS=OFF -DNUMLARK_BUILD_BENCH=OFF
        cmake --build build -j "$jobs" --target numlark numlark-cli
    fi
    [ -x $bin/numlark ] || { say "no $bin/numlark (run without --no-build)"; exit 1; }
else
    bin="build-windows/bin"
    if [ $build -eq 1 ]; then
        if [ ! -f build-windows/CMakeCache.txt ]; then
            # The Windows Qt of the shared cache (qt-build.sh waits for a build another process runs).
            qt_windows=$(tools/windows/qt-build.sh)
            # As ./build.sh test-windows configures it.
            cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                  -DCMAKE_TOOLCHAIN_FILE="$qt_windows/lib/cmake/Qt6/qt.toolchain.cmake" \
                  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
        fi
        # With the Qt DLLs, plug-ins, translation and fonts that make the folder a program folder.
        cmake --build build-windows -j "$jobs" --target numlark numlark-cli numlark_windows_folder
    fi
    [ -f $bin/numlark.exe ] && [ -f $bin/Qt6Widgets.dll ] ||
        { say "no $bin/numlark.exe with its Qt DLLs (run ./build.sh test-windows, or without --no-build)"; exit 1; }
fi

# ---- The scratch folder: home, settings, program folder with its data ----
scratch=$(mktemp -d "${TMPDIR:-/tmp}/numlark-shots.XXXXXX")
prog=$scratch/prog
mkdir -p "$scratch/home/.config" "$scratch/home/.local/share" "$scratch/home/.cache" "$scratch/run" "$prog"
chmod 700 "$scratch/run"
if [ $wine -eq 0 ]; then
    cp $bin/numlark $bin/numlark-cli "$prog/"
else
    # The program folder as it runs (DLLs, plug-ins, translations, fonts), without the test programs.
    tar -C $bin --exclude='test_*' --exclude='bench_*' --exclude='fuzz_*' --exclude='*.lkd*' \
        --exclude='Tickets.csv*' --exclude='NumLark.lock' -cf - . | tar -C "$prog" -xf -
fi

xvfb_pid="" wm_pid="" app_pid=""
cleanup() {
    set +e
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ $wine -eq 1 ] && [ -n "${WINEPREFIX:-}" ] && /usr/lib/wine/wineserver -k 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    if [ $keep -eq 1 ]; then say "scratch folder kept: $scratch"; else rm -rf "$scratch"; fi
}
trap cleanup EXIT

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
export XDG_CACHE_HOME=$scratch/home/.cache XDG_RUNTIME_DIR=$scratch/run LC_ALL=C.UTF-8 LANG=C.UTF-8
unset WAYLAND_DISPLAY SESSION_MANAGER
for v in $(env | sed -n 's/^\(QT_[A-Z_]*\)=.*/\1/p'); do unset "$v"; done

# The screen, before wine's first start (wineboot wants a display).
# A display that is free; another screen starting at the same moment may take it first: then the next.
for n in $(seq 200 400); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=:$n
    for _ in $(seq 50); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 && break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done
[ -n "$xvfb_pid" ] || { say "Xvfb did not start"; cat "$scratch/xvfb.log" >&2; exit 1; }
openbox >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
sleep 0.5

if [ $wine -eq 1 ]; then
    export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wine64=/usr/lib/wine/wine64
    "$wine64" wineboot --init >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
    cli() { "$wine64" "$prog/numlark-cli.exe" --data-dir "Z:$prog" "$@" </dev/null; }
else
    cli() { "$prog/numlark-cli" --data-dir "$prog" "$@" </dev/null; }
fi

# The history: draws 1-4000 of each game, the winning numbers and Straight payouts from a fixed seed,
# every 97th (Numbers 3) and 89th (Numbers 4) Straight unknown.
awk 'BEGIN { srand(20261221)
    for (d = 1; d <= 4000; d++)
        printf "%d,%03d,%d\n", d, int(rand() * 1000), d % 97 == 0 ? -1 : 80000 + int(rand() * 40) * 500
    for (d = 1; d <= 4000; d++)
        printf "%d,%04d,%d\n", d, int(rand() * 10000), d % 89 == 0 ? -1 : 800000 + int(rand() * 60) * 5000
}' >"$scratch/history.csv"
if [ $wine -eq 1 ]; then cli import "Z:$scratch/history.csv" >/dev/null; else cli import "$scratch/history.csv" >/dev/null; fi
# Tickets: misses, a hit (the number drawn in 3990), a pending one.
hit=$(awk '$1 == 3990 { printf "%03d", $2 }' "$prog/Data3.lkd")
cli tickets add --draw 3990 --game 3 --type straight --number "$hit" --units 1 >/dev/null
cli tickets add --draw 3990 --game 3 --type straight --number 123 --units 1 >/dev/null
cli tickets add --draw 3995 --game 3 --type box --number 456 --units 2 >/dev/null
cli tickets add --draw 3998 --game 4 --type set --number 1234 --units 1 >/dev/null
cli tickets add --draw 4000 --game 3 --type mini --number 45 --units 3 >/dev/null
cli tickets add --draw 4001 --game 4 --type straight --number 9876 --units 1 >/dev/null

# ---- Looking and driving ----
windows_txt=$out/windows.txt
: >"$windows_txt"
problems=0
slow=1
[ $wine -eq 1 ] && slow=2

# The id of the visible window whose title matches the regular expression, waiting up to $2 seconds.
find_window() {
    local id
    for _ in $(seq $((${2:-15} * 5))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}

# Makes the window (found by its title, minimised or not) the active one.
activate() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] || id=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] || return 1
    xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowactivate "$id" >/dev/null 2>&1 || true
    sleep "0.$((3 * slow))"
    echo "$id"
}

keys() { xdotool key --clearmodifiers "$@"; sleep 0.4; }

# Waits until the screen stops changing (a blinking text cursor aside), at most $1 seconds.
settle() {
    local limit=$((${1:-10} * slow)) previous="$scratch/settle-a.png" current="$scratch/settle-b.png" diff
    sleep 0.5
    import -window root "$previous" 2>/dev/null
    for _ in $(seq $((limit * 2))); do
        sleep 0.5
        import -window root "$current" 2>/dev/null
        diff=$(compare -metric AE -fuzz 3% "$previous" "$current" null: 2>&1 || true)
        diff=${diff%%.*}
        [ "${diff:-0}" -lt 150 ] 2>/dev/null && return 0
        mv "$current" "$previous"
    done
}

# The frame of a window: "x y width height" with the window manager's border and title.
frame_of() {
    local info x y w h ext
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    set -- ${ext:-0 0 0 0}
    echo "$((x - $1)) $((y - $3)) $((w + $1 + $2)) $((h + $3 + $4))"
}

# Step NN, NAME: the screen, the window of title $3 (a regular expression) cut out, the list of windows.
shot() {
    local step=$1 name=$2 title=$3 file target="" fx fy fw fh mark id
    settle "${4:-10}"
    file=$out/$step-$name-s$scale
    import -window root "$file.png" 2>/dev/null
    echo "== $step-$name" >>"$windows_txt"
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        read -r fx fy fw fh < <(frame_of "$id") || continue
        [ "$fw" -gt 40 ] && [ "$fh" -gt 30 ] || continue
        mark=""
        if [ "$fx" -lt 0 ] || [ "$fy" -lt 0 ] || [ $((fx + fw)) -gt "$screen_w" ] || [ $((fy + fh)) -gt "$screen_h" ]; then
            mark="  OFF SCREEN"
        fi
        local t
        t=$(xdotool getwindowname "$id" 2>/dev/null || true)
        printf '%s: %dx%d at %d,%d with frame%s\n' "$t" "$fw" "$fh" "$fx" "$fy" "$mark" >>"$windows_txt"
        if [[ $t =~ $title ]] && [ -z "$target" ]; then
            target=$id
            if [ -n "$mark" ]; then problems=1; say "$step-$name: $t is partly off the screen"; fi
            # The frame, clipped to the screen.
            local cx=$((fx < 0 ? 0 : fx)) cy=$((fy < 0 ? 0 : fy))
            local cw=$((fx + fw > screen_w ? screen_w - cx : fx + fw - cx)) ch=$((fy + fh > screen_h ? screen_h - cy : fy + fh - cy))
            convert "$file.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$file-window.png"
        fi
    done
    if [ -z "$target" ]; then
        problems=1
        echo "MISSING: no window titled $title" >>"$windows_txt"
        say "$step-$name: no window titled $title"
    fi
    echo >>"$windows_txt"
}

# Clicks the first button of the GROUP-th group (from 1) of the tool bar at the top of the window, the
# groups being what the separators divide. In the picture of the window's top rows the buttons and the
# separators are the runs of columns that differ from the empty end of the bar; the separators are the
# narrow runs. (Flat buttons may run together, so only the separators are counted.)
click_tool_button() {
    local id=$1 group=$2 x band narrow
    band=$(awk -v s="$scale" 'BEGIN { printf "%d", 24 * s }')
    narrow=$(awk -v s="$scale" 'BEGIN { printf "%d", 4 * s }')
    x=$(import -window "$id" -depth 8 ppm:- 2>/dev/null | python3 -c '
import sys
data = sys.stdin.buffer.read()
fields, i = [], 0
while len(fields) < 4:
    while data[i:i + 1].isspace():
        i += 1
    j = i
    while not data[j:j + 1].isspace():
        j += 1
    fields.append(data[i:j])
    i = j
i += 1
w, h, px = int(fields[1]), int(fields[2]), data[i:]
band, narrow, group = min(int(sys.argv[1]), h), int(sys.argv[2]), int(sys.argv[3])
ref = w - 6
def pixel(x, y):
    o = (y * w + x) * 3
    return px[o:o + 3]
def differs(x):
    for y in range(2, band):
        a, b = pixel(x, y), pixel(ref, y)
        if abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]) > 30:
            return True
    return False
runs, start = [], None
for x in range(w):
    if differs(x):
        start = x if start is None else start
    elif start is not None:
        runs.append((start, x - 1))
        start = None
separators = 0
for a, b in runs:
    if b - a + 1 <= narrow:
        separators += 1
    elif separators == group - 1:
        print((a + b) // 2, band // 2 + 1)
        sys.exit(0)
sys.exit(1)
' "$band" "$narrow" "$group") || return 1
    # shellcheck disable=SC2086
    xdotool mousemove --window "$id" $x click 1
    sleep 0.5
    xdotool mousemove 0 "$((screen_h - 1))"
}

# ---- The program ----
say "$platform, screen $size, scale $scale: pictures in $out"
cd "$prog"
if [ $wine -eq 1 ]; then
    WINEQT_SCALE_FACTOR=$scale "$wine64" "$prog/numlark.exe" >"$scratch/program.log" 2>&1 &
else
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$prog/numlark" >"$scratch/program.log" 2>&1 &
fi
app_pid=$!
cd "$repo"

main='^ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ$'
if ! find_window "$main" 60 >/dev/null; then
    say "the main window did not come up"; cat "$scratch/program.log" >&2; exit 1
fi
shot 01 main "$main"

# The window buttons of the main window take the focus in turn: ﾃﾞｰﾀ入力 first, then Tab.
activate "$main" >/dev/null && keys space
find_window '^ﾃﾞｰﾀ入力' >/dev/null && shot 02 input '^ﾃﾞｰﾀ入力'
if activate '^ﾃﾞｰﾀ入力' >/dev/null; then
    keys alt+d; sleep 0.5; keys m # ﾃﾞｰﾀ(&D) > ｲﾝﾎﾟｰﾄ(&M)...
    find_window '^ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ' 10 >/dev/null && shot 03 input-import '^ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ'
    activate '^ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ' >/dev/null && keys Escape
fi

activate "$main" >/dev/null && keys Tab space
analyze='^ﾃﾞｰﾀ分析$'
if find_window "$analyze" >/dev/null && activate "$analyze" >/dev/null; then
    keys alt+g # ﾁｬｰﾄ(&G): the count of digits per position
    shot 04 analyze-count "$analyze"
    keys alt+a Down Down Down Down Down alt+g # 分析方法(&A): the draws since each digit was last seen
    shot 05 analyze-interval "$analyze"
    keys alt+a Down alt+g # the digit sums against chance
    shot 06 analyze-sums "$analyze"
fi

activate "$main" >/dev/null && keys Tab space
predict='^結果予想$'
if find_window "$predict" >/dev/null && activate "$predict" >/dev/null; then
    keys alt+d # 予想(&D)
    shot 07 predict "$predict"
    keys alt+r # この予想を記録(&R): a question, then the journal
    if find_window '^確認$' 10 >/dev/null; then
        shot 08 tickets-question '^確認$'
        activate '^確認$' >/dev/null && keys alt+y
    fi
fi
find_window '^購入記録' >/dev/null && shot 09 tickets '^購入記録'

# 予想の検証 through the 検証 button, the first after the first separator of the prediction window's
# tool bar.
evaluate='^予想の検証$'
if id=$(activate "$predict") && click_tool_button "$id" 2 && find_window "$evaluate" >/dev/null; then
    activate "$evaluate" >/dev/null && keys alt+r # 検証(&R)
    shot 10 evaluate "$evaluate" 60
else
    problems=1
    echo "MISSING: 予想の検証 (its tool button was not found)" >>"$windows_txt"
    say "10-evaluate: the 検証 button was not found"
fi

# The settings dialog from the main window, with every working window open: all pages; Ctrl+Tab steps.
settings='^ﾅﾝﾊﾞｰｽﾞﾗｰｸの設定$'
activate "$main" >/dev/null && keys alt+s # 設定(&S)
if find_window "$settings" >/dev/null; then
    n=11
    for page in general input analyze predict evaluate tickets version; do
        [ "$page" = general ] || { activate "$settings" >/dev/null; keys ctrl+Tab; }
        shot $n "settings-$page" "$settings"
        n=$((n + 1))
    done
    activate "$settings" >/dev/null && keys Escape
fi

help='^ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ ﾍﾙﾌﾟ$'
activate "$main" >/dev/null && keys F1
find_window "$help" >/dev/null && shot 18 help-contents "$help"
activate "$predict" >/dev/null && keys F1
find_window "$help" >/dev/null && shot 19 help-predict "$help"

# The end: the main window's 閉じる(&C); a save question is answered いいえ.
activate "$main" >/dev/null && keys alt+c
for _ in $(seq 40); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$app_pid" 2>/dev/null; then
    keys alt+n
    sleep 2
fi
if kill -0 "$app_pid" 2>/dev/null; then
    say "the program did not end through its close button"
    problems=1
else
    app_pid=""
fi

grep -E 'OFF SCREEN|MISSING' "$windows_txt" >&2 || true
say "$(find "$out" -name '*.png' | wc -l) pictures and windows.txt in $out"
exit $problems
