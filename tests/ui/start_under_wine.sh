#!/usr/bin/env bash
# One start of kexselector.exe under Wine on a virtual display, on a fresh demo directory: the
# main window must show, with its title, within a minute. With a third argument, a picture of
# the screen is saved there once it shows (scripts/screenshots).
#   start_under_wine.sh KEXCTL_EXE KEXSELECTOR_EXE [PICTURE]
set -euo pipefail
kexctl=$1 selector=$2 picture=${3:-}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$@"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/kex-wine-start.XXXXXX")
pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
export WINEDEBUG=-all KEXSEL_LOCK_DIR="Z:$work/lock"
wine "$kexctl" make-demo "Z:$work/demo" >/dev/null
# The library of the last run, as the program itself keeps it: the window opens at once.
printf 'Z:%s\r\n' "$(printf '%s' "$work/demo/KEX" | tr / '\\')" >"$work/demo/EAW/LastKEXDir"
(cd "$work/demo/EAW" && exec wine "$selector") >"$work/out.log" 2>&1 &
pid=$!
for _ in $(seq 120); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"KEX Selector'; then
    sleep 3  # drawn, not only mapped
    [ -n "$picture" ] && import -window root "$picture"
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
