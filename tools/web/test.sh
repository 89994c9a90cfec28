#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium (tests/web/browser.test.js).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$here/build.sh"
cd "$root/tests/web"
[ -d node_modules/chrome-remote-interface ] || npm ci --no-audit --no-fund --silent
exec node --test --test-reporter=spec browser.test.js
