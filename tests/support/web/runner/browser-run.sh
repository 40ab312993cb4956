#!/bin/sh
# Runs a GUI test binary that emscripten built (PROGRAM.js beside its .wasm) in a page
# of headless Chromium: browser-run.sh PROGRAM.js [ARGUMENT...] (run.js says how).
set -eu
node=$(command -v node || command -v nodejs || true)
if [ -z "$node" ]; then
    echo "browser-run.sh: node not found (Debian package nodejs)" >&2
    exit 127
fi
exec "$node" "$(dirname "$0")/run.js" "$@"
