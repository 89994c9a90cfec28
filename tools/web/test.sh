#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium (tests/web/browser.test.js).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$here/build.sh"
cd "$root/tests/web"
[ -d node_modules/chrome-remote-interface ] || npm ci --no-audit --no-fund --silent
# A page that hangs never answers the harness's own waits: each test fails after 90 s instead.
exec node --test --test-reporter=spec --test-timeout=90000 --test-concurrency=1 browser.test.js saves.test.js phone.test.js
