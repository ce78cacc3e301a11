#!/usr/bin/env bash
# Repeated trials of two concurrent `numlark-cli import` runs on one large history, both killed (SIGKILL)
# at a random moment, counting the trials that leave a Data3.lkd or Data4.lkd that is not one of the
# versions of that file a sequence of whole imports can produce (the original, after A, after B, after A
# then B, after B then A): a partial or mixed file. Each file is judged on its own: an import killed
# between writing Data3.lkd and Data4.lkd leaves each whole, one of them new and the other old.
#
#   bench/race_trials.sh CLI [TRIALS] [DRAWS]
#
# CLI is the numlark-cli to test (for example build-test/bin/numlark-cli), TRIALS the number of trials
# (default 100), DRAWS the size of the Numbers 3 history (default 200000). B starts a random moment after
# A, so that one may be renaming while the other still writes; the kill comes a random moment later.
set -euo pipefail

cli=$(realpath "$1")
trials=${2:-100}
draws=${3:-200000}
work=$(mktemp -d "${TMPDIR:-/tmp}/numlark-race-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The history: DRAWS Numbers 3 draws and a few Numbers 4 ones, as the program writes them.
mkdir -p "$work/original"
awk -v n="$draws" 'BEGIN { for (i = 1; i <= n; i++) printf "%d  %d  %d  %d  %d  %d  %d\r\n", i, i % 1000, 90000, 15000, 52500, 7500, 9000 }' \
    > "$work/original/Data3.lkd"
awk 'BEGIN { for (i = 1; i <= 1000; i++) printf "%d  %d  %d  %d  %d  %d\r\n", i, i % 10000, 900000, 37500, 450000, 18700 }' \
    > "$work/original/Data4.lkd"
# Two imports, each adding and correcting draws of both games.
awk -v n="$draws" 'BEGIN { for (i = 0; i < 2000; i++) printf "%d,  %03d,  95000\r\n", n + 1 + i, i % 1000;
                           for (i = 1; i <= 500; i++) printf "%d,  %04d,  900000\r\n", 1000 + i, i }' > "$work/a.csv"
awk -v n="$draws" 'BEGIN { for (i = 0; i < 2000; i++) printf "%d,  %03d,  60000\r\n", n + 1001 + i, (i * 7) % 1000;
                           for (i = 1; i <= 500; i++) printf "%d,  %04d,  800000\r\n", 1250 + i, i * 3 }' > "$work/b.csv"

sum() { # the checksum of a file ("-" when it is missing)
    if [ -f "$1" ]; then sha256sum < "$1" | cut -c1-16; else echo -; fi
}
run_imports() { # folder, import files in order
    local folder=$1
    shift
    for f in "$@"; do "$cli" --data-dir "$folder" import "$f" > /dev/null 2>&1; done
}

declare -A valid3 valid4
for order in "" "a" "b" "a b" "b a"; do
    rm -rf "$work/seq" && cp -r "$work/original" "$work/seq"
    files=()
    for x in $order; do files+=("$work/$x.csv"); done
    start=$(date +%s%N)
    run_imports "$work/seq" "${files[@]}"
    [ "$order" = "a" ] && single_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    valid3["$(sum "$work/seq/Data3.lkd")"]="${order:-original}"
    valid4["$(sum "$work/seq/Data4.lkd")"]="${order:-original}"
done
echo "one import of $draws draws: ${single_ms} ms"

partial=0 outcomes=""
for ((t = 1; t <= trials; t++)); do
    rm -rf "$work/trial" && cp -r "$work/original" "$work/trial"
    "$cli" --data-dir "$work/trial" import "$work/a.csv" > "$work/a.out" 2>&1 &
    pa=$!
    sleep "$(awk -v ms="$single_ms" -v r="$RANDOM" 'BEGIN { printf "%.3f", ms * (r / 32767.0) / 1000 }')"
    "$cli" --data-dir "$work/trial" import "$work/b.csv" > "$work/b.out" 2>&1 &
    pb=$!
    sleep "$(awk -v ms="$single_ms" -v r="$RANDOM" 'BEGIN { printf "%.3f", ms * 1.2 * (r / 32767.0) / 1000 }')"
    kill -9 "$pa" "$pb" 2> /dev/null || true
    wait "$pa" 2> /dev/null || true
    wait "$pb" 2> /dev/null || true
    s3=$(sum "$work/trial/Data3.lkd") s4=$(sum "$work/trial/Data4.lkd")
    o3=${valid3[$s3]:-partial} o4=${valid4[$s4]:-partial}
    [ "$o3" = partial ] || [ "$o4" = partial ] && partial=$((partial + 1))
    outcomes+="Data3: $o3, Data4: $o4"$'\n'
done
echo "trials: $trials, with a partial or mixed file: $partial"
echo "end states (the whole imports each file holds):"
printf '%s' "$outcomes" | sort | uniq -c
