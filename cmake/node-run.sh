#!/bin/sh
# Runs a program that emscripten built (PROGRAM.js beside its .wasm) with node:
# node-run.sh PROGRAM.js [ARGUMENT...]
# From node 18 on, fetch() exists, and emscripten 3.1.6's loader would then fetch
# the .wasm as from a web server instead of reading the file; without fetch it
# reads the file. Both Debian's node and a newer one take the flag.
set -eu
node=$(command -v node || command -v nodejs || true)
if [ -z "$node" ]; then
    echo "node-run.sh: node not found (Debian package nodejs)" >&2
    exit 127
fi
exec "$node" --no-experimental-fetch "$@"
