#!/usr/bin/env bash
# Runs the benchmarks against a finished build: start-up to the title screen, 10,000 replayed
# commands, and the window program (first frame, idle at the title and at the prompt, typed keys,
# memory), and start-up with many artifact names; prints two tables and one line.
# Usage: bench/run.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build}")
headless=$build/questor/frontends/headless/questor-headless
window=$build/questor/frontends/window/questor
writer=$build/bench/write_large_adventure
probe=$build/bench/window_probe
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait; rm -rf "$work"' EXIT

# Fresh copies, so that no run sees what an earlier one left in the folder.
cp -r "$build/demo" "$work/demo"
for n in 250 500 999; do "$writer" "$work/large$n" "$n"; done
printf 'x' >"$work/title.keys"
{ printf 'x'; for _ in $(seq 2500); do printf 'north\nget all\ndrop all\nsouth\n'; done; } >"$work/walk.keys"

# Mean wall time in milliseconds of questor-headless DIR < KEYS.
mean_ms() {
  if command -v hyperfine >/dev/null; then
    hyperfine -w 3 -m "$3" --export-csv "$work/t.csv" "$headless $1 < $2" >/dev/null 2>"$work/err" ||
      { cat "$work/err" >&2; return 1; }
    awk -F, 'NR == 2 { printf "%.2f", $2 * 1000 }' "$work/t.csv"
  else
    local start=$(date +%s%N)
    for _ in $(seq "$3"); do "$headless" "$1" <"$2" >/dev/null; done
    awk -v ns=$(( ($(date +%s%N) - start) / $3 )) 'BEGIN { printf "%.2f", ns / 1e6 }'
  fi
}

# The window program in a copy of the sample folder under its own Xvfb, measured by window_probe
# (see bench/window_probe.cpp); its figures into $window_figures. Not run in a subshell, so that
# the exit trap still knows Xvfb.
window_figures() {
  cp -r "$build/demo" "$work/window" && cp "$window" "$work/window/questor"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  window_figures=$(DISPLAY=:$(tr -d '\n' <"$work/display") "$probe" "$work/window")
}

# Should the walk end early (a changed sample, a new question on the way), its figures would be
# start-up only: say so.
prompts=$("$headless" "$work/demo" <"$work/walk.keys" | grep -c 'Your command' || true)
[ "$prompts" -ge 10000 ] || echo "note: only $prompts command prompts; the replay figures are start-up only"

# Start-up with many artifact names to mark: 10,000 that read as one name, 32,767 all different.
"$build/bench/write_artifact_names" "$work/equal10000" 10000 equal
"$build/bench/write_artifact_names" "$work/different32767" 32767 different
printf '%-26s %12s\n' 'artifact names' 'title ms'
for dir in equal10000 different32767; do
  printf '%-26s %12s\n' "$dir" "$(mean_ms "$work/$dir" "$work/title.keys" 10)"
done

printf '%-26s %12s %12s %14s\n' adventure 'title ms' 'walk ms' 'commands/s'
for dir in demo large250 large500 large999; do
  t=$(mean_ms "$work/$dir" "$work/title.keys" 30)
  w=$(mean_ms "$work/$dir" "$work/walk.keys" 5)
  printf '%-26s %12s %12s %14.0f\n' "$dir" "$t" "$w" "$(awk -v w="$w" 'BEGIN { print 10000 / w * 1000 }')"
done
window_figures
printf 'window: %s\n' "$window_figures"
echo "($(nproc) cores, $(date -u +%F))"
