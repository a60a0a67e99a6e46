#!/usr/bin/env bash
# Builds the release configuration, installs it into a staging folder and makes the Debian package.
#   scripts/package.sh   -> build/package/stage/usr/... (the installed tree)
#                           build/package/pratfall_<version>_<arch>.deb
# Install the package with `sudo apt install ./build/package/pratfall_*.deb`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release >&2
out="$root/build/package"
rm -rf "$out"
mkdir -p "$out"
cmake --install "$root/build/release" --prefix "$out/stage/usr" >/dev/null
# CPack installs again into a folder of its own and asks dpkg-shlibdeps for the libraries' packages.
(cd "$root/build/release" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb="$(ls "$out"/*.deb)"
echo "staged: $out/stage"
echo "package: $deb"
dpkg-deb --field "$deb" Depends | sed 's/^/depends: /'
