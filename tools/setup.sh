#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the host checks need,
# but only those that are missing, so a second run costs nothing.
# Usage: tools/setup.sh [--no-hosts]   (--no-hosts skips Ardour and the LV2 tools)
set -euo pipefail

build_packages=(
  build-essential cmake ninja-build pkg-config
  libcairo2-dev libfreetype-dev libpng-dev zlib1g-dev nlohmann-json3-dev
  libsndfile1-dev
  libxcb1-dev libxcb-shm0-dev libxfixes-dev
  xvfb xauth
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev llvm-14
)
# Real hosts used by the end-to-end checks and the comparison benchmark.
host_packages=(ardour x42-plugins lv2file imagemagick x11-utils openbox xdotool)

want=("${build_packages[@]}")
if [[ "${1:-}" != "--no-hosts" ]]; then
  want+=("${host_packages[@]}")
fi

missing=()
for pkg in "${want[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "setup: these packages are missing and this user cannot install them: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
