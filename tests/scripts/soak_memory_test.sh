#!/usr/bin/env bash
# scripts/soak_memory.awk on made-up samples of a 20-minute run: ASan's climb that levels off
# late in the run (the shape that failed the soak: 289 MB at 45 s to 618 MB at 826 s, then flat)
# passes; memory that grows all along fails, slowly too; the judged samples are shown.
set -uo pipefail
judge="$(dirname "$0")/../../scripts/soak_memory.awk"
failures=0

# Seconds from 0 to 1200 every 10 s, run 1, VmRSS in kB from the MB the function prints.
samples() {
    awk -v shape="$1" 'BEGIN {
        for (s = 0; s <= 1200; s += 10) {
            if (shape == "climb") mb = s < 45 ? 289 * s / 45 : (s < 826 ? 289 + (618 - 289) * (s - 45) / (826 - 45) : 617 + (s % 30) / 15)
            else if (shape == "leak") mb = 300 + 0.2 * s
            else mb = 300 + 4 * s / 60
            printf "%d\t1\t%d\n", s, mb * 1024
        }
    }'
}

expect() {
    local label=$1 shape=$2 status=$3 output got
    output=$(samples "$shape" | awk -v run=1 -v tol=32 -f "$judge")
    got=$?
    if [ "$got" -ne "$status" ]; then
        echo "FAILED: $label: exit status $got, expected $status"; echo "$output"
        failures=$((failures + 1))
    elif ! grep -q '^judged samples (s MB): 600 ' <<<"$output"; then
        echo "FAILED: $label: the judged samples from 600 s are not shown"; echo "$output"
        failures=$((failures + 1))
    fi
}

expect "a climb that levels off after 826 s" climb 0
expect "memory that grows all along" leak 1
expect "memory that grows by 4 MB a minute" slow 1
[ "$failures" -eq 0 ] && echo "soak memory rule: 3 cases passed"
exit "$failures"
