#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Korvel needs,
# and generates the Persian locale. Safe to run again; quick when all is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  qt6-svg-dev qt6-webengine-dev qt6-webengine-dev-tools libqt6opengl6-dev
  qt6-qpa-plugins libgl1-mesa-dri
  libsodium-dev
  libxlsxwriter-dev libminizip-dev libxml2-dev libxslt1-dev libjpeg-dev libgif-dev
  qtkeychain-qt6-dev qt6-translations-l10n
  libbenchmark-dev
  clang-14 libclang-rt-14-dev
  locales fonts-noto-core fonts-dejavu-core
  xvfb xauth dbus dbus-x11 gnome-keyring libsecret-tools
  xdg-utils libx11-dev
  poppler-utils unzip
  openssl libssl-dev zlib1g-dev
)

# The encrypted database engine, version 4 or later. Debian 12's main archive has only 3.4.1
# (on SQLite 3.15 of 2016), so on Debian 12 these come from Debian's own bookworm-backports,
# pinned there for these packages only; everything else stays from the main archive.
sqlcipher_packages=(libsqlcipher-dev sqlcipher)
sqlcipher_minimum=4

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

recent_enough() {
  local version
  installed "$1" || return 1
  version=$(dpkg-query -W -f='${Version}' "$1")
  dpkg --compare-versions "$version" ge "$sqlcipher_minimum"
}

# Writes a file of apt's configuration when its content differs; returns 0 when it changed.
write_apt_file() {
  local path=$1 content=$2
  if [ -f "$path" ] && [ "$(cat "$path")" = "$content" ]; then return 1; fi
  printf '%s\n' "$content" | "${sudo_cmd[@]}" tee "$path" >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
for p in "${sqlcipher_packages[@]}"; do
  recent_enough "$p" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  codename=$( (. /etc/os-release && echo "${VERSION_CODENAME:-}") 2>/dev/null || true)
  if [ "$codename" = bookworm ]; then
    write_apt_file /etc/apt/sources.list.d/korvel-backports.sources "Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" || true
    write_apt_file /etc/apt/preferences.d/korvel-sqlcipher "Package: libsqlcipher-dev libsqlcipher1 libsqlcipher0 sqlcipher
Pin: release n=bookworm-backports
Pin-Priority: 990" || true
  fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  for p in "${sqlcipher_packages[@]}"; do
    if ! recent_enough "$p"; then
      echo "setup: $p $sqlcipher_minimum or later is needed, but apt installed $(dpkg-query -W -f='${Version}' "$p" 2>/dev/null)" >&2
      exit 1
    fi
  done
fi

if ! locale -a 2>/dev/null | grep -qi '^fa_IR\.utf-\?8$'; then
  if ! grep -q '^fa_IR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'fa_IR.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen
fi
