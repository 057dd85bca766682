#!/usr/bin/env bash
# Sets up what questor needs and builds it, then plays the sample adventure or runs the tests.
#   ./run.sh play    build the window program and the sample adventure, and play it in a window
#   ./run.sh test    build and run the whole test suite
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make libgtest-dev libgmock-dev libsdl2-dev unifont xvfb xauth xdotool)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  play)
    install_missing
    # Only what playing needs: the window program and the sample adventure, no tests. The sample
    # is laid out when build/demo is missing; the saved games in it stay from play to play.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)" --target demo_adventure
    exec build/demo/questor
    ;;
  test)
    install_missing
    build
    (cd build && ctest --output-on-failure -j"$(nproc)")
    # The random-input test once more, with AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUESTOR_SANITIZE=ON -DQUESTOR_WINDOW=OFF >/dev/null
    cmake --build build-sanitize -j"$(nproc)" --target fuzz_tests
    (cd build-sanitize && ctest --output-on-failure -L fuzz)
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
