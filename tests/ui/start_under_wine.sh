#!/usr/bin/env bash
# One start of kexselector.exe under Wine on a virtual display, on a fresh demo directory: the
# main window must show, with its title, within a minute. With a third argument, a picture of
# the screen is saved there once it shows (scripts/screenshots).
#   start_under_wine.sh KEXCTL_EXE KEXSELECTOR_EXE [PICTURE]
set -euo pipefail
kexctl=$(realpath "$1") selector=$(realpath "$2") picture=${3:+$(realpath -m "$3")}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$@"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/kex-wine-start.XXXXXX")
pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  wineserver -k >/dev/null 2>&1 || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
# A prefix of its own, made on this display: one made without a display cannot show windows.
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export KEXSEL_LOCK_DIR="Z:$work/lock"
timeout 300 wineboot -i >/dev/null 2>&1
wine "$kexctl" make-demo "Z:$work/demo" >/dev/null 2>&1
# The library of the last run, as the program itself keeps it: the window opens at once.
printf 'Z:%s\r\n' "$(printf '%s' "$work/demo/KEX" | tr / '\\')" >"$work/demo/EAW/LastKEXDir"
(cd "$work/demo/EAW" && exec wine "$selector") >"$work/out.log" 2>&1 &
pid=$!
for _ in $(seq 120); do
  window=$(xwininfo -root -tree 2>/dev/null | grep -m1 '"KEX Selector' | awk '{print $1}' || true)
  if [ -n "$window" ]; then
    sleep 3  # drawn, not only mapped
    [ -n "$picture" ] && import -window "$window" "$picture"
    echo "the main window shows under Wine"
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "kexselector.exe ended before its window showed:" >&2
    cat "$work/out.log" >&2
    exit 1
  fi
  sleep 0.5
done
echo "no main window within a minute:" >&2
xwininfo -root -tree >&2 || true
cat "$work/out.log" >&2
exit 1
