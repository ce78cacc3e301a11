#!/usr/bin/env bash
# Runs a Windows program of the build under wine64: the test runner of the cross-build (the toolchain's
# emulator, for ctest and the test discovery).
#   tests/windows/wine-run.sh PROGRAM.exe ARGS...
# - wine hides the Linux side's QT_* variables from Windows programs (they are meant for the Linux Qt) and
#   passes WINEQT_* on as QT_*: every QT_* variable here (QT_QPA_PLATFORM=offscreen of the window tests)
#   is handed on that way;
# - without a console, Qt writes its messages and Qt Test its log to the debugger: QT_FORCE_STDERR_LOGGING
#   sends them to the standard streams, where ctest reads them;
# - the offscreen platform on Windows knows only the fonts of one folder: the fonts of the program's
#   folder, unless QT_QPA_FONTDIR names another.
set -euo pipefail

while IFS='=' read -r name _; do
    case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done < <(env)
export WINEQT_FORCE_STDERR_LOGGING=1
fonts=$(dirname "$1")/fonts
if [ -z "${QT_QPA_FONTDIR:-}" ] && [ -d "$fonts" ]; then
    export WINEQT_QPA_FONTDIR="Z:$(cd "$fonts" && pwd)"
fi
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
exec "$wine" "$@"
