#!/usr/bin/env bash
# Installs what the build and the tests need, only what is missing: Debian packages with
# apt (clang and its runtimes for scripts/fuzz.sh among them, the accessibility bus and its
# Python client for the screen-reader test), then the npm packages the
# images are rendered from (into node_modules/ of the repo).
set -euo pipefail
cd "$(dirname "$0")/.."
pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libqt6svg6 libgl-dev libssl-dev libfontconfig-dev libjpeg-dev
      libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev
      openssl fonts-bebas-neue fonts-liberation fonts-noto-core xvfb xauth poppler-utils
      dbus-daemon at-spi2-core python3-pyatspi
      clang libclang-rt-dev)
command -v npm >/dev/null 2>&1 || pkgs+=(nodejs npm)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm records what it installed in node_modules/.package-lock.json; a lock file newer than
# that record, or a package that is not there, means the tree is out of date.
stamp=node_modules/.package-lock.json
if [ ! -f node_modules/flag-icons/package.json ] || [ ! -f node_modules/@tabler/icons/package.json ] \
   || [ ! -f "$stamp" ] || [ package-lock.json -nt "$stamp" ]; then
  echo "setup: installing npm packages"
  npm ci --no-audit --no-fund --loglevel=error
fi
