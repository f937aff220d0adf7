#!/usr/bin/env bash
# The windowed program, started as a user starts it, ignores SIGXFSZ from its start: a save
# past the file-size limit (ulimit -f) is then a write error its box reports, not the end of
# the program.
set -euo pipefail
refcalc=$1
work=$(mktemp -d)
pid=
finish() {
  if [ -n "$pid" ]; then
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"

"$refcalc" > "$work/out.txt" 2>&1 &
pid=$!
# SIGXFSZ is signal 25, bit 24 of the mask of ignored signals. The launcher becomes the
# windowed program in the same process; a few seconds are more than its start needs.
for _ in $(seq 1 100); do
  if [ "$(cat "/proc/$pid/comm" 2> /dev/null)" = refcalc-windows ]; then
    ignored=$(awk '/^SigIgn:/ {print $2}' "/proc/$pid/status")
    if (( (16#$ignored >> 24) & 1 )); then
      exit 0
    fi
  fi
  if ! kill -0 "$pid" 2> /dev/null; then
    echo "the program ended at its start:"
    cat "$work/out.txt"
    exit 1
  fi
  sleep 0.05
done
echo "the windowed program does not ignore SIGXFSZ (ignored: ${ignored:-not read})"
exit 1
