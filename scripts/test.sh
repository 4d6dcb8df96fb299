#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build. Between the two it installs the normal build into
# a temporary prefix and starts the installed game for a frame.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

echo "== normal build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== installed game"
# Installed into a fresh prefix, started from elsewhere for a frame; a broken copy of the installed art
# must stop it, so it is that art it reads, not the source tree's.
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build --prefix "$prefix" >/dev/null
for f in bin/marksman share/marksman/art.index share/applications/marksman.desktop \
         share/icons/hicolor/256x256/apps/marksman.png; do
  test -f "$prefix/$f" || { echo "not installed: $f"; exit 1; }
done
"$prefix/bin/marksman" --version
(cd / && SDL_AUDIODRIVER=dummy "$prefix/bin/marksman" --headless --frames 1 --data-dir "$prefix/data")
rm "$prefix/share/marksman/art/screens.json"
if (cd / && SDL_AUDIODRIVER=dummy "$prefix/bin/marksman" --headless --frames 1 --data-dir "$prefix/data" \
      2>/dev/null); then
  echo "the installed game started without its own art"
  exit 1
fi
echo "the installed game starts from its own art"
echo "== sanitizer build (address, undefined)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DMARKSMAN_SANITIZE=ON
