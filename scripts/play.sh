#!/usr/bin/env bash
# Sets everything up, builds the game and plays it in a window. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release >&2
exec "$root/build/release/app/pratfall" "$@"
