#!/usr/bin/env bash
# Runs the same numlark-cli commands with two builds (the Linux one and the Windows one under wine) on
# the same input files, each in a folder of its own, and checks that both write the same history and
# export files byte for byte and print the same output with the same exit statuses.
#   tests/windows/same_files.sh LINUX_CLI WINDOWS_COMMAND...
# e.g. tests/windows/same_files.sh build-linux-core/bin/numlark-cli /usr/lib/wine/wine64 build-windows/bin/numlark-cli.exe
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 LINUX_CLI WINDOWS_COMMAND..." >&2; exit 2; }
linux_cli=$(realpath "$1")
shift
windows_cli=("$@")
last=$(( ${#windows_cli[@]} - 1 ))
windows_cli[$last]=$(realpath "${windows_cli[$last]}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inputs: a long history in CSV (payouts partly unknown, so the estimates run), a .wtd file in
# Shift-JIS with full-width winning numbers, a UTF-8 text file with a byte-order mark, full-width blanks
# and thousands commas, and a CSV file with a bad line after a good one.
inputs=$work/inputs
mkdir -p "$inputs"
awk 'BEGIN {
    srand(20240607)
    for (d = 1; d <= 1500; ++d) {
        n = int(rand() * 1000); s = 50000 + int(rand() * 90000)
        if (d % 3 == 0) printf "%d,  %03d,  %d\r\n", d, n, s
        else printf "%d,  %03d,  %d,  %d,  %d,  %d,  %d\r\n", d, n, s, int(s / 6), int(s / 2), int(s / 12), int(s / 10)
    }
    for (d = 1; d <= 1200; ++d) {
        n = int(rand() * 10000); s = 500000 + int(rand() * 900000)
        if (d % 4 == 0) printf "%d,  %04d,  %d\r\n", d, n, s
        else printf "%d,  %04d,  %d,  %d,  %d,  %d\r\n", d, n, s, int(s / 24), int(s / 2), int(s / 48)
    }
}' >"$inputs/history.csv"
# "(1501) 2024/06/10 ３４５ 91,300 ..." with the digits as Shift-JIS full-width characters.
printf '(1501) 2024/06/10 \x82\x52\x82\x53\x82\x54  91300  15200  53200  7600  9100\r\n' >"$inputs/draws.wtd"
printf '(1502) 2024/06/11 \x82\x57\x82\x57\x82\x57  180000  0  0  0  0\r\n' >>"$inputs/draws.wtd"
printf '(1201) 2024/06/10 \x82\x50\x82\x51\x82\x52\x82\x53  1020000  42500  531000  21200\r\n' >>"$inputs/draws.wtd"
printf '\xEF\xBB\xBF1503\xE3\x80\x80271  88,800  14,800  51,800  7,400  8,800\r\n1202  5555  2,000,000\n1503  272  88,000\r' \
    >"$inputs/more.txt"
printf '1504,  111,  70000\r\n1505,  222,  x\r\n1506,  333,  70000\r\n' >"$inputs/bad.csv"

folder='ﾃﾞｰﾀ 日本語'
commands=(
    "import 入力/history.csv"
    "import 入力/draws.wtd"
    "import 入力/more.txt"
    "import 入力/bad.csv"
    "export --game 3 書き出し/out3.csv"
    "export --game 3 書き出し/out3.txt"
    "export --game 4 書き出し/out4.csv"
    "export --game 4 書き出し/out4.txt"
    "predict --game 3 --type box --draw 1505 --ranking"
    "predict --game 3 --type mini --draw 1505 --recent 200"
    "predict --game 4 --type straight --draw 1203 --ranking"
    "analyze --game both --kind 0 --recent 100"
    "analyze --game 3 --kind 2 --recent 300"
    "analyze --game 4 --kind 1 --range 100-900 --row 5"
    "tickets add --draw 1501 --game 3 --type box --number 435 --units 3"
    "tickets add --draw 1502 --game 3 --type straight --number 888"
    "tickets add --draw 1502 --game 3 --type set --number 888"
    "tickets add --draw 1201 --game 4 --type set --number 1234 --units 2"
    "tickets add --draw 1503 --game 3 --type mini --number 71"
    "tickets add --draw 1600 --game 3 --type straight --number 012"
    "tickets remove --line 2"
    "tickets list"
    "tickets summary --from 1500"
)

run_all() { # side, program...
    local side=$1
    shift
    mkdir -p "$work/$side/$folder" "$work/$side/書き出し"
    cp -r "$inputs" "$work/$side/入力"
    (
        cd "$work/$side"
        local i=0 cmd status
        for cmd in "${commands[@]}"; do
            i=$((i + 1))
            read -r -a words <<<"$cmd"
            status=0
            "$@" --data-dir "$folder" "${words[@]}" >"out.$i" 2>"err.$i" </dev/null || status=$?
            echo "$cmd: $status" >>statuses
        done
    )
}

run_all linux "$linux_cli"
run_all windows "${windows_cli[@]}"

failed=0
compared=0
while IFS= read -r -d '' file; do
    rel=${file#"$work/linux/"}
    compared=$((compared + 1))
    if ! cmp -s "$file" "$work/windows/$rel"; then
        echo "differs: $rel" >&2
        diff <(od -c "$file" | head -20) <(od -c "$work/windows/$rel" 2>/dev/null | head -20) >&2 || true
        failed=1
    fi
done < <(find "$work/linux" -type f ! -path "*/入力/*" -print0 | sort -z)
extra=$(cd "$work/windows" && find . -type f ! -path "*/入力/*" | sort)
expected=$(cd "$work/linux" && find . -type f ! -path "*/入力/*" | sort)
if [ "$extra" != "$expected" ]; then
    echo "the Windows build left other files:" >&2
    diff <(echo "$expected") <(echo "$extra") >&2 || true
    failed=1
fi
# The runs did something: both history files exist and the bad line stopped its import.
for f in "$folder/Data3.lkd" "$folder/Data4.lkd" 書き出し/out4.txt; do
    [ -s "$work/linux/$f" ] || { echo "missing: $f" >&2; failed=1; }
done
grep -q '^import 入力/bad.csv: 1$' "$work/linux/statuses" || { echo "the bad line did not fail" >&2; failed=1; }

if [ $failed -ne 0 ]; then
    echo "statuses (Linux, Windows):" >&2
    paste "$work/linux/statuses" "$work/windows/statuses" >&2
    exit 1
fi
sed 's/^/  exit status of /' "$work/linux/statuses"
echo "same_files: ${#commands[@]} commands, $compared files identical"
