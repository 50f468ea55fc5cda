# Shared by the real-host check scripts (sourced, not run).
#
# Ardour always runs with HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME pointing at a
# fresh folder, so the user's own Ardour set-up is never read or written, and the
# bundle under test is the only plug-in in that home's ~/.vst3.

ARDOUR_LIB=${ARDOUR_LIB:-/usr/lib/ardour7}
ARDOUR_LUA=${ARDOUR_LUA:-ardour7-lua}
VST3_SCANNER=${VST3_SCANNER:-$ARDOUR_LIB/ardour-vst3-scanner}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A missing Ardour is a failure, not a skip: CI installs it (tools/setup.sh).
require_ardour() {
  command -v "$ARDOUR_LUA" >/dev/null 2>&1 ||
    fail "'$ARDOUR_LUA' not found: Ardour 7 is not installed (tools/setup.sh installs the 'ardour' package)"
  [[ -x "$VST3_SCANNER" ]] ||
    fail "'$VST3_SCANNER' not found: Ardour 7 is not installed (tools/setup.sh installs the 'ardour' package)"
}

# bundle_of <path>: the .vst3 folder, given the folder itself or the module inside it.
bundle_of() {
  local path=$1
  if [[ -f "$path" ]]; then
    path=$(dirname "$(dirname "$(dirname "$path")")")
  fi
  [[ -d "$path" && "$path" == *.vst3 ]] || fail "'$1' is not a VST 3 bundle"
  (cd "$path" && pwd)
}

# make_ardour_home <bundle>: creates the temporary home in $WORK/home, shows the
# dummy backend, puts the bundle into ~/.vst3 and exports the variables.
make_ardour_home() {
  local bundle=$1
  export HOME="$WORK/home"
  export XDG_CONFIG_HOME="$HOME/.config"
  export XDG_CACHE_HOME="$HOME/.cache"
  export XDG_DATA_HOME="$HOME/.local/share"
  unset VST3_PATH LV2_PATH
  mkdir -p "$XDG_CONFIG_HOME/ardour7" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$HOME/.vst3"
  cat >"$XDG_CONFIG_HOME/ardour7/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
</Ardour>
EOF
  if [[ -n "$bundle" ]]; then
    ln -s "$bundle" "$HOME/.vst3/$(basename "$bundle")"
  fi
}

# new_work_dir: a temporary folder in $WORK, removed on exit unless ZV_HOST_KEEP=1.
new_work_dir() {
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/zv-host.XXXXXX")
  if [[ "${ZV_HOST_KEEP:-0}" == 1 ]]; then
    echo "keeping $WORK"
  else
    trap 'rm -rf "$WORK"' EXIT
  fi
}
