#!/usr/bin/env bash
# Where a process's resident memory goes: its peak (VmHWM) and present resident size, the totals of
# /proc/PID/smaps_rollup, the resident size by kind of mapping (Qt libraries, other libraries, fonts, the executable,
# anonymous memory, shared memory, ...) and the five mappings (files or named regions) with the most of it.
# Usage: bench/memory-breakdown.sh PID
set -euo pipefail
pid=${1:?usage: memory-breakdown.sh PID}
[ -r "/proc/$pid/smaps" ] || { echo "memory-breakdown: no process $pid to read" >&2; exit 1; }
exe=$(readlink "/proc/$pid/exe")

awk '/^(VmHWM|VmRSS):/ { v[$1] = $2 }
     END { printf "peak resident (VmHWM): %.1f MB; resident now (VmRSS): %.1f MB\n", v["VmHWM:"] / 1024, v["VmRSS:"] / 1024 }' \
  "/proc/$pid/status"
awk '/^(Rss|Pss|Pss_Anon|Pss_File|Pss_Shmem|Anonymous|Shared_Clean|Private_Dirty):/ {
       printf "%s%s %.1f MB", sep, $1, $2 / 1024; sep = ", " }
     END { print "" }' "/proc/$pid/smaps_rollup" | sed 's/^/smaps_rollup: /'

# One line per mapping header, then its fields; a header without a path is anonymous memory.
awk -v exe="$exe" '
  function kind(path) {
    if (path == "(anonymous)" || path == "[heap]") return "anonymous (heap, arenas, stacks of threads)"
    if (path == exe) return "the executable"
    if (path ~ /libQt6/) return "Qt libraries"
    if (path ~ /\.(ttf|ttc|otf|pfb|pcf(\.gz)?)$/ || path ~ /fontconfig/) return "fonts and their caches"
    if (path ~ /\.so(\.[0-9]+)*$/) return "other libraries"
    if (path ~ /^\/(SYSV|memfd:|dev\/shm)/ || path ~ /\(deleted\)$/) return "shared memory"
    if (path == "[stack]") return "main stack"
    return "other files and regions (locale data, [vdso], ...)"
  }
  /^[0-9a-f]+-[0-9a-f]+ / {
    path = ""
    for (i = 6; i <= NF; i++) path = path (i > 6 ? " " : "") $i
    if (path == "") path = "(anonymous)"
    next
  }
  /^Rss:/ { rss[path] += $2; byKind[kind(path)] += $2; total += $2 }
  END {
    printf "Rss by kind (%.1f MB in all):\n", total / 1024
    n = 0
    for (k in byKind) line[++n] = sprintf("%10.1f MB  %s", byKind[k] / 1024, k)
    sortDown(line, n)
    for (i = 1; i <= n; i++) print line[i]
    print "the five mappings with the most Rss (the segments of one file summed):"
    n = 0
    for (p in rss) top[++n] = sprintf("%10.1f MB  %s", rss[p] / 1024, p)
    sortDown(top, n)
    for (i = 1; i <= n && i <= 5; i++) print top[i]
    printf "anonymous in all: %.1f MB\n", (rss["(anonymous)"] + rss["[heap]"]) / 1024
  }
  # Lines that start with a right-aligned number, largest first (insertion sort: a few hundred lines at most).
  function sortDown(a, n,    i, j, t) {
    for (i = 2; i <= n; i++) {
      t = a[i]
      for (j = i - 1; j >= 1 && a[j] + 0 < t + 0; j--) a[j + 1] = a[j]
      a[j + 1] = t
    }
  }' "/proc/$pid/smaps"
