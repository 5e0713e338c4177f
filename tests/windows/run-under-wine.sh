#!/bin/sh
# CTest's emulator for the cross-built tests: runs one Windows program under
# Wine. scripts/test-windows.sh sets up the prefix (WINEPREFIX) and keeps one
# Wine server running for the whole run; by itself this uses ~/.wine.
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or HTML engine prompts; sound through ALSA only, never a PulseAudio
# that Wine might start and leave behind.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winepulse.drv=d}"
exec wine "$@"
