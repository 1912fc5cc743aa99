#!/usr/bin/env bash
# Every C++ file of the tree is laid out as .clang-format says; names the
# files that are not (clang-format -i FILE mends one).
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r file; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "$file: not formatted (clang-format -i $file)"; status=1
  fi
done < <(git ls-files "*.cpp" "*.h")
exit $status
