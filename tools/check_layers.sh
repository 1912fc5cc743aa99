#!/usr/bin/env bash
# The folders are the layers, from the bottom up. A file includes only from
# its own folder and the folders below it; Qt headers only in views/ and app/.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(core indicators platform resources model formats zoning commands views app)
rank() { local i; for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }
status=0
for dir in "${layers[@]}"; do
  own=$(rank "$dir")
  while IFS=: read -r file line text; do
    if [[ $text =~ \#include[[:space:]]*\"([a-z_]+)/ ]]; then
      used=$(rank "${BASH_REMATCH[1]}")
      if [ "$used" -lt 0 ] || [ "$used" -gt "$own" ]; then
        echo "$file:$line: $dir/ may not include ${BASH_REMATCH[1]}/: $text"; status=1
      fi
    elif [[ $text =~ \#include[[:space:]]*\<Q ]] && [ "$own" -lt "$(rank views)" ]; then
      echo "$file:$line: Qt header outside views/ and app/: $text"; status=1
    fi
  done < <(grep -rn '#include' "$dir" --include='*.h' --include='*.cpp' || true)
done
exit $status
