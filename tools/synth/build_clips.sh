#!/usr/bin/env bash
# Regenerates every clip in assets/Voice from the song sources in tools/synth/songs.
# Music is encoded to OGG Vorbis with a serial number fixed per clip, so a rebuild gives the
# same bytes; effects stay 16-bit WAV. Needs cmake, a C++20 compiler and oggenc (vorbis-tools).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-synth"
out="$root/assets/Voice"

command -v oggenc >/dev/null || { echo "oggenc is missing: apt-get install vorbis-tools" >&2; exit 1; }
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTT_BENCH=OFF >/dev/null
cmake --build "$build" --target tt_synth -j"$(nproc)" >/dev/null
synth="$build/tools/synth/tt_synth"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

render() {
  local song=$1 name
  name=$(basename "$song" .song)
  "$synth" "$song" "$work/$name.wav"
  if grep -qE '^clip[[:space:]]+music' "$song"; then
    local serial
    serial=$(printf '%s' "$name" | cksum | cut -d' ' -f1)
    oggenc -Q -q 0.5 -s "$serial" -o "$out/$name.ogg" "$work/$name.wav"
    rm -f "$out/$name.wav"
  else
    cp "$work/$name.wav" "$out/$name.wav"
    rm -f "$out/$name.ogg"
  fi
}

pids=()
for song in "$root"/tools/synth/songs/*.song; do
  render "$song" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
