#!/usr/bin/env bash
# Fails when the engine folder holds what belongs to a game or a device: Chinese text (the game's
# language: its lines come in through the game's text table), the game's name, reference size or
# camera, or a platform's header. SQLite and JSON headers are the engine's own.
set -uo pipefail
engine=${1:-$(cd "$(dirname "$0")/.." && pwd)/src/engine}
status=0
report() {
    if [ -n "$2" ]; then
        echo "$1:"
        echo "$2"
        status=1
    fi
}
# Han characters only: the line breaker's tables of CJK punctuation and kana are rules about
# characters, not text.
report "Chinese text in the engine" "$(grep -rnP '[\x{3400}-\x{4dbf}\x{4e00}-\x{9fff}\x{f900}-\x{faff}]' "$engine")"
report "the game's name, size or camera in the engine" \
    "$(grep -rn 'twintiles\|Twin Tiles\|连连看\|1242\|2208\|GameCamera' "$engine")"
report "a platform's header in the engine" \
    "$(grep -rn '#include *<\(SDL\|emscripten\|sys/\|unistd\.h\|fcntl\.h\)' "$engine")"
exit $status
