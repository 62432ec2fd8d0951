#!/usr/bin/env bash
# level-replay must play every shipped level exactly as the game does (the same result line): it
# is what the ARM builds are judged by.
#   same-as-game.sh LEVEL_REPLAY GAME SOURCE_DIR GENERATED_ASSETS_DIR
set -euo pipefail
replay_program=$1 game=$2 source=$3 generated=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
played=0
for replay in "$source"/tests/replays/level*.json; do
  level=$(basename "$replay" .json)
  level=${level#level}
  mine=$(ASAN_OPTIONS=detect_leaks=0 "$replay_program" --assets "$source/assets" --assets "$generated" \
           --data "$data/replay-$level" --play-level "$level" --inputs "$replay" 2>/dev/null | tail -1)
  theirs=$(ASAN_OPTIONS=detect_leaks=0 "$game" --headless --data "$data/game-$level" --play-level "$level" \
             --inputs "$replay" 2>/dev/null | tail -1)
  if [ -z "$mine" ] || [ "$mine" != "$theirs" ]; then
    echo "level $level: level-replay printed '$mine', the game '$theirs'"
    exit 1
  fi
  played=$((played + 1))
done
echo "$played levels played alike"
[ "$played" -gt 0 ]
