#!/bin/bash
# Window pictures of the pause menu, the settings page, the HUD's settings panel, the privacy
# text and the colour-blind palette with the left-hand layout, into docs/screenshots/. Each runs
# level 1 on a private virtual display with a fresh saved state and settings, and sends the keys
# and clicks through xdotool a few seconds in (the picture is taken after a fixed frame count).
# Usage: scripts/settings-screenshots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build}/turfline
out=$root/docs/screenshots
mkdir -p "$out"

shot() {  # FILE FRAMES "SETTING=VALUE ..." ACTIONS...
  local file=$1 frames=$2 preset=$3
  shift 3
  local tmp display xvfb game
  tmp=$(mktemp -d)
  display=":$((200 + RANDOM % 300))"
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  for kv in $preset; do "$bin" settings set "${kv%%=*}" "${kv#*=}" --config-dir "$tmp/config" >/dev/null; done
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" play --level 1 --data-dir "$tmp/data" --config-dir "$tmp/config" \
    --screenshot "$out/$file" --frames "$frames" >/dev/null 2>&1 &
  game=$!
  sleep 4
  for a in "$@"; do
    case $a in
      click:*) xy=${a#click:}; DISPLAY=$display xdotool mousemove "${xy%,*}" "${xy#*,}" click 1 ;;
      *) DISPLAY=$display xdotool key "$a" ;;
    esac
    sleep 0.5
  done
  wait "$game"
  kill "$xvfb"
  rm -rf "$tmp"
  echo "$out/$file"
}

shot pause-menu.png 500 "" Escape
shot settings-page.png 500 "" Escape click:640,397
shot settings-panel.png 400 "" o
shot privacy-text.png 400 "" o click:640,427
shot colour-blind-left-hand.png 200 "accessibility.colourBlind=on controls.leftHand=on"
