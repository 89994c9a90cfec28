#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium (tests/web/browser.test.js).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# A site of its own: the one that tools/web/play.sh serves stays whole while the tests run.
export TT_WEB_SITE=$root/build-web/test-site TT_WEB_PROBE=1
"$here/build.sh"
cd "$root/tests/web"
[ -d node_modules/chrome-remote-interface ] || npm ci --no-audit --no-fund --silent
# A page that hangs never answers the harness's own waits: each test fails after 90 s instead.
exec node --test --test-reporter=spec --test-timeout=90000 --test-concurrency=1 site.test.js browser.test.js saves.test.js phone.test.js packs.test.js play_site.test.js
