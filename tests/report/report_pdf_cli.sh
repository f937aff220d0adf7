#!/usr/bin/env bash
# `refcalc calc --report-pdf`: the real program writes the one-page report of a full
# evaporator run, with each caption beside its value.
set -euo pipefail
refcalc=$1
case_file=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$refcalc" calc --report-pdf "$work/report.pdf" "$case_file" > "$work/result.json"
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || { echo "expected one page, got $pages"; exit 1; }
size=$(pdfinfo "$work/report.pdf" | awk '/^Page size:/ {print $3, $5}')
[ "$size" = "595.276 841.89" ] || [ "$size" = "595 842" ] || { echo "not A4: $size"; exit 1; }
pdftotext -layout "$work/report.pdf" "$work/report.txt"
expect() {
  grep -Eq "$1" "$work/report.txt" || { echo "missing: $1"; cat "$work/report.txt"; exit 1; }
}
expect '^ *Расчет холодильной установки *$'
expect 'Холодопроизводительность \(Вт\) +2000'
expect 'Полезный массовый расход фреона \(кг/ч\) +35,83'
expect 'Полный массовый расход фреона \(кг/ч\) +52,71'
expect 'Макс\. коэффиц\. распараллеленности +2,5'
expect 'Холодильный коэффициент компрессора +[0-9]'
# A path the program cannot write is refused with exit 1 and leaves nothing behind.
if "$refcalc" calc --report-pdf "$work/missing/report.pdf" "$case_file" > /dev/null 2>&1; then
  echo "an unwritable report path was accepted"
  exit 1
fi
[ ! -e "$work/missing" ]

# Expects a refused report: exit 1 and the box text naming the path.
expect_refused() {
  local target=$1
  shift
  local rc=0
  "$@" calc --report-pdf "$target" "$case_file" > /dev/null 2> "$work/err" || rc=$?
  [ "$rc" = 1 ] || { echo "report to $target: exit $rc"; cat "$work/err"; exit 1; }
  grep -qF "Unable to write to $target" "$work/err" || { echo "no refusal:"; cat "$work/err"; exit 1; }
}

# A device is written directly and checked: /dev/full refuses the page, /dev/null takes
# it and stays a device. As root the test uses nodes of the same devices of its own, so
# a writer that renamed a file over its target could not harm the machine's /dev.
if [ "$(id -u)" = 0 ]; then
  full=$work/full null=$work/null
  mknod "$full" c 1 7
  mknod "$null" c 1 3
else
  full=/dev/full null=/dev/null
fi
expect_refused "$full" "$refcalc"
"$refcalc" calc --report-pdf "$null" "$case_file" > /dev/null
[ -c "$full" ] && [ -c "$null" ] || { echo "a device was replaced"; exit 1; }

# A report its user may not write (0444 in a writable folder) is refused and kept. Root
# may write anything, so as root this part runs as the unprivileged uid 65534.
mkdir "$work/ro"
cp "$work/report.pdf" "$work/ro/report.pdf"
chmod 0444 "$work/ro/report.pdf"
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if [ "$(id -u)" = 0 ]; then
  chmod 0755 "$work"
  chown -R 65534:65534 "$work/ro"
  # A checkout under a folder closed to others (mktemp -d) keeps uid 65534 from the
  # program itself; that says nothing about the refusal, so this part is skipped then.
  if "${as_nobody[@]}" test -x "$refcalc" -a -x "${refcalc%/*}/refcalc-windows"; then
    expect_refused "$work/ro/report.pdf" "${as_nobody[@]}" "$refcalc"
  else
    echo "skipped the read-only report: uid 65534 cannot reach $refcalc"
  fi
else
  expect_refused "$work/ro/report.pdf" "$refcalc"
fi
cmp "$work/report.pdf" "$work/ro/report.pdf"
[ "$(ls -A "$work/ro")" = report.pdf ] || { echo "left behind:"; ls -A "$work/ro"; exit 1; }

# A full disk: a real 64 KiB tmpfs with 8 KiB left, in a private mount namespace.
if [ "$(id -u)" = 0 ] && unshare -m true 2> /dev/null; then
  mkdir "$work/disk"
  unshare -m bash -s "$refcalc" "$case_file" "$work" << 'FULL'
set -euo pipefail
refcalc=$1 case_file=$2 work=$3 disk=$3/disk
mount -t tmpfs -o size=64k tmpfs "$disk"
cp "$work/report.pdf" "$disk/report.pdf"
head -c 40960 /dev/zero > "$disk/filler"
rc=0
"$refcalc" calc --report-pdf "$disk/report.pdf" "$case_file" > /dev/null 2> "$work/err" || rc=$?
[ "$rc" = 1 ] || { echo "report on a full disk: exit $rc"; exit 1; }
grep -qF "Unable to write to $disk/report.pdf: No space left on device" "$work/err" ||
  { cat "$work/err"; exit 1; }
cmp "$work/report.pdf" "$disk/report.pdf"
[ "$(ls -A "$disk" | tr '\n' ' ')" = "filler report.pdf " ] || { ls -A "$disk"; exit 1; }
# Once there is room again the same command writes the page.
rm "$disk/filler"
"$refcalc" calc --report-pdf "$disk/report.pdf" "$case_file" > /dev/null
pdfinfo "$disk/report.pdf" > /dev/null
FULL
else
  echo "SKIP full disk: a private tmpfs needs root and mount namespaces"
fi
echo "report page checked"
