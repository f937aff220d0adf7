#!/usr/bin/env bash
# clang-tidy and cppcheck over the core (no Qt), clang-format over the whole tree.
# Exit status is non-zero on any finding.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files 'src/base/*.cpp' 'src/props/*.cpp' 'src/calc/*.cpp' 'src/materials/*.cpp' \
  'src/heatgain/*.cpp' 'src/coldroom/*.cpp' 'src/study/*.cpp' 'src/case/*.cpp' 'src/cli/*.cpp' \
  'src/fluids/*.cpp' 'src/fluids/data/*.cpp')
status=0
echo "clang-tidy on ${#sources[@]} core files"
out=$(printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null) || true
if grep -q 'warning:\|error:' <<<"$out"; then
  echo "$out"
  status=1
fi
echo "cppcheck"
# Suppressions, one line each:
#  missingIncludeSystem: system and library headers are not cppcheck's business.
#  unusedFunction: the API is used by the windows and the CLI, outside this file set.
cppcheck --quiet --error-exitcode=1 --std=c++20 --language=c++ --enable=warning,performance,portability \
  --inline-suppr --suppress=missingIncludeSystem -I src "${sources[@]}" || status=1
echo "field names in the calculations"
# The calculations take numbers and records; only the press scripts know the windows'
# fields, so a component name in these files is a calculation reaching into a window.
pure=(src/calc/Evaporator.h src/calc/Evaporator.cpp src/calc/Condenser.h src/calc/Condenser.cpp
  src/calc/Compressor.h src/calc/Compressor.cpp src/calc/MassFlow.h src/calc/MassFlow.cpp
  src/calc/Cycle.h src/calc/Cycle.cpp src/calc/Exchanger.h src/calc/Counts.h
  src/calc/Bundle.h src/calc/Bundle.cpp
  src/heatgain/HeatGain.cpp src/coldroom/ColdRoom.cpp)
if grep -nE '"(Edit|ComboBox|ListView|Memo|Label|Button)[0-9]' "${pure[@]}"; then
  echo "a field-name literal in a calculation file (read it in the press script)"
  status=1
fi
echo "include order between folders"
# One folder, one layer: an include of a folder on the same line or above in src/layers.txt
# fails, and so does one that closes a loop.
python3 scripts/check-layers.py . || status=1
echo "clang-format"
# Every C++ file of the tree keeps the repository's format (make format fixes it).
formatting=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror 2>&1) || true
if grep -q 'error:' <<<"$formatting"; then
  grep -m 20 'error:' <<<"$formatting"
  status=1
fi
exit $status
