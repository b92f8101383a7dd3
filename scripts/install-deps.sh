#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the sample game need.
# Safe to run again: only what is missing is installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libluajit-5.1-dev luajit
  lua-cjson-dev lua-lpeg-dev lua-socket-dev
  libcurl4-openssl-dev libasio-dev nlohmann-json3-dev
  libminizip-dev zlib1g-dev liblzma-dev libssl-dev
  libstb-dev libsndfile1-dev libbullet-dev
  libfreetype-dev fonts-dejavu-core
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  zip unzip
  gettext
  ccache python3
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
