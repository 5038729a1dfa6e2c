#!/usr/bin/env bash
# Installs every Debian package Korvela needs to build, run, test and benchmark.
# Idempotent: when everything is already present it only checks and returns.
set -euo pipefail

packages=(
  # build and run
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins libsqlite3-dev
  libtesseract-dev libleptonica-dev tesseract-ocr-rus tesseract-ocr-eng
  libx11-dev libxtst-dev libxfixes-dev fonts-dejavu-core
  # tests, benchmarks and the format check
  clang-format libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox trayer xclip xdotool x11-utils imagemagick dbus sqlite3
  xterm stterm desktop-file-utils
  # the update check's tests: a throw-away certificate authority, trusted in place of the
  # system's roots (unshare and mount come with util-linux and mount, always present)
  openssl ca-certificates
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
