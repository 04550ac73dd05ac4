#!/usr/bin/env bash
# kexctl status on a KEX directory of 3,000 add-on folders, as a whole process.
set -euo pipefail
kexctl=$1 root=$2
export KEXSEL_LOCK_DIR=$root/lock
kex=$root/KEX
if [ ! -d "$kex/A-Folder 2999" ]; then
  for i in $(seq 0 2999); do
    kinds=(A G N m Q); k=${kinds[$((i % 5))]}
    mkdir -p "$kex/$k-Folder $i"; printf 'Folder %d\r\n' "$i" > "$kex/$k-Folder $i/contents.txt"
  done
fi
cd "$root/EAW"
hyperfine --warmup 3 --runs 20 -N "$kexctl status" --export-json "$root/status.json" | sed -n '1,4p'
