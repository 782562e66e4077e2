#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ (clang, -DLUMETRA_FUZZ=ON) and runs each for
# FUZZ_SECONDS (default 600), one at a time and niced, so that a shared machine stays usable.
# FUZZ_TARGETS names a subset (default: all). Corpora grow in build-fuzz/fuzz/corpus/<target>,
# from the seeds fuzz/make-corpus.sh writes; inputs that fail land in build-fuzz/fuzz/findings/<target>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${FUZZ_SECONDS:-600}
targets=(${FUZZ_TARGETS:-fuzz_records fuzz_playlists_file fuzz_metadata_cache fuzz_artwork_cache
  fuzz_request_path fuzz_range_header fuzz_request_head fuzz_genre_names})

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMETRA_FUZZ=ON >/dev/null
fi
nice -n 10 cmake --build "$build" --parallel "$(nproc)" --target fuzzers

work="$build/fuzz"
rm -rf "$work/seeds"
bash "$root/fuzz/make-corpus.sh" "$work/seeds"

# The figures of one run from its log: runs, exec/s, cov, ft, corpus entries, findings.
summarize() { # target log findings-folder
  local runs rate status
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$2" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$2" | tail -1)
  status=$(grep -E '^#[0-9]+' "$2" | grep ' cov: ' | tail -1 |
    sed -E 's/.* cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/\1 \2 \3/')
  read -r cov ft corp <<<"${status:-- - -}"
  printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$1" "$seconds" "${runs:--}" "${rate:--}" \
    "$cov" "$ft" "$corp" "$(find "$3" -type f | wc -l)"
}

rows=()
for target in "${targets[@]}"; do
  mkdir -p "$work/corpus/$target" "$work/findings/$target" "$work/logs"
  log="$work/logs/$target.log"
  echo "Running $target for $seconds s (log: $log)"
  # A failing input ends the run; the summary counts what was saved.
  (cd "$work/findings/$target" &&
    nice -n 10 "$work/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$work/findings/$target/" "$work/corpus/$target" "$work/seeds/$target") >"$log" 2>&1 ||
    echo "$target stopped on a finding: see $log"
  rows+=("$(summarize "$target" "$log" "$work/findings/$target")")
done

echo
echo '| target | seconds | runs | exec/s | cov | ft | corpus | findings |'
echo '|---|---:|---:|---:|---:|---:|---:|---:|'
printf '%s\n' "${rows[@]}"
