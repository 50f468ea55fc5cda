#!/usr/bin/env bash
# Lets Ardour's VST 3 scanner load a bundle and checks the class it recorded.
#
# Usage: scan_check.sh --bundle <X.vst3 or module .so> [--class-category <category>]
#          [--expect <attribute>=<value>]...
#
# The scanner loads the module (dlopen, ModuleEntry, GetPluginFactory), reads the
# factory and class information, creates an instance, initialises it and asks
# for its buses, then writes a cache file (XML, one <VST3Info> per class). Each
# --expect names an attribute of that <VST3Info> element and its exact text,
# e.g. --expect name=ZarvikVeltaro --expect category="Fx|EQ" (Ardour's "category"
# is the class's sub-categories, and "vendor" falls back to the factory's vendor
# when the class names none). The class category itself ("Audio Module Class"
# for an effect; Ardour skips other classes) shows only in the scanner's
# messages, where --class-category looks for it.
# The scanner's exit status is 0 even when it rejects a module, so the check
# reads its messages and the cache file instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/host_env.sh"

bundle="" class_category="" expects=()
while (($#)); do
  case "$1" in
    --bundle) bundle=$2 ;;
    --class-category) class_category=$2 ;;
    --expect) expects+=("$2") ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done
[[ -n "$bundle" ]] || fail "--bundle is required"
require_ardour
new_work_dir
bundle=$(bundle_of "$bundle")
make_ardour_home ""

echo "--- ardour-vst3-scanner -v $bundle"
LD_LIBRARY_PATH=$ARDOUR_LIB timeout 120 "$VST3_SCANNER" -v -f "$bundle" >"$WORK/scan.log" 2>&1 ||
  { cat "$WORK/scan.log"; fail "the scanner crashed or timed out"; }
cat "$WORK/scan.log"
if grep -q "\[ERROR\]" "$WORK/scan.log"; then
  fail "the scanner reported an error"
fi

mapfile -t caches < <(find "$XDG_CACHE_HOME" -name '*.v3i' -type f)
((${#caches[@]} == 1)) || fail "expected one scanner cache file, found ${#caches[@]}"
echo "--- cache ${caches[0]#"$WORK/"}"
cat "${caches[0]}"
echo

infos=$(grep -o '<VST3Info [^>]*>' "${caches[0]}" || true)
[[ -n "$infos" ]] || fail "the cache lists no audio effect class"
(($(wc -l <<<"$infos") == 1)) || fail "the cache lists more than one class"

status=0
if [[ -n "$class_category" ]]; then
  name=$(grep -o ' name="[^"]*"' <<<"$infos" | sed -n '1,1p' | sed 's/^ name="//; s/"$//')
  if grep -qF "Class: 0 '$name' '$class_category'" "$WORK/scan.log"; then
    echo "ok: class category = \"$class_category\""
  else
    echo "MISMATCH: the scanner did not report class '$name' as \"$class_category\""
    status=1
  fi
fi
for e in "${expects[@]}"; do
  attribute=${e%%=*}
  value=${e#*=}
  actual=$(grep -o " $attribute=\"[^\"]*\"" <<<"$infos" | sed -n '1,1p' | sed "s/^ $attribute=\"//; s/\"\$//")
  if [[ "$actual" == "$value" ]]; then
    echo "ok: $attribute = \"$value\""
  else
    echo "MISMATCH: $attribute = \"$actual\", expected \"$value\""
    status=1
  fi
done
((status == 0)) || fail "the scanned class information differs from the expected"
echo "PASS: Ardour scanned $(basename "$bundle")"
