#!/bin/sh
# The uninstaller end to end, as a user would meet it: in a throwaway copy
# of the booted prefix the build's package is installed with the real
# setuptool.exe and removed with the real removetool.exe through its
# "UninstallString", both driven from outside by remove_driver.exe
# (tests/tools/remove/driver), which also tries the refusals first. On the
# host, the prefix's files and registry after the removal must equal a
# snapshot taken before the installation, but for the uninstaller's own
# copy in the Windows folder and the user's product key, which stay.
# Usage: remove-e2e.sh BUILD_DIR REMOVE_DRIVER_EXE
set -u
build=$(cd "$1" && pwd)
driver="$2"
[ -e "$build/package/setup/removetool.exe" ] || { echo "remove-e2e: the package has no setup/removetool.exe"; exit 1; }
. "$(dirname "$0")/scratch-prefix.sh"
scratch_prefix remove-e2e || exit 1
own_display || exit 1
cp -a "$build/package" "$work/package"
run="$build/wine-run"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

# Files below drive C (temporary folders left out) and the home Wine links
# the desktop to, then the two software trees of the registry as the
# server leaves them in the prefix's files when it ends (it writes them
# then): each key named as reg names it, its write time left out, then its
# values. Read on the host, a tree cannot come back cut short as a
# listing of a loaded Wine process can.
snapshot() {
  WINEPREFIX="$work/prefix" wineserver -w 2>/dev/null
  {
    (cd "$work/prefix/drive_c" && find . \( -path ./windows/temp -o -iname temp \) -prune -o -print)
    (cd "$work/home" && find . -print | sed 's|^|home/|')
  } | LC_ALL=C sort >"$1.files"
  { regtree HKEY_LOCAL_MACHINE "$work/prefix/system.reg"; regtree HKEY_CURRENT_USER "$work/prefix/user.reg"; } \
    >"$1.reg"
}

# `regtree ROOT FILE`: the keys below Software of a registry file.
regtree() {
  LC_ALL=C awk -v root="$1" '
    /^\[/ {
      key = $0
      sub(/\] [0-9]+$/, "", key)
      key = substr(key, 2)
      gsub(/\\\\/, "\\", key)
      keep = key ~ /^Software(\\|$)/
      if (keep) print root "\\" key
      next
    }
    /^#time=/ { next }
    keep && NF' "$2"
}

snapshot "$work/before"
run_logged remove-e2e "$work/driver.log" "$run" "$driver" "$(winpath "$work/package/setuptool.exe")" \
  "$(winpath "$work/package")"
rc=$?
[ "$rc" -eq 0 ] || exit "$rc"
snapshot "$work/after"

status=0
grep -v '^\./windows/removetool\.exe$' "$work/after.files" >"$work/after.kept"
if ! cmp -s "$work/before.files" "$work/after.kept"; then
  echo "remove-e2e: files differ from before the installation (< before, > after):"
  diff "$work/before.files" "$work/after.kept" | head -40
  status=1
fi
grep -q '^\./windows/removetool\.exe$' "$work/after.files" ||
  { echo "remove-e2e: the uninstaller's copy should stay"; status=1; }
# The user's product key stays (emptied); every other key is as before. The
# prefix copied may already hold that key from tests run earlier in it, so
# it is left out of both sides.
userkey() {
  LC_ALL=C awk '/^HKEY_CURRENT_USER\\Software\\Tarnwick Melvora/ { skip = 1; next }
                /^HKEY_/ { skip = 0 } !skip' "$1"
}
userkey "$work/before.reg" >"$work/before.regkept"
userkey "$work/after.reg" >"$work/after.regkept"
if ! cmp -s "$work/before.regkept" "$work/after.regkept"; then
  echo "remove-e2e: the registry differs from before the installation (< before, > after):"
  diff "$work/before.regkept" "$work/after.regkept" | iconv -c -f CP932 -t UTF-8 | head -40
  status=1
fi
[ "$status" -eq 0 ] && echo "remove-e2e: $(wc -l <"$work/before.files") files and $(wc -l <"$work/before.reg") registry lines as before the installation"
exit "$status"
