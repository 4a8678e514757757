#!/bin/sh
# Installs what the build and the tests need on Debian 12, as root. Does
# nothing when everything is there already.
set -eu
packages="cmake make g++ g++-multilib googletest mingw-w64 g++-mingw-w64-i686-posix
          wine wine32:i386 xvfb x11-utils"

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi
missing=""
for package in $packages; do
    dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done
if [ -n "$missing" ]; then
    echo "setup: installing$missing"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
fi
