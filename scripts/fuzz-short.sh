#!/usr/bin/env bash
# A short, time-limited run of the scene loader fuzzer (clang + libFuzzer), seeded with the
# test scenes. Exits non-zero on any finding. Usage: scripts/fuzz-short.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN="${1:-45}"
BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
bash scripts/install-deps.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTURFLINE_FUZZ=ON -DTURFLINE_SANITIZE=ON \
  -DTURFLINE_WERROR=OFF -DTURFLINE_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j 4 --target scene_loader_fuzz
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp tests/scenes/scenes/*.json content/scenes/*.json "$corpus"/
# Seeds past the nesting limits (objects 40 deep, arrays 300 and 100000 deep, a key after the deep
# value), so the fuzzer starts near them.
python3 - "$corpus" <<'PY'
import sys
d = sys.argv[1]
objects = "".join('{"name": "N%d", "children": [' % i for i in range(40)) + "]}" * 40
open(d + "/deep_children.json", "w").write('{"name": "Deep", "objects": [' + objects + "]}")
open(d + "/deep_arrays.json", "w").write('{"name": "Deep", "objects": [{"name": "A", "components": [{"type": "Transform", "fields": {"x": ' + "[" * 300 + "]" * 300 + "}}]}]}")
open(d + "/deep_arrays_long.json", "w").write('{"name": "Deep", "objects": [{"name": "A", "components": [{"type": "Transform", "fields": {"x": ' + "[" * 100000 + "]" * 100000 + ', "y": 1}}]}]}')
PY
ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$BUILD_DIR/scene_loader_fuzz" -artifact_prefix="$BUILD_DIR/" -max_total_time="$SECONDS_TO_RUN" -max_len=1048576 -timeout=10 \
  -print_final_stats=1 "$corpus"
