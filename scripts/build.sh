#!/usr/bin/env bash
# Configures (once) and builds one configuration incrementally.
#   scripts/build.sh release   -> build/release
#   scripts/build.sh asan      -> build/asan (AddressSanitizer + UndefinedBehaviorSanitizer)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
config="${1:-release}"
shift || true
dir="$root/build/$config"
case "$config" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRATFALL_SANITIZE=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g") ;;
  debug) flags=(-DCMAKE_BUILD_TYPE=Debug -DPRATFALL_UNITY=OFF) ;;
  *) echo "build.sh: unknown configuration '$config' (release, asan, debug)" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" "$@" >/dev/null
fi
cmake --build "$dir"
