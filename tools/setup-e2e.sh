#!/bin/sh
# The installer end to end, as a new user would meet it: the build's
# installation package is copied, the real setuptool.exe is started from it
# in a throwaway copy of the booted prefix and driven from outside by
# setup_driver.exe (tests/tools/setup/driver), which also reads the links
# back and names the registry values; registry-check.sh then compares those
# with `wine reg query`, and on the host the installed tree must equal the
# package's files byte for byte.
# Usage: setup-e2e.sh BUILD_DIR SETUP_DRIVER_EXE
set -u
build=$(cd "$1" && pwd)
driver="$2"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qomva-setup.XXXXXX")
trap 'rm -rf "$work"' EXIT
[ -s "$build/package/setup/setup.dat" ] || { echo "setup-e2e: no package in $build/package"; exit 1; }
[ -e "$build/package/setuptool.exe" ] || { echo "setup-e2e: the package has no setuptool.exe"; exit 1; }
cp -a "$build/package" "$work/package"
# The package carries the real uninstaller; the installer copies it and
# writes the uninstall entry that names it.
[ -e "$work/package/setup/removetool.exe" ] || { echo "setup-e2e: the package has no setup/removetool.exe"; exit 1; }
mkdir "$work/empty"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

# On the host, after the run: the files the installer copies (the package
# less its setup folder and the installer itself) must lie in the install
# folder of the prefix copy, byte for byte, and nothing else.
cat >"$work/tree-check.sh" <<'HOOK'
installed="$1/drive_c/Program Files/Tarnwick Melvora"
package="$QO_E2E_WORK/package"
[ -d "$installed" ] || { echo "setup-e2e: nothing installed in $installed"; exit 1; }
(cd "$package" && find . -type f ! -path './setup/*' ! -path ./setuptool.exe | LC_ALL=C sort) \
  >"$QO_E2E_WORK/want-files.txt"
(cd "$installed" && find . -type f | LC_ALL=C sort) >"$QO_E2E_WORK/got-files.txt"
if ! cmp -s "$QO_E2E_WORK/want-files.txt" "$QO_E2E_WORK/got-files.txt"; then
  echo "setup-e2e: the installed files differ from the package's (< package, > installed):"
  diff "$QO_E2E_WORK/want-files.txt" "$QO_E2E_WORK/got-files.txt" | head -40
  exit 1
fi
while IFS= read -r f; do
  cmp -s "$package/$f" "$installed/$f" || { echo "setup-e2e: $f differs"; exit 1; }
done <"$QO_E2E_WORK/want-files.txt"
echo "setup-e2e: $(wc -l <"$QO_E2E_WORK/want-files.txt") installed files equal the package's"
HOOK
QO_E2E_WORK="$work" QO_CHECK_HOOK="$work/tree-check.sh" sh "$here/registry-check.sh" "$build" \
  "$driver" "$(winpath "$work/package/setuptool.exe")" "$(winpath "$work/package")" \
  "$(winpath "$work/empty")"
