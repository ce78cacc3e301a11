#!/usr/bin/env bash
# Repeated trials of two concurrent `numlark-cli import` runs on one large history, both killed (SIGKILL)
# at a random moment, counting the trials that leave a Data3.lkd or Data4.lkd that is not one of the
# versions of that file a sequence of whole imports can produce (the original, after A, after B, after A
# then B, after B then A): a partial or mixed file. Each file is judged on its own: an import killed
# between writing Data3.lkd and Data4.lkd leaves each whole, one of them new and the other old.
#
#   bench/race_trials.sh CLI [TRIALS] [DRAWS] [LOCK]
#
# CLI is the numlark-cli to test (for example build-test/bin/numlark-cli), TRIALS the number of trials
# (default 100), DRAWS the size of the Numbers 3 history (default 200000). B starts a random moment after
# A, so that one may be renaming while the other still writes; the kill comes a random moment later.
#
# With LOCK the two imports are not killed but race to their end, with the lock file NumLark.lock made
# unusable or unwritable beforehand:
#   folder      a folder at its name
#   link        a symbolic link at its name (to a file beside it)
#   other-user  a file of root's (0644), the imports run as the ordinary user RACE_USER (default
#               numlark-race; make it with useradd first; run the script as root)
# Each trial then checks every history file against what the exit statuses promise: a file holding the
# imports that exited 0 (in either order, for two), and nothing of one that failed unless it saved
# before failing. It counts partial or mixed files, trials with lost draws (a whole file without the
# draws of an import that exited 0) and false successes (imports that exited 0 and printed their summary
# while their draws are missing).
set -euo pipefail

cli=$(realpath "$1")
trials=${2:-100}
draws=${3:-200000}
lock=${4:-}
race_user=${RACE_USER:-numlark-race}
work=$(mktemp -d "${TMPDIR:-/tmp}/numlark-race-XXXXXX")
trap 'rm -rf "$work"' EXIT
case "$lock" in
"" | folder | link) as_user=() ;;
other-user)
    id "$race_user" > /dev/null
    chmod 755 "$work"
    as_user=(setpriv --reuid="$race_user" --regid="$race_user" --init-groups)
    ;;
*)
    echo "unknown LOCK: $lock (folder, link or other-user)" >&2
    exit 2
    ;;
esac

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
make_trial() { # a fresh copy of the original histories in $work/trial, with the lock file of the mode
    rm -rf "$work/trial" && cp -r "$work/original" "$work/trial"
    case "$lock" in
    folder) mkdir "$work/trial/NumLark.lock" ;;
    link)
        : > "$work/trial/elsewhere.lock"
        ln -s elsewhere.lock "$work/trial/NumLark.lock"
        ;;
    other-user)
        (umask 022 && : > "$work/trial/NumLark.lock")
        chown -R "$race_user:" "$work/trial"
        chown root:root "$work/trial/NumLark.lock"
        ;;
    esac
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

if [ -n "$lock" ]; then
    partial=0 lost=0 false_success=0 outcomes=""
    for ((t = 1; t <= trials; t++)); do
        make_trial
        "${as_user[@]}" "$cli" --data-dir "$work/trial" import "$work/a.csv" > "$work/a.out" 2> "$work/a.err" &
        pa=$!
        sleep "$(awk -v ms="$single_ms" -v r="$RANDOM" 'BEGIN { printf "%.3f", ms * (r / 32767.0) / 1000 }')"
        "${as_user[@]}" "$cli" --data-dir "$work/trial" import "$work/b.csv" > "$work/b.out" 2> "$work/b.err" &
        pb=$!
        sa=0 sb=0
        wait "$pa" || sa=$?
        wait "$pb" || sb=$?
        missing_a=0 missing_b=0
        for n in 3 4; do
            s=$(sum "$work/trial/Data$n.lkd")
            if [ "$n" = 3 ]; then o=${valid3[$s]:-partial}; else o=${valid4[$s]:-partial}; fi
            [ "$o" = partial ] && partial=$((partial + 1))
            # The imports whose draws the file holds.
            case "$o" in original) has_a=0 has_b=0 ;; a) has_a=1 has_b=0 ;; b) has_a=0 has_b=1 ;; *) has_a=1 has_b=1 ;; esac
            if [ "$o" != partial ]; then
                [ "$sa" = 0 ] && [ "$has_a" = 0 ] && missing_a=1
                [ "$sb" = 0 ] && [ "$has_b" = 0 ] && missing_b=1
            fi
            outcomes+="A exit $sa, B exit $sb, Data$n: $o"$'\n'
        done
        false_success=$((false_success + missing_a + missing_b))
        [ $((missing_a + missing_b)) -gt 0 ] && lost=$((lost + 1))
        if [ "$t" = 1 ]; then
            echo "first trial, A: $(head -c 300 "$work/a.out" "$work/a.err" | tr '\n' ' ')"
            echo "first trial, B: $(head -c 300 "$work/b.out" "$work/b.err" | tr '\n' ' ')"
        fi
    done
    echo "lock file: $lock; trials: $trials; partial or mixed files: $partial; trials with lost draws: $lost;" \
         "false successes: $false_success"
    echo "end states (exit statuses and the whole imports each file holds):"
    printf '%s' "$outcomes" | sort | uniq -c
    exit 0
fi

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
