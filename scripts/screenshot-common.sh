# Shared by the window screenshot scripts (sourced, not run): a content folder beside the shipped
# one that the script may change, and a window run under Xvfb on the fixed frame time.

# content_copy REPO CONTENT [all|boot]: links the shipped assets into CONTENT and copies what the
# scripts change: project.json and, with "all" (the default), the build list and every scene; with
# "boot", the boot scene alone (the script writes its own build list and scene).
content_copy() {
  local repo="$1" content="$2" scenes="${3:-all}" sub
  mkdir -p "$content/scenes"
  for sub in animation materials meshes models music settings sounds templates input ui; do ln -s "$repo/content/$sub" "$content/$sub"; done
  cp "$repo/content/project.json" "$content/"
  if [ "$scenes" = all ]; then
    cp "$repo/content/build.json" "$content/"
    cp "$repo"/content/scenes/*.json "$content/scenes/"
  else
    cp "$repo/content/scenes/Boot.json" "$content/scenes/"
  fi
}

# window_shot BUILD ARGS...: `turfline play ARGS` in a 1280 x 720 Xvfb window with the software
# renderer and no sound (XVFB_SCREEN=WxHxD for another virtual screen).
window_shot() {
  local build="$1"
  shift
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1280x720x24}" "$build/turfline" play "$@"
}
