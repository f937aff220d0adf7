#!/usr/bin/env bash
# How soon the program's main window is mapped when its folder holds books of 100 000
# entries (materials.mat, materials_f.mat, Insulator.mat, Insulator_f.mat), min / median /
# max over RUNS starts, beside the same with the shipped books. The program reads its data
# files from its own folder, so a copy of it goes into a scratch folder with the books.
# Run by hand on an X server, e.g.:
#   xvfb-run -a -s "-screen 0 1400x1000x24" bash -c \
#     'openbox & sleep 1; tests/bench/window-start-big-book.sh build/bin 9'
set -euo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
runs=${2:-7}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/refcalc-big-book-XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
cp -- "$bin/refcalc" "$bin/refcalc-windows" "$bin/material.lst" "$scratch/"
cp -r -- "$bin/material" "$scratch/"
"$bin/book_bench" --write-books "$scratch"
echo "shipped books:"
"$bin/window_start" "$runs" -- "$bin/refcalc"
echo "books of 100 000 entries:"
"$bin/window_start" "$runs" -- "$scratch/refcalc"
