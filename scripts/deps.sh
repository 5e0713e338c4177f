#!/usr/bin/env bash
# Installs the Debian 12 packages that building (and, with "test", testing)
# needs, only those that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

build_pkgs=(cmake make g++ pkg-config qt6-base-dev libgl-dev libcanberra-dev
    libcanberra-pulse sound-theme-freedesktop fonts-dejavu-core)
# The Debian package (cpack -G DEB): dpkg-shlibdeps, and file to find the programs.
build_pkgs+=(dpkg-dev file)
# Configuring also sets up the tests: googletest and the X11 probe's headers.
build_pkgs+=(googletest libgtest-dev libx11-dev)
# The translations' table for the Windows face (and the core's tests of it)
# is written by a Python script.
build_pkgs+=(python3)
# The tray icon waits for the desktop's XEmbed tray through XFixes.
build_pkgs+=(libxcb1-dev libxcb-xfixes0-dev)
# The bubble: drawn from its SVG source at scales other than 100 % and 200 %
# (Qt's SVG image plugin, loaded then), shaped at device pixels (SHAPE).
build_pkgs+=(qt6-svg-dev libxcb-shape0-dev)
# The translations: lrelease compiles them (qt6-tools-dev gives CMake its
# LinguistTools), and Qt's own make its dialogs and buttons speak them too.
build_pkgs+=(qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
# Qt's Wayland platform: the program falls back to it where there is no XWayland.
build_pkgs+=(qt6-wayland)
# The desktops' Do Not Disturb that lives in GSettings (GNOME, Cinnamon, MATE).
build_pkgs+=(libglib2.0-dev)
test_pkgs=(xvfb xauth trayer xdotool x11-utils x11-xserver-utils
    openbox imagemagick tesseract-ocr pulseaudio pulseaudio-utils sox dbus-x11 at-spi2-core
    python3 python3-pyatspi desktop-file-utils appstream)
# The tests' StatusNotifierWatcher (Gio) and the private bus it runs on.
test_pkgs+=(python3-gi gir1.2-glib-2.0 dbus-daemon)
# A headless Wayland compositor without XWayland.
test_pkgs+=(weston)
# GNOME's notification settings, set by the tests with gsettings.
test_pkgs+=(gsettings-desktop-schemas libglib2.0-bin)
# Called by name: dbus-send (asking the buses), useradd (the package test's user).
test_pkgs+=(dbus-bin passwd)
# Debian's checker of packages, which the package test runs over the .deb.
test_pkgs+=(lintian)
# GTK's themes for Qt programs, light and dark (QT_QPA_PLATFORMTHEME=gtk3).
test_pkgs+=(qt6-gtk-platformtheme)
# A Bengali font, and one with Urdu's letters (DejaVu Sans has Arabic's and
# Persian's, not ہ ے ڈ), for the settings window measured and seen in them.
test_pkgs+=(fonts-lohit-beng-bengali fonts-sil-scheherazade)
# Compositing managers, for the bubble's looks under one.
test_pkgs+=(xcompmgr picom)

# The Windows build and its tests: mingw-w64 (the -posix thread model) and Wine.
test_pkgs+=(wine wine64 g++-mingw-w64-x86-64-posix)
# The Windows installer (makensis), and Wine's Tahoma for the program's windows.
test_pkgs+=(nsis fonts-wine)
# Remaking the artwork (resources/src/make-assets.sh): rsvg-convert draws the
# SVG sources at each size.
test_pkgs+=(librsvg2-bin)
# The locale definitions the Windows end-to-end tests build an Arabic locale
# from (localedef), for Wine to start in Arabic.
test_pkgs+=(locales)

wanted=("${build_pkgs[@]}")
[ "${1:-}" = test ] && wanted+=("${test_pkgs[@]}")

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
