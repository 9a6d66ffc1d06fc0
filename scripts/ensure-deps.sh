#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are here: installs them when
# run as root, otherwise says which to install.
set -euo pipefail

# Callers may name more packages, as make bench does for its comparison program.
needed=(cmake g++ make pkg-config libncurses-dev libgtest-dev libvterm-dev tmux ncurses-term groff-base \
    python3 cups cups-client cups-daemon "$@")
missing=()
for package in "${needed[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
else
    echo "Please install these Debian packages first: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
