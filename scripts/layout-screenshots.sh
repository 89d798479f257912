#!/usr/bin/env bash
# Window screenshots of the screen layout for docs/screen-layout.md: level 1's HUD in landscape
# (1280 x 720) and portrait (1080 x 1920) while the player drags the joystick, and the goal
# banner with a Cyrillic level name and goal (from a content copy whose level descriptions are
# translated).
#
# Usage: scripts/layout-screenshots.sh [BUILD_DIR]   (needs Xvfb; writes docs/screenshots/layout-*.png)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
. "$repo/scripts/screenshot-common.sh"
build="${1:-$repo/build}"
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
out="$repo/docs/screenshots"
mkdir -p "$out"

# A drag that starts low on the left and pulls up and right; the picture is taken mid-drag.
drag() {  # FILE X Y: the press point in window pixels from the lower left
  local x=$2 y=$3
  cat > "$1" <<JSON
{"events": [
  {"frame": 60, "pointer": "down", "position": [$x, $y]},
  {"frame": 62, "pointer": "move", "position": [$((x + 20)), $((y + 10))]},
  {"frame": 64, "pointer": "move", "position": [$((x + 40)), $((y + 25))]}]}
JSON
}

drag "$work/drag-landscape.json" 220 160
window_shot "$build" --level 1 --no-menu --window 1280x720 --data-dir "$work/data1" \
  --input "$work/drag-landscape.json" --screenshot "$out/layout-hud-1280x720.png" --frames 70
echo "$out/layout-hud-1280x720.png"

drag "$work/drag-portrait.json" 300 420
XVFB_SCREEN=1080x1920x24 window_shot "$build" --level 1 --no-menu --window 1080x1920 --data-dir "$work/data2" \
  --input "$work/drag-portrait.json" --screenshot "$out/layout-hud-1080x1920.png" --frames 70
echo "$out/layout-hud-1080x1920.png"

content="$work/content"
content_copy "$repo" "$content"
rm "$content/settings"
cp -r "$repo/content/settings" "$content/settings"
python3 - "$content/settings/LevelDescriptions.json" <<'PY'
import json, sys
path = sys.argv[1]
doc = json.load(open(path))
doc["fields"]["names"][0] = "Первое дело"
doc["fields"]["goals"][0] = "Займи заставу и подними флаг"
json.dump(doc, open(path, "w"), ensure_ascii=False, indent=2)
PY
window_shot "$build" --content "$content" --level 1 --no-menu --window 1280x720 --data-dir "$work/data3" \
  --screenshot "$out/layout-cyrillic-1280x720.png" --frames 40
echo "$out/layout-cyrillic-1280x720.png"
