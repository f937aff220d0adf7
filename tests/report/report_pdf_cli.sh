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
echo "report page checked"
