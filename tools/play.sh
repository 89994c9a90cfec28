#!/usr/bin/env bash
# Sets up, builds and runs the game; any arguments are passed to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" build -DTT_SANITIZE=OFF
exec "$root/build/twintiles" "$@"
