#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Korvel needs,
# and generates the Persian locale. Safe to run again; quick when all is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  libqt6svg6-dev qt6-webengine-dev qt6-webengine-dev-tools libqt6opengl6-dev
  qt6-qpa-plugins libgl1-mesa-dri
  libsqlcipher-dev sqlcipher libsodium-dev
  libxlsxwriter-dev libxml2-dev libxslt1-dev
  qtkeychain-qt6-dev qt6-translations-l10n
  libbenchmark-dev
  locales fonts-noto-core fonts-dejavu-core
  xvfb xauth dbus dbus-x11 gnome-keyring libsecret-tools
  xdg-utils libx11-dev
  poppler-utils unzip
  openssl
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^fa_IR\.utf-\?8$'; then
  if ! grep -q '^fa_IR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'fa_IR.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen
fi
