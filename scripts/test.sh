#!/usr/bin/env bash
# Sets everything up, then builds and runs the whole test suite twice: in release mode, and with
# AddressSanitizer and UndefinedBehaviorSanitizer. Builds are incremental.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc)"
for config in release asan; do
  echo "== $config: build" >&2
  "$root/scripts/build.sh" "$config"
  echo "== $config: tests" >&2
  ctest --test-dir "$root/build/$config" --output-on-failure -j "$jobs" --timeout 600
done
echo "== fuzz: the save file reader and the content loader, 30 seconds each" >&2
"$root/scripts/fuzz.sh" 60
