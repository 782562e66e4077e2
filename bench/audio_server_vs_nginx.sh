#!/bin/sh
# The audio server against nginx (a worker per core, sendfile) on the same 8 MiB file over loopback, measured
# by wrk: 1 MiB range requests and whole-file GETs. Prints the median of REPS interleaved runs of each
# and our ratio to nginx. Needs the bench packages (wrk, nginx-light) and a build in ./build.
set -eu
cd "$(dirname "$0")/.."
REPS="${REPS:-5}"
cmake --build build -j2 --target bench_audio_server >/dev/null
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
./build/bench/bench_audio_server --benchmark_repetitions="$REPS" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"].split("/iterations")[0]: r for r in runs if r.get("aggregate_name") == "median"}
print(f"{'case':<12} {'server':<8} {'req/s':>9} {'MiB/s':>9} {'p99 ms':>8}")
for case in ("range_1MiB", "whole_8MiB"):
    ours, peer = median[case + "/lumetra"], median[case + "/nginx"]
    for name, r in (("lumetra", ours), ("nginx", peer)):
        print(f"{case:<12} {name:<8} {r['req_per_s']:>9.0f} {r['MiB_per_s']:>9.0f} {r['p99_ms']:>8.2f}")
    print(f"{case:<12} {'ratio':<8} {ours['req_per_s'] / peer['req_per_s']:>9.2f} "
          f"{ours['MiB_per_s'] / peer['MiB_per_s']:>9.2f} {ours['p99_ms'] / peer['p99_ms']:>8.2f}")
PY
