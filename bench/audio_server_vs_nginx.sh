#!/bin/sh
# The audio server against nginx (a worker per core, sendfile) over loopback, measured by wrk:
# 1 MiB range requests and whole-file GETs of one 8 MiB file (median of REPS interleaved runs of
# WRK_SECONDS), then one run of 200 clients asking for 1 MiB ranges of 16 files (LOAD_SECONDS).
# Prints our ratio to nginx and the failed requests. Needs the bench packages (wrk, nginx-light)
# and a build in ./build.
set -eu
cd "$(dirname "$0")/.."
REPS="${REPS:-5}"
LUMETRA_BUILD_BENCHMARKS=ON bash scripts/build.sh bench_audio_server >/dev/null
single="$(mktemp)"
load="$(mktemp)"
trap 'rm -f "$single" "$load"' EXIT
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
./build/bench/bench_audio_server --benchmark_filter='range|whole' --benchmark_repetitions="$REPS" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$single"
./build/bench/bench_audio_server --benchmark_filter=load --benchmark_format=json >"$load"
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$single" "$load" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"] + json.load(open(sys.argv[2]))["benchmarks"]
pick = {}
for r in runs:
    name = r["run_name"].split("/iterations")[0]
    if r.get("aggregate_name") in (None, "median") and "error_message" not in r:
        pick[name] = r
print(f"{'case':<17} {'server':<8} {'req/s':>9} {'MiB/s':>9} {'p99 ms':>8} {'failed':>7}")
for case in ("range_1MiB", "whole_8MiB", "load_200_clients"):
    ours, peer = pick.get(case + "/lumetra"), pick.get(case + "/nginx")
    if not ours or not peer:
        print(f"{case:<17} did not run (see the benchmark's output)")
        continue
    for name, r in (("lumetra", ours), ("nginx", peer)):
        print(f"{case:<17} {name:<8} {r['req_per_s']:>9.0f} {r['MiB_per_s']:>9.0f} {r['p99_ms']:>8.2f} {r['failed']:>7.0f}")
    print(f"{case:<17} {'ratio':<8} {ours['req_per_s'] / peer['req_per_s']:>9.2f} "
          f"{ours['MiB_per_s'] / peer['MiB_per_s']:>9.2f} {ours['p99_ms'] / peer['p99_ms']:>8.2f}")
PY
