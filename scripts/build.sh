#!/usr/bin/env bash
# Configures (once) and builds one configuration incrementally.
#   scripts/build.sh release   -> build/release
#   scripts/build.sh asan      -> build/asan (AddressSanitizer + UndefinedBehaviorSanitizer, one
#                                 translation unit per source: a header a file forgets to include
#                                 shows here, where unity batches would hide it; line tables only,
#                                 enough for the sanitizers' reports and a quarter faster to build
#                                 than full debug information, which the debug build has)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
config="${1:-release}"
shift || true
dir="$root/build/$config"
case "$config" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRATFALL_SANITIZE=ON -DPRATFALL_UNITY=OFF
              -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1") ;;
  debug) flags=(-DCMAKE_BUILD_TYPE=Debug -DPRATFALL_UNITY=OFF) ;;
  *) echo "build.sh: unknown configuration '$config' (release, asan, debug)" >&2; exit 2 ;;
esac
# Whether the folder's cache already holds every -DNAME=VALUE of the configuration (the cache
# writes NAME:TYPE=VALUE); a folder made before its configuration changed is configured again.
configured() {
  local flag setting
  for flag in "${flags[@]}"; do
    setting="${flag#-D}"
    awk -v name="${setting%%=*}:" -v value="${setting#*=}" \
      'index($0, name) == 1 { sub(/^[^=]*=/, ""); found = ($0 == value) } END { exit !found }' \
      "$dir/CMakeCache.txt" || return 1
  done
}
if [ ! -f "$dir/build.ninja" ] || ! configured; then
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" "$@" >/dev/null
fi
cmake --build "$dir"
