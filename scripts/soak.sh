#!/usr/bin/env bash
# A long session under the sanitizers: the autoplay bot plays level after level headless in the
# dev build (ASan + UBSan) for MINUTES, while the resident memory is sampled; then it reports the
# levels played, the memory over time and every sanitizer report.
# Usage: scripts/soak.sh MINUTES. Needs build/dev/app/vantor (or SOAK_BUILD_DIR/app/vantor).
# Fails on any sanitizer report, an unclean exit, or resident memory still growing at the end of
# the run, at a rate that comes to more than SOAK_RSS_TOLERANCE_MB (default 32) over its second
# half (scripts/soak_memory.awk).
set -uo pipefail
cd "$(dirname "$0")/.."

minutes="${1:-}"
if ! [[ "$minutes" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/soak.sh MINUTES (a whole number of minutes, 1 or more)" >&2
    exit 2
fi
build_dir="${SOAK_BUILD_DIR:-build/dev}"
vantor="$build_dir/app/vantor"
if [ ! -x "$vantor" ]; then
    echo "soak: $vantor is missing; build it with: cmake --preset dev && cmake --build --preset dev --target vantor" >&2
    exit 2
fi
tolerance_mb="${SOAK_RSS_TOLERANCE_MB:-32}"
out="$(mktemp -d /tmp/vantor-soak.XXXXXX)"
data="$out/data"
mkdir -p "$data"

# ASan and LSan write each process's reports to a file of its own (asan.PID).
export ASAN_OPTIONS="detect_leaks=1:intercept_tls_get_addr=0:log_path=$out/asan"
export UBSAN_OPTIONS="print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"

budget=$((minutes * 60))
interval=$(( budget / 120 )); [ "$interval" -ge 1 ] || interval=1
started=$(date +%s)
samples="$out/rss.tsv"    # seconds since start, run number, VmRSS in kB
runs_file="$out/runs.tsv" # run number, wall seconds
: >"$samples"
: >"$runs_file"
runs=0
unclean=0

# Plays one run of the given frames, sampling its memory every interval; a run that overruns its
# time badly is stopped (it then leaves no leak check).
play() {
    local frames=$1 allowed=$2 log="$out/run$runs.log" pid t0 now rss last=-1000
    t0=$(date +%s)
    "$vantor" --headless --autoplay --frames "$frames" --data-dir "$data" >"$log" 2>&1 &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        now=$(date +%s)
        if [ $((now - last)) -ge "$interval" ]; then
            rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
            [ -n "$rss" ] && printf '%d\t%d\t%d\n' $((now - started)) "$runs" "$rss" >>"$samples"
            last=$now
        fi
        if [ $((now - t0)) -gt "$allowed" ]; then
            echo "soak: run $runs overran its time, stopped without a leak check" >>"$out/notes"
            kill -TERM "$pid" 2>/dev/null
        fi
        sleep 1
    done
    wait "$pid"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "soak: run $runs ended with status $status" >>"$out/notes"
        unclean=$((unclean + 1))
    fi
    run_seconds=$(( $(date +%s) - t0 ))
    printf '%d\t%d\n' "$runs" "$run_seconds" >>"$runs_file"
}

# A short first run measures how fast this machine plays under the sanitizers; the next run takes
# the rest of the time in one process, as a long session does. A run cut short by a fault is
# followed by another for the time left, up to five failed runs.
probe_frames=1800
run_seconds=0
play "$probe_frames" $((budget + 60))
fps=$(( probe_frames / (run_seconds > 0 ? run_seconds : 1) ))
[ "$fps" -ge 1 ] || fps=1
while :; do
    left=$(( budget - ($(date +%s) - started) ))
    [ "$left" -ge 10 ] || break
    if [ "$unclean" -ge 5 ]; then
        echo "soak: stopped after $unclean failed runs" >>"$out/notes"
        break
    fi
    runs=$((runs + 1))
    play $((left * fps)) $((left * 3 / 2 + 60))
    # A clean run that ended early shows the machine plays faster than the probe measured.
    [ "$status" -eq 0 ] && [ "$run_seconds" -ge 10 ] && fps=$(( left * fps / run_seconds ))
done
elapsed=$(( $(date +%s) - started ))

levels_done=$(cat "$out"/run*.log | grep -cE 'level [0-9]+ complete')
levels_lost=$(cat "$out"/run*.log | grep -cE 'level [0-9]+ lost at')
highest=$(cat "$out"/run*.log | grep -oE 'level [0-9]+ (complete|lost at)' | awk '{print $2}' | sort -n | tail -1)

echo "soak: $(awk -v s="$elapsed" 'BEGIN {printf "%.1f", s / 60}') minutes run in $((runs + 1)) processes (logs, samples and reports in $out)"
echo "soak: levels played $((levels_done + levels_lost)) ($levels_done complete, $levels_lost lost, highest level ${highest:-none})"

# Memory of the run that lasted longest in wall time (a sampled one), judged where it ends
# (scripts/soak_memory.awk says how and why).
longest=$(awk -F'\t' 'NR == FNR {sampled[$2] = 1; next}
    ($1 in sampled) && (run == "" || $2 > best) {best = $2; run = $1}
    END {print run}' "$samples" "$runs_file")
rss_failed=0
if [ -n "$longest" ]; then
    rss_report=$(awk -v run="$longest" -v tol="$tolerance_mb" -f scripts/soak_memory.awk "$samples")
    rss_failed=$?
    echo "soak: run $longest: $rss_report" | sed '2,$s/^/soak: /'
else
    echo "soak: no memory samples"
    rss_failed=1
fi

# Every report: ASan and LSan open theirs with an ERROR line, UBSan with "runtime error"; GCC's
# UBSan writes to the standard error, which is the run's log.
reports=0
for file in "$out"/asan.* "$out"/run*.log; do
    [ -f "$file" ] || continue
    while IFS= read -r line; do
        reports=$((reports + 1))
        echo "soak: report $reports in $(basename "$file"):"
        grep -m1 -A6 -F -- "$line" "$file" | grep -v '^\s*$' | head -5 | sed 's/^/    /'
    done < <(grep -E '==[0-9]+==ERROR: |runtime error: ' "$file")
done
echo "soak: sanitizer reports $reports"
[ -f "$out/notes" ] && cat "$out/notes"

if [ "$reports" -gt 0 ] || [ "$unclean" -gt 0 ] || [ "$rss_failed" -ne 0 ]; then
    echo "soak: FAILED"
    exit 1
fi
echo "soak: passed"
