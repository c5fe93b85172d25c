#!/usr/bin/env bash
# A real `cmake --install` into a fresh prefix: the game, its content, its desktop entry and its
# icon land there; the installed program plays the installed content wherever it is started from,
# unless TRUCKBAY_CONTENT names another folder; a copy of it outside any prefix or build tree finds
# no content and says so.
# Usage: install_test.sh CMAKE BUILD_DIR OTHER_CONTENT_DIR
set -euo pipefail
cmake="$1" build="$2" other="$3"
# Not inside the build tree, which would count as the program's own.
prefix="$(mktemp -d "${TMPDIR:-/tmp}/truckbay-install-XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in bin/truckbay share/truckbay/content/scenes/giris.json share/applications/truckbay.desktop \
         share/icons/hicolor/scalable/apps/truckbay.svg; do
  [ -f "$prefix/$f" ] || fail "cmake --install left out $f"
done
grep -qxF 'Icon=truckbay' "$prefix/share/applications/truckbay.desktop" || fail "the desktop entry names another icon"

cd /
unset TRUCKBAY_CONTENT
installed="$prefix/share/truckbay/content"
version="$("$prefix/bin/truckbay" --version)" || fail "--version: $version"
[[ "$version" == *$'\n'"content folder $installed" ]] || fail "the installed program plays other content: $version"
# What it checks is what was installed: a broken scene added there is found.
cp "$(dirname "$0")/fixtures/broken_scene.json" "$installed/scenes/zz_broken.json"
set +e
checked="$("$prefix/bin/truckbay" check)"
rc=$?
set -e
[ "$rc" = 1 ] || fail "check exited $rc: $checked"
grep -qxF "ok      $installed/scenes/giris.json" <<<"$checked" || fail "check did not read $installed: $checked"
grep -qF "FAILED  $installed/scenes/zz_broken.json: scenes/zz_broken.json: /A: unknown component" <<<"$checked" \
  || fail "check missed the broken installed scene: $checked"

version="$(TRUCKBAY_CONTENT="$other" "$prefix/bin/truckbay" --version)" || fail "--version: $version"
[[ "$version" == *$'\n'"content folder $other" ]] || fail "TRUCKBAY_CONTENT did not win: $version"

mkdir -p "$prefix/elsewhere/bin"
cp "$prefix/bin/truckbay" "$prefix/elsewhere/bin/truckbay"
set +e
said="$("$prefix/elsewhere/bin/truckbay" check 2>&1)"
rc=$?
set -e
[ "$rc" = 2 ] || fail "a copy without content exited $rc: $said"
[[ "$said" == "truckbay: no content folder at $prefix/elsewhere/share/truckbay/content, and this program is not inside "*"; set TRUCKBAY_CONTENT" ]] \
  || fail "a copy without content said: $said"
echo "installed and played from $prefix"
