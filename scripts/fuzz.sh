#!/usr/bin/env bash
# Fuzzes the save file reader with libFuzzer.
#   scripts/fuzz.sh [SECONDS]   (default 60)
# Configures build/fuzz once with clang and builds only the fuzz target and its seed writer (just the
# save code, not the layers around it). The corpus starts from streams our writer makes and from the
# .NET stream vectors kept beside the project, when they are there; it grows in build/fuzz/corpus and
# anything the fuzzer finds lands in build/fuzz/findings. Exits non-zero on a finding.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
dir="$root/build/fuzz"
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPRATFALL_FUZZ=ON -DPRATFALL_TESTS=OFF -DPRATFALL_BENCH=OFF >/dev/null
fi
cmake --build "$dir" --target nrbf_reader_fuzz nrbf_fuzz_seeds
seeds="$dir/seeds"
mkdir -p "$seeds" "$dir/corpus" "$dir/findings"
"$dir/tests/fuzz/nrbf_fuzz_seeds" "$seeds"
vectors="$root/../shared/nrbf-vectors"
if [ -d "$vectors" ]; then
  find "$vectors" -maxdepth 1 -type f \( -name '*.bin' -o -name '*.dat' \) -exec cp -f {} "$seeds/" \;
fi
"$dir/tests/fuzz/nrbf_reader_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$dir/findings/" "$dir/corpus" "$seeds"
