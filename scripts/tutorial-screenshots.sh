#!/usr/bin/env bash
# Window screenshots of the tutorials for docs/tutorials.md: level 1's hand on its way from the
# leader to the starter cache, and level 4's rocket yard (its wall up, the hand leading to the
# weapon house), from a fresh save that has seen level 4's town pop-up.
#
# Usage: scripts/tutorial-screenshots.sh [BUILD_DIR]   (needs Xvfb; writes docs/screenshots/tutorial-*.png)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
. "$repo/scripts/screenshot-common.sh"
build="${1:-$repo/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$repo/docs/screenshots"

window_shot "$build" --level 1 --data-dir "$work/data1" --no-menu \
  --screenshot "$repo/docs/screenshots/tutorial-hand.png" --frames "${FRAMES:-50}"

# The leader walks south-west toward the weapon house, then stands.
cat > "$work/west.json" <<'JSON'
{"screen": [1280, 720], "events": [{"frame": 5, "axes": [-1, -0.45], "frames": 70}]}
JSON
"$build/turfline" prefs set NewTownPopUpShown4 int 1 --data-dir "$work/data4" >/dev/null
window_shot "$build" --level 4 --data-dir "$work/data4" --no-menu --input "$work/west.json" \
  --screenshot "$repo/docs/screenshots/tutorial-rocket-yard.png" --frames "${YARD_FRAMES:-140}"
