#!/usr/bin/env bash
# Installs every Debian package that building, testing and running need.
# Idempotent: packages already present are left alone.
set -euo pipefail

# fonts-wine: Wine's own fonts (Marlett draws the caption buttons), which
# tools/wine/session.py links into every prefix it makes.
packages=(
  build-essential cmake ninja-build make git pkg-config
  clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools
  g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32
  wine wine64 xvfb xdotool x11-utils x11-apps imagemagick
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-wine
  python3 python3-gi gir1.2-gtk-3.0 procps psmisc locales
  libx11-dev libxtst6
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if dpkg-query -W -f='${Status}' wine32 2>/dev/null | grep -q 'install ok installed'; then
  echo "setup: wine32 is installed; it makes 'wine' pick a 32-bit loader that cannot run here. Removing it." >&2
  DEBIAN_FRONTEND=noninteractive apt-get remove -y wine32 >/dev/null
fi

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages (run as root to install): ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Wine takes the Windows locale from the Unix one: the program runs as on a
# Japanese system (ANSI code page 932, Japanese weekday names).
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: the ja_JP.UTF-8 locale is missing (run as root to make it)" >&2
    exit 1
  fi
  localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
echo "setup: all packages present"
