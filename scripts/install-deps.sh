#!/bin/bash
# Installs the Debian 12 packages the game, its build and its tests need (as root).
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build lld pkg-config ccache clang libclang-rt-14-dev
  libogre-1.12-dev ogre-1.12-tools libois-dev libtinyxml-dev libboost-dev libboost-thread-dev
  libfreeimage-dev libfreetype-dev libzzip-dev zlib1g-dev libvorbis-dev libogg-dev libopenal-dev libasound2-dev
  libsdl2-dev libx11-dev libxrandr-dev libgl-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core sox openbox
  abcmidi fluidsynth fluid-soundfont-gm
  librsvg2-bin python3 python3-pil
)
missing=()
for package in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
