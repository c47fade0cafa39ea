#!/usr/bin/env bash
# Installs the Debian packages the build needs; without root it prints the install line instead.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config ccache clang-format git
  libsqlite3-dev nlohmann-json3-dev libnotify-dev
  libcpp-httplib-dev libmicrohttpd-dev libsodium-dev libcrack2-dev cracklib-runtime libcurl4-openssl-dev
  libpq-dev postgresql libsecret-1-dev openssl
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-cjk fonts-noto-color-emoji
  # The window test: a display of its own, real clicks, screenshots.
  python3 xvfb xdotool imagemagick
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
