#!/usr/bin/env bash
# tools/install.sh: installs the bundle into $VST3_INSTALL_DIR, replaces an
# installed copy whole, leaves no staging folder, and refuses a folder that is
# not a built bundle.
# Usage: install_check.sh <install.sh> <bundle>
set -euo pipefail
install=$1
bundle=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
so="Contents/$(uname -m)-linux/ZarvikVeltaro.so"

VST3_INSTALL_DIR="$dest" "$install" "$bundle" >/dev/null
cmp "$bundle/$so" "$dest/ZarvikVeltaro.vst3/$so"

touch "$dest/ZarvikVeltaro.vst3/stale-file"
VST3_INSTALL_DIR="$dest" "$install" "$bundle/" >/dev/null
[[ ! -e "$dest/ZarvikVeltaro.vst3/stale-file" ]] || { echo "old bundle not replaced" >&2; exit 1; }
cmp "$bundle/$so" "$dest/ZarvikVeltaro.vst3/$so"
[[ $(ls -A "$dest") == "ZarvikVeltaro.vst3" ]] || { echo "left over: $(ls -A "$dest")" >&2; exit 1; }

if VST3_INSTALL_DIR="$dest" "$install" "$dest/Nothing.vst3" 2>/dev/null; then
  echo "a missing bundle was installed" >&2
  exit 1
fi
echo "install check passed"
