#!/usr/bin/env bash
# Fuzzes the save file reader and the content loader with libFuzzer.
#   scripts/fuzz.sh [SECONDS]   (default 60, shared: each target gets half)
# Configures build/fuzz once with clang and builds only the fuzz targets and the save seed writer.
# The save reader's target compiles just the save code; the content loader's links every layer
# (built with the fuzzer's coverage and sanitizers), so that every registered type can be read.
# Seeds: streams our writer makes and the .NET stream vectors kept beside the project, when they
# are there, for the save reader; every shipped content JSON file for the content loader. Each
# corpus grows in build/fuzz/corpus/<target> and anything found lands in build/fuzz/findings.
# Exits non-zero on a finding.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 2 ]; then
  echo "fuzz.sh: SECONDS takes a whole number of seconds, 2 or more" >&2
  exit 2
fi
dir="$root/build/fuzz"
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPRATFALL_FUZZ=ON -DPRATFALL_TESTS=OFF -DPRATFALL_BENCH=OFF >/dev/null
fi
cmake --build "$dir" --target nrbf_reader_fuzz nrbf_fuzz_seeds content_loader_fuzz

# The corpus of the save reader was kept straight in corpus/ before there were two targets.
if [ -d "$dir/corpus" ] && [ ! -d "$dir/corpus/nrbf_reader_fuzz" ]; then
  mkdir -p "$dir/corpus/nrbf_reader_fuzz"
  find "$dir/corpus" -maxdepth 1 -type f -exec mv -t "$dir/corpus/nrbf_reader_fuzz" {} +
fi
mkdir -p "$dir/findings" "$dir/corpus/nrbf_reader_fuzz" "$dir/corpus/content_loader_fuzz"

save_seeds="$dir/seeds"
mkdir -p "$save_seeds"
"$dir/tests/fuzz/nrbf_fuzz_seeds" "$save_seeds"
vectors="$root/../shared/nrbf-vectors"
if [ -d "$vectors" ]; then
  find "$vectors" -maxdepth 1 -type f \( -name '*.bin' -o -name '*.dat' \) -exec cp -f {} "$save_seeds/" \;
else
  echo "fuzz.sh: no .NET stream vectors in ../shared/nrbf-vectors beside the checkout; the save reader starts from our own streams only" >&2
fi

content_seeds="$dir/content-seeds"
rm -rf "$content_seeds"
mkdir -p "$content_seeds"
find "$root/content" -name '*.json' -not -path '*/StreamingAssets/*' -print0 |
  while IFS= read -r -d '' file; do
    cp "$file" "$content_seeds/$(echo "${file#"$root/content/"}" | tr '/' '_')"
  done

# The minute is shared so that the test command's time stays what it was with one target.
half=$((seconds / 2))
"$dir/tests/fuzz/nrbf_reader_fuzz" -max_total_time="$half" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$dir/findings/" "$dir/corpus/nrbf_reader_fuzz" "$save_seeds"
"$dir/tests/fuzz/content_loader_fuzz" -max_total_time="$((seconds - half))" -timeout=10 -print_final_stats=1 \
  -dict="$root/tests/fuzz/content.dict" -artifact_prefix="$dir/findings/" "$dir/corpus/content_loader_fuzz" \
  "$content_seeds"
