#!/usr/bin/env bash
# The Debian package, made from this build tree (nothing is built again),
# unpacked into a scratch root and run as a user who is not root, with a fresh
# home folder: the installed quillon-cli makes the build tree's report, and the
# installed desktop program starts offscreen and writes under that home only.
#
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/wayglow-package-XXXXXX")
quillon_pid=""
cleanup() {
  if [ -n "$quillon_pid" ]; then kill -KILL "$quillon_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
chmod 755 "$scratch"

# ------------------------------------------------------------ the package
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$scratch"/package/wayglow_*.deb)
[ -f "${debs[0]}" ] || fail "no wayglow_*.deb made"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
# The Qt runtime comes from the programs' links, the fonts are named.
for needed in libqt6core6 libqt6widgets6 libqt6pdfwidgets6 libqt6network6 fonts-liberation; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# Debian's own checks find no error (its warnings are printed).
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log" >&2; fail "lintian finds errors in the package"; }
  grep -v "^running with root privileges" "$scratch/lintian.log" | sed 's/^/lintian: /' || true
fi

root=$scratch/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
for file in bin/quillon bin/quillon-cli \
  share/wayglow/Sample-PostTop-150W.cie share/wayglow/Quillon.hlp share/wayglow/Quillon-gray.bmp \
  share/wayglow/Quillon-UserGuide.pdf share/wayglow/Quillon-UpdateHistory.pdf \
  share/wayglow/Road_Lighting_Terminology_AS-NZS1158.pdf \
  share/applications/wayglow.desktop share/icons/hicolor/scalable/apps/wayglow.svg \
  share/mime/packages/wayglow.xml share/man/man1/quillon.1.gz share/man/man1/quillon-cli.1.gz \
  share/bash-completion/completions/quillon-cli; do
  [ -f "$root/usr/$file" ] || fail "the package lacks /usr/$file"
done
for resource in Sample-PostTop-150W.cie Quillon.hlp Quillon-gray.bmp Quillon-UserGuide.pdf; do
  cmp -s "$build/bin/$resource" "$share/wayglow/$resource" || fail "/usr/share/wayglow/$resource differs from the build tree's"
done
file "$root/usr/bin/quillon-cli" | grep -q "stripped" || fail "quillon-cli is not stripped"
# Built with the distribution's hardening flags (as scripts/build.sh does):
# position-independent, relocations bound at start and read-only, the stack
# protector and the checked forms of the C library's functions.
if grep -q '^CMAKE_CXX_FLAGS:STRING=.*-D_FORTIFY_SOURCE' "$build/CMakeCache.txt"; then
  for program in quillon quillon-cli; do
    elf=$root/usr/bin/$program
    dynamic=$(readelf -d "$elf")
    symbols=$(readelf --dyn-syms -W "$elf")
    grep -qE 'FLAGS_1.*\bPIE\b' <<<"$dynamic" || fail "$program is not position-independent"
    grep -qE 'FLAGS.*\bBIND_NOW\b' <<<"$dynamic" || fail "$program does not bind at start (BIND_NOW)"
    readelf -lW "$elf" | grep -q GNU_RELRO || fail "$program has no read-only relocations"
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    grep -qE '__[a-z_]+_chk\b' <<<"$symbols" || fail "$program uses no checked functions (_FORTIFY_SOURCE)"
  done
fi

# The menu entry and the file types are valid for the desktop's own tools.
desktop-file-validate "$share/applications/wayglow.desktop" || fail "the menu entry is not valid"
mkdir -p "$scratch/mime/packages"
cp "$share/mime/packages/wayglow.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime" 2>"$scratch/mime.log" || { cat "$scratch/mime.log" >&2; fail "the file types"; }
for glob in "application/x-wayglow-itable:\*.cie" "application/x-ies-photometry:\*.ies" "application/x-eulumdat:\*.ldt"; do
  grep -qx "$glob" "$scratch/mime/globs" || fail "no file type for $glob"
done
grep -q "^MimeType=.*application/x-wayglow-itable;" "$share/applications/wayglow.desktop" ||
  fail "the menu entry does not open I-tables"
for page in quillon quillon-cli; do
  [ -z "$(MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)" ] ||
    fail "the manual page $page has warnings"
done

# ------------------------------------------------------------ the user
# Root tests as "nobody", with the unpacked installation made that user's
# own: even an installation the user can write is never written.
home=$scratch/home
mkdir -p "$home/runtime" "$scratch/tmp" "$scratch/cwd"
chmod 700 "$home/runtime"
if [ "$(id -u)" -eq 0 ]; then
  uid=65534
  chown -R "$uid:$uid" "$root" "$home" "$scratch/tmp" "$scratch/cwd"
  as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
else
  uid=$(id -u)
  as_user=()
fi
# A fresh environment: nothing of the caller's XDG folders, a private TMPDIR.
as_user+=(env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 TMPDIR="$scratch/tmp"
  XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen)
run_as_user() { (cd "$scratch/cwd" && exec "${as_user[@]}" "$@"); }

# ------------------------------------------------------------ quillon-cli
cp "$build/bin/Sample-PostTop-150W.cie" "$scratch/sample.cie"
chmod 644 "$scratch/sample.cie"
report=(local --itable "$scratch/sample.cie" --light-source HPS --ip 6 --category P3 --heights 4:6:1
  --widths 6:12:2 --company "Package Test" --run-date "2026-01-02 03:04:05")
"$build/bin/quillon-cli" "${report[@]}" >"$scratch/build-report.txt"
run_as_user "$root/usr/bin/quillon-cli" "${report[@]}" >"$scratch/installed-report.txt" ||
  fail "the installed quillon-cli failed"
[ -s "$scratch/build-report.txt" ] || fail "the build tree's report is empty"
cmp "$scratch/build-report.txt" "$scratch/installed-report.txt" ||
  fail "the installed quillon-cli's report differs from the build tree's"

# ------------------------------------------------------------ quillon
touch "$scratch/stamp"
sleep 0.1
(cd "$scratch/cwd" && exec "${as_user[@]}" "$root/usr/bin/quillon") >"$scratch/quillon.log" 2>&1 &
quillon_pid=$!
data=$home/.local/share/wayglow
for _ in $(seq 1 300); do
  [ -e "$data/Quillon-Instance.lock" ] && break
  kill -0 "$quillon_pid" 2>/dev/null || { cat "$scratch/quillon.log" >&2; fail "quillon ended at start-up"; }
  sleep 0.1
done
[ -e "$data/Quillon-Instance.lock" ] || fail "quillon made no data folder with its lock in $data"
sleep 1
kill -0 "$quillon_pid" 2>/dev/null || { cat "$scratch/quillon.log" >&2; fail "quillon did not keep running"; }
# The usual end: the shut-down remembers the window's place in the settings.
kill -TERM "$quillon_pid"
wait "$quillon_pid" 2>/dev/null || true
quillon_pid=""
[ -s "$data/Quillon-user.cfg" ] || { ls -la "$data" >&2; fail "quillon wrote no settings in $data"; }

# Nothing anywhere else: not in the installation, its working directory or
# its TMPDIR; as root, nothing of that user's in the shared temporary folders.
elsewhere=$(find "$root" "$scratch/cwd" "$scratch/tmp" -newer "$scratch/stamp" ! -path "$scratch/tmp")
[ -z "$elsewhere" ] || fail "quillon wrote outside its home: $elsewhere"
if [ "$uid" = 65534 ]; then
  elsewhere=$(find /tmp /var/tmp /dev/shm -xdev -user "$uid" -newer "$scratch/stamp" ! -type s \
    -not -path "$scratch/*" 2>/dev/null || true)
  [ -z "$elsewhere" ] || fail "quillon wrote outside its home: $elsewhere"
fi
echo "package $(basename "$deb"): $(du -k "$deb" | cut -f1) kB, installed programs match the build tree"
