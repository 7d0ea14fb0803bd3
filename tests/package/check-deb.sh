#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks what it holds, unpacks it into a
# temporary root and starts the unpacked programs from there, a .Orvo file the way a file
# manager opens it. The package stays in BUILD_DIR/package-check/ for lint-deb.sh.
# Usage: check-deb.sh BUILD_DIR TEMPLATE...   (the templates the package must carry)
set -euo pipefail
build="$1"; shift
templates=("$@")
work="$(mktemp -d)"
launched=""
cleanup() {
  [ -n "$launched" ] && kill "$launched" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out="$build/package-check"
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$out"/orvo-programmer_*_"$(dpkg --print-architecture)".deb)
[ -f "${debs[0]}" ] || fail "no orvo-programmer_<version>_<arch>.deb in $(ls "$work/out")"
deb="${debs[0]}"

# The file list.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
expected=(
  /usr/bin/orvo-programmer /usr/bin/orvo /usr/bin/orvo-sim /usr/libexec/orvo-programmer/orvo-report
  /usr/lib/orvo-programmer/orvo-commands.so
  /usr/lib/udev/rules.d/70-orvo.rules
  /usr/share/applications/orvo-programmer.desktop /usr/share/mime/packages/orvo-programmer.xml
  /usr/share/man/man1/orvo.1.gz /usr/share/man/man1/orvo-sim.1.gz /usr/share/man/man1/orvo-programmer.1.gz
  /usr/share/doc/orvo-programmer/copyright /usr/share/doc/orvo-programmer/changelog.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/orvo-programmer.png"
             "/usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-orvo-config.png")
done
for template in "${templates[@]}"; do expected+=("/usr/share/orvo-programmer/$template"); done
expected+=("/usr/share/orvo-programmer/history-postgresql.sql")
for file in "${expected[@]}"; do
  grep -qxF "$file" "$work/files" || fail "the package lacks $file"
done

# The control data: shared-library dependencies found by shlibdeps, our own fields, postinst.
control="$(dpkg-deb -f "$deb")"
for field in "Maintainer: " "Section: utils" "Description: " "Depends: .*libqt6widgets6" \
             "Depends: .*libhidapi-hidraw0" "Depends: .*qt6-translations-l10n" \
             "Depends: .*libqt6sql6-sqlite" "Depends: .*libqt6sql6-psql"; do
  grep -q "^$field" <<<"$control" || fail "control field '$field' missing:"$'\n'"$control"
done
dpkg-deb -e "$deb" "$work/control"
grep -q "udevadm control --reload-rules" "$work/control/postinst" || fail "postinst does not reload the udev rules"
[ -x "$work/control/postinst" ] || fail "postinst is not executable"

# Unpacked into a temporary root, the programs run from there.
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/orvo-programmer.desktop" || fail "desktop entry rejected"
for page in orvo orvo-sim orvo-programmer; do  # the pages the build made, compressed
  gzip -dc "$root/usr/share/man/man1/$page.1.gz" | cmp -s - "$build/man/$page.1" ||
    fail "the package's $page.1.gz is not the page the build made"
done
"$root/usr/bin/orvo" --help | grep -q "^Usage: orvo" || fail "the unpacked orvo --help printed no usage"
# The report runs in its helper, found beside the unpacked orvo with the templates and the logo.
env -i PATH="$PATH" HOME="$work" "$root/usr/bin/orvo" report "$root/usr/share/orvo-programmer/Default.b" \
  -o "$work/unpacked.pdf" || fail "the unpacked orvo report failed"
[ -s "$work/unpacked.pdf" ] || fail "the unpacked orvo report wrote no PDF"

# A first start with an empty home finds the templates beside the executable and copies them.
home="$work/home"
mkdir -p "$home"
appdir="$home/.local/share/VASK/ORVO Zuderaziri (DE)"
env -i PATH="$PATH" HOME="$home" QT_QPA_PLATFORM=offscreen "$root/usr/bin/orvo-programmer" >"$work/gui.log" 2>&1 &
gui=$!
for _ in $(seq 100); do
  [ -f "$appdir/Values.ini" ] && [ -f "$appdir/Default.bin" ] && [ -f "$appdir/OrvoLng.tbl" ] && break
  kill -0 "$gui" 2>/dev/null || break
  sleep 0.1
done
running=yes; kill -0 "$gui" 2>/dev/null || running=no
kill "$gui" 2>/dev/null || true
wait "$gui" 2>/dev/null || true
[ "$running" = yes ] || { cat "$work/gui.log" >&2; fail "the unpacked orvo-programmer ended at start"; }
for file in Values.ini Default.bin OrvoLng.tbl; do
  [ -f "$appdir/$file" ] || { cat "$work/gui.log" >&2; fail "first start did not prepare $file"; }
done
cmp -s "$appdir/Default.bin" "$root/usr/share/orvo-programmer/Default.b" || fail "Default.bin is not the shipped template"
grep -q "^AppVersion=" "$appdir/Values.ini" || fail "Values.ini carries no AppVersion"

# .Orvo files from the desktop: the package's file type names them in any case, its desktop entry
# takes them, and launching the entry on one (as a file manager's double-click does, with %f
# filled in) starts the unpacked program with the file as its one argument.
share="$root/usr/share"
update-mime-database "$share/mime"
update-desktop-database "$share/applications"
desktop=(env -i PATH="$root/usr/bin:$PATH" HOME="$home" XDG_DATA_HOME="$work/nodata" XDG_DATA_DIRS="$share"
         XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen)
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
for name in "Frau Huber.Orvo" "HUBER.ORVO" "huber.orvo"; do
  cp "$root/usr/share/orvo-programmer/Default.b" "$work/$name"
  type="$("${desktop[@]}" gio info -a standard::content-type "$work/$name" | sed -n 's/.*standard::content-type: //p')"
  [ "$type" = "application/x-orvo-config" ] || fail "$name is of type '$type', not application/x-orvo-config"
done
handlers="$("${desktop[@]}" gio mime application/x-orvo-config)"
grep -q "orvo-programmer.desktop" <<<"$handlers" ||
  fail "the desktop entry is not offered for application/x-orvo-config:"$'\n'"$handlers"
# GLib appends the file even to an Exec line without %f; other desktops pass it only to %f.
grep -Eq '^Exec=orvo-programmer( .*)? %f( |$)' "$share/applications/orvo-programmer.desktop" ||
  fail "the desktop entry's Exec line takes no file (%f)"
file="$work/Frau Huber.Orvo"
"${desktop[@]}" gio launch "$share/applications/orvo-programmer.desktop" "$file" >"$work/launch.log" 2>&1 ||
  { cat "$work/launch.log" >&2; fail "gio launch refused the desktop entry"; }
for _ in $(seq 100); do  # the launched program, found by the file it was given
  for cmdline in /proc/[0-9]*/cmdline; do
    if tr '\0' '\n' <"$cmdline" 2>/dev/null | grep -qxF "$file"; then
      pid="${cmdline#/proc/}"; launched="${pid%/cmdline}"
    fi
  done
  [ -n "$launched" ] && break
  sleep 0.1
done
[ -n "$launched" ] || fail "launching the desktop entry on a .Orvo file started no program with the file"
mapfile -d '' argv <"/proc/$launched/cmdline"
[ "$(readlink "/proc/$launched/exe")" = "$root/usr/bin/orvo-programmer" ] && [ "${#argv[@]}" -eq 2 ] ||
  fail "the desktop entry started $(readlink "/proc/$launched/exe") with: ${argv[*]}"
sleep 1
kill -0 "$launched" 2>/dev/null || fail "orvo-programmer ended at once with a .Orvo file (it should ask for the password)"
echo "package ok: $(basename "$deb")"
