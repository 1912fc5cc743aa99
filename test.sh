#!/usr/bin/env bash
# Install what is missing, build, and run the whole test suite headless.
# --sanitize: the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/ instead; without it the
# Debian package is built and tried unpacked too.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
# man-db for the package test's reading of the man pages.
"$top/tools/setup.sh" man-db
"$top/tools/check_layers.sh"
"$top/tools/check_format.sh"
if [ "${1:-}" = "--sanitize" ]; then
  build="$top/build-sanitize"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Sanitize
  fi
  cmake --build "$build" --parallel "$(nproc)" --target corvana_tests corvana corvana_screenshots
  cd "$build"
  # Any finding fails its test; the sanitizers' own reports name the fault.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions="$top/tools/lsan.supp":print_suppressions=0
else
  cd "$top/build"
fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
[ "${1:-}" = "--sanitize" ] || "$top/tests/package/installed_package_test.sh" "$top/build"
