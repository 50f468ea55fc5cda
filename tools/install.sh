#!/usr/bin/env bash
# Installs the built VST 3 bundle where Linux hosts look for it.
# Usage: tools/install.sh [bundle]
#   bundle    the ZarvikVeltaro.vst3 folder (default: build/release/ZarvikVeltaro.vst3)
# The destination is $VST3_INSTALL_DIR when set, else ~/.vst3. An installed
# copy is replaced whole: the new bundle is copied next to it first, so a
# failed copy leaves the old one in place.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bundle=${1:-$here/build/release/ZarvikVeltaro.vst3}
bundle=${bundle%/}
dest=${VST3_INSTALL_DIR:-$HOME/.vst3}
name=$(basename "$bundle")

binary="$bundle/Contents/$(uname -m)-linux/${name%.vst3}.so"
if [[ "$name" != *.vst3 || ! -f "$binary" ]]; then
  echo "install.sh: '$bundle' is not a built VST 3 bundle (no $binary); build it first" >&2
  exit 1
fi

mkdir -p "$dest"
staging=$(mktemp -d "$dest/.$name.XXXXXX")
trap 'rm -rf "$staging"' EXIT
cp -R "$bundle" "$staging/"
rm -rf "${dest:?}/$name"
mv "$staging/$name" "$dest/$name"
echo "installed $dest/$name"
