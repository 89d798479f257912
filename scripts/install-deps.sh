#!/usr/bin/env bash
# Installs the Debian packages the project needs: `play` what building and playing the game needs,
# `all` (the default) that and what the tests, benchmarks, fuzzing and packaging need.
# Idempotent: packages already present are skipped; nothing is asked interactively.
set -euo pipefail

PLAY=(
  cmake g++ make pkg-config git
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libopenal-dev libvorbis-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libspdlog-dev libcli11-dev
  libgl1-mesa-dri fonts-dejavu-core libtinygltf-dev libfontconfig-dev
)
TEST=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev
  fluidsynth fluid-soundfont-gm sox vorbis-tools
)

case "${1:-all}" in
  play) PACKAGES=("${PLAY[@]}") ;;
  all) PACKAGES=("${PLAY[@]}" "${TEST[@]}") ;;
  *) echo "usage: $0 [play|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
