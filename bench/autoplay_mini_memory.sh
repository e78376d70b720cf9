#!/bin/sh
# Resident memory over a long mini-game run: `--autoplay-mini 20` headless (140 games from the hub,
# a fresh preferences file), the memory after the first round against after the last game.
# Target: within 5 MB. Usage: bench/autoplay_mini_memory.sh [build dir, default build/dev]
set -eu
build=${1:-build/dev}
prefs=$(mktemp -d)/prefs.db
out=$("$build/app/twinsight" --headless --seed 7 --prefs "$prefs" --autoplay-mini 20 2>/dev/null | grep '^autoplay-mini:')
rm -rf "$(dirname "$prefs")"
echo "$out"
first=$(echo "$out" | sed -n 's/.*after the first round \([0-9.]*\) MB.*/\1/p')
last=$(echo "$out" | sed -n 's/.*after the last game \([0-9.]*\) MB.*/\1/p')
awk -v a="$first" -v b="$last" 'BEGIN {
    d = b - a; printf "resident memory: %.1f MB after the first round, %.1f MB after the last game: %+.1f MB (target within 5 MB)\n", a, b, d
    exit (d <= 5 && d >= -5) ? 0 : 1 }'
