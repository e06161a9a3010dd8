# Judges the resident memory of one soak run. Input: lines "seconds<TAB>run<TAB>VmRSS kB";
# `run` picks the run, `tol` is the growth allowed in MB.
#
# Under ASan the allocator and the quarantine climb to a ceiling (about 580 MB for the game)
# and stay there; how long the climb takes depends on how fast the machine plays: 7 minutes of
# a 20-minute run on a quiet machine, 14 on a busy one. A leak has no ceiling. So the rule
# looks at the second half of the run and asks whether memory still grows where the run ends:
# the slope of a line fitted to the last quarter, carried over the second half, must not
# come to more than `tol`. Prints the verdict and every sample of the second half; exits 1
# on growth.
BEGIN { FS = "\t"; n = 0 }
$2 == run { t[n] = $1; r[n] = $3 / 1024; n++ }
END {
    if (n == 0) { print "no samples of run " run; exit 1 }
    span = t[n - 1] - t[0]
    h = first(t[0] + span / 2)
    q = first(t[0] + span * 3 / 4)
    if (n - q < 4) {
        printf "RSS peak %.0f MB; too few samples to judge the end of the run\n", peak(0, n)
        exit 0
    }
    m = st = sr = stt = str = 0
    for (i = q; i < n; i++) { st += t[i]; sr += r[i]; stt += t[i] * t[i]; str += t[i] * r[i]; m++ }
    d = m * stt - st * st
    slope = d > 0 ? (m * str - st * sr) / d : 0
    growth = slope * (t[n - 1] - t[h])
    printf "RSS first half (%d s) %.0f to %.0f MB; second half (%d s to %d s, %d samples) %.0f to %.0f MB, peak %.0f MB; slope over the last quarter %+.2f MB/min, %+.1f MB over the second half (tolerance %d MB)\n",
        t[h] - t[0], r[0], peak(0, h), t[h] - t[0], span, n - h, r[h], r[n - 1], peak(h, n),
        slope * 60, growth, tol
    line = "judged samples (s MB):"
    for (i = h; i < n; i++) {
        line = line sprintf(" %d %.0f", t[i] - t[0], r[i])
        if ((i - h) % 10 == 9 || i == n - 1) { print line; line = "   " } else line = line ","
    }
    exit growth > tol ? 1 : 0
}
# The first sample at or after `since` seconds.
function first(since,   i) { for (i = 0; i < n && t[i] < since; i++); return i }
function peak(from, to,   i, p) { p = 0; for (i = from; i < to; i++) if (r[i] > p) p = r[i]; return p }
