#!/usr/bin/env bash
# Sets up what questor needs and builds it, then plays the sample adventure or runs the tests.
#   ./run.sh play    build the window program and the sample adventure, and play it in a window
#   ./run.sh test    build and run the whole test suite, once more with the sanitizers, and each
#                    fuzz target for a short fixed number of runs
#   ./run.sh fuzz [SECONDS]   run every fuzz target in parallel for longer (default 600 s)
set -euo pipefail
cd "$(dirname "$0")"

# What building and playing need; the tests need more (GoogleTest, and an X server for the window
# test), and the sanitizer build and the fuzz targets clang and its runtime libraries (libFuzzer).
PLAY_PACKAGES=(cmake g++ make libsdl2-dev unifont)
TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb xauth xdotool clang libclang-rt-14-dev)

# Installs what is missing of the packages named.
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# Warnings stop the build only where QUESTOR_WERROR=ON is set (CI sets it).
WERROR="-DQUESTOR_WERROR=${QUESTOR_WERROR:-OFF}"

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUESTOR_TESTS=ON "$WERROR" >/dev/null
  cmake --build build -j"$(nproc)"
}

FUZZ_TARGETS=(adventure_file saved_game hint_files keys)
# Absolute, so that the paths hold whatever folder a target works in.
SEEDS="$PWD/build-fuzz/seeds"

# The clang build with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz targets, and the
# seed corpus of each target written afresh from the sample adventure.
build_fuzz() {
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUESTOR_FUZZ=ON -DQUESTOR_WINDOW=OFF -DQUESTOR_TESTS=ON "$WERROR" >/dev/null
  cmake --build build-fuzz -j"$(nproc)"
  rm -rf "$SEEDS"
  build-fuzz/tests/fuzz/write_fuzz_seeds "$SEEDS"
}

# The game's folder of each run is laid out afresh every time: in memory, where there is /dev/shm.
# Everything the fuzzers leave there (a run killed for a timeout keeps its folder) goes at the end.
fuzz_tmpdir() {
  local base="${TMPDIR:-/tmp}"
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
  mktemp -d "$base/questor-fuzz.XXXXXX"
}

# Runs every target at once with the libFuzzer options given, keeping corpus/, crashes/ and a log
# of each target in the folder given first; says which failed and where its findings are.
fuzz_all() {
  local dir="$PWD/$1" pids=() failed=0 t tmp
  shift
  tmp="$(fuzz_tmpdir)"
  for t in "${FUZZ_TARGETS[@]}"; do
    mkdir -p "$dir/corpus/$t" "$dir/crashes/$t"
    TMPDIR="$tmp" "build-fuzz/tests/fuzz/fuzz_$t" "$@" -timeout=20 -rss_limit_mb=2048 \
      -artifact_prefix="$dir/crashes/$t/" "$dir/corpus/$t" "$SEEDS/$t" >"$dir/$t.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!FUZZ_TARGETS[@]}"; do
    t="${FUZZ_TARGETS[$i]}"
    if ! wait "${pids[$i]}"; then
      echo "fuzz target $t failed: see $dir/$t.log" >&2
      failed=1
    fi
    if [ -n "$(ls -A "$dir/crashes/$t")" ]; then
      echo "fuzz target $t: findings kept in $dir/crashes/$t/ (replay one: build-fuzz/tests/fuzz/fuzz_$t FILE)" >&2
      failed=1
    else
      echo "fuzz target $t: nothing found ($(grep -E '^(Done |#[0-9]+: )' "$dir/$t.log" | tail -1)); log in $dir/$t.log"
    fi
  done
  rm -rf "$tmp"
  return $failed
}

case "${1:-}" in
  play)
    install_missing "${PLAY_PACKAGES[@]}"
    # Only what playing needs: the window program and the sample adventure, no tests. The sample
    # is laid out when build/demo is missing; the saved games in it stay from play to play.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)" --target demo_adventure
    exec build/demo/questor
    ;;
  test)
    install_missing "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build
    (cd build && ctest --output-on-failure -j"$(nproc)")
    # The whole suite once more with AddressSanitizer and UndefinedBehaviorSanitizer (the window's
    # tests aside), then each fuzz target briefly: a fixed number of runs from its seeds alone.
    build_fuzz
    (cd build-fuzz && ctest --output-on-failure -j"$(nproc)")
    rm -rf build-fuzz/brief
    fuzz_all build-fuzz/brief -runs=4000 -seed=1
    ;;
  fuzz)
    seconds="${2:-600}"
    install_missing "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build_fuzz
    # Crashes, timeouts and running out of memory are kept and the run goes on; the corpus grows
    # from one run to the next.
    echo "fuzzing ${FUZZ_TARGETS[*]} for $seconds s each, in parallel;" \
      "crashes are kept in build-fuzz/fuzzing/crashes/TARGET/"
    fuzz_all build-fuzz/fuzzing -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds"
    ;;
  *)
    echo "usage: $0 play|test|fuzz [SECONDS]" >&2
    exit 2
    ;;
esac
