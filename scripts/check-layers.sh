#!/usr/bin/env bash
# Fails when a library under src/ includes a header of a library above it.
# The layer order, lowest first; libraries on one line are side by side and never include each other.
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"

layers=(
  "texts"
  "codec"
  "settings"
  "model"
  "form device history"
  "unit report import sim"
  "editor"
  "unitwindows"
  "quick"
  "startup"
)

declare -A rank
for level in "${!layers[@]}"; do
  for library in ${layers[$level]}; do rank[$library]=$level; done
done

status=0
for dir in "$src"/*/; do
  library=$(basename "$dir")
  if [ -z "${rank[$library]+set}" ]; then
    echo "src/$library: not in the layer order of $(basename "$0")"; status=1; continue
  fi
  while IFS=: read -r file line text; do
    used=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$text")
    [ "$used" = "$library" ] && continue
    if [ -z "${rank[$used]+set}" ]; then
      continue  # not one of our libraries
    fi
    if [ "${rank[$used]}" -ge "${rank[$library]}" ]; then
      echo "${file#"$src"/}:$line: $library includes $used, which is not below it"; status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include "[^/"]+/' "$dir" || true)
done
[ $status -eq 0 ] && echo "layers: every include goes downwards"
exit $status
