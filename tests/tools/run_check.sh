#!/usr/bin/env bash
# tools/run.sh tells where render wrote the audio, the state and the editor's
# picture, and only what was written. run.sh runs here in a copy of the tree
# whose set-up and build do nothing and whose render is a stand-in that writes
# the files its options name (as the real one does) and answers a chosen exit
# status.
# Usage: run_check.sh <tools/run.sh>
set -euo pipefail
run=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/tools" "$tree/build/release/bin" "$tree/cwd"
cp "$run" "$tree/tools/run.sh"
printf '#!/usr/bin/env bash\nexit 0\n' >"$tree/tools/setup.sh"
printf '#!/usr/bin/env bash\nexit 0\n' >"$tree/tools/build.sh"
cat >"$tree/build/release/bin/render" <<'STUB'
#!/usr/bin/env bash
status=${FAKE_RENDER_STATUS:-0}
for a in "$@"; do [[ "$a" == --list || "$a" == --help ]] && { echo "text only"; exit 0; }; done
while (($#)); do
  case "$1" in
    --out | --state-out | --editor-png) ((status == 0 || status == 5)) && echo x >"$2"; shift 2 ;;
    --bypass) shift ;;
    *) shift 2 ;;
  esac
done
echo "render: realtime factor 42"
exit "$status"
STUB
chmod +x "$tree"/tools/*.sh "$tree/build/release/bin/render"

failures=0
# check <what> <render status> <expected run.sh status> <expected lines> -- <run.sh arguments>
# Expected lines are separated by "|"; "" expects none. Runs in $tree/cwd.
check() {
  local what=$1 render_status=$2 want_status=$3 want=$4
  shift 5
  local got status=0
  (cd "$tree/cwd" && FAKE_RENDER_STATUS=$render_status bash "$tree/tools/run.sh" "$@" >"$tree/printed") || status=$?
  got=$({ grep " written to " "$tree/printed" || true; } | paste -sd'|')
  if [[ "$got" != "$want" || "$status" != "$want_status" ]]; then
    echo "FAIL $what: printed '$got' (status $status), expected '$want' (status $want_status)" >&2
    failures=$((failures + 1))
  fi
}

release=$tree/build/release
cwd=$tree/cwd
check "the main job without options" 0 0 \
  "audio written to $release/out.wav|editor picture written to $release/editor.png" --
check "a relative output, named from the current folder" 0 0 \
  "audio written to $cwd/song-eq.wav" -- --in song.wav --out song-eq.wav --set "EQ1 Gain=4"
check "the saved state and an absolute picture" 0 0 \
  "state written to $cwd/s.bin|editor picture written to $tree/picture.png" -- \
  --state-out s.bin --bypass --editor-png "$tree/picture.png"
check "a --set text that looks like an option is no file" 0 0 \
  "audio written to $cwd/a.wav" -- --set "--out" --out a.wav
check "written with non-finite samples counted" 5 5 "audio written to $cwd/b.wav" -- --out b.wav
check "render failed: nothing written, its status passed on" 4 4 "" -- --out c.wav --editor-png c.png
check "--list writes nothing" 0 0 "" -- --out d.wav --list

((failures == 0)) || exit 1
echo "run.sh check passed"
