#!/usr/bin/env bash
# Builds the browser version and serves it on http://127.0.0.1:PORT/ (default 8080).
# Usage: tools/web/play.sh [PORT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/build.sh"
exec python3 "$here/serve.py" "$here/../../build-web/site" "${1:-8080}"
