#!/usr/bin/env bash
# Every file under src/ (and the web page's, in web/ beside it) includes only
# files of its own folder or of a folder below it, the same order the
# libraries link in (src/coresources.cmake), and
# no two files (a header with its source) use each other. Prints each include
# that runs back up or sideways, and each pair in a circle, and fails if there
# is one.
set -u
src=${1:?usage: rooms_test.sh SOURCE_DIR}

declare -A may
may[platform]="platform"
may[view]="platform view"
may[formula]="platform view formula"  # the evaluator reads view's constants
may[scene]="platform scene"
may[pass]="platform view formula scene pass"
may[front]="platform view formula scene pass front"
may[files]="platform view formula scene pass files"
may[cli]="platform view formula scene pass front files cli"
may[gui]="platform view formula scene pass front files gui"
# The web page beside src/ links the rooms up to the front room and no files room.
may[web]="platform view formula scene pass front"

bad=0
checked=0
declare -A uses  # "gui/scenemenu gui/controlpanel": the first includes the second's header
while IFS= read -r line; do
  # Bash's own matching, not a sed a line: the tree has hundreds of includes.
  file=${line%%:*}
  [[ ${line#*:} =~ \#include\ \"([a-z]+)/([a-z0-9_]+)\.h ]] || continue
  included=${BASH_REMATCH[1]}
  other=$included/${BASH_REMATCH[2]}
  room=${file%/*}
  room=${room##*/}
  if [ -z "${may[$room]+set}" ]; then
    echo "a folder with no place in the order: $file"
    bad=1
    continue
  fi
  [ -n "${may[$included]+set}" ] || continue  # a library's header, e.g. "nlohmann/json.hpp"
  checked=$((checked + 1))
  base=${file##*/}
  unit=$room/${base%.*}
  [ "$unit" != "$other" ] && uses["$unit $other"]=1
  if [[ " ${may[$room]} " != *" $included "* ]]; then
    echo "runs back up: $file includes $included/"
    bad=1
  fi
done < <(grep -rHE '^#include "[a-z]+/' "$src" "$src/../web" --include='*.h' --include='*.cpp' 2>/dev/null)

for pair in "${!uses[@]}"; do
  read -r first second <<<"$pair"
  if [ -n "${uses["$second $first"]+set}" ] && [[ "$first" < "$second" ]]; then
    echo "a circle: $first and $second use each other"
    bad=1
  fi
done

[ "$checked" -gt 0 ] || { echo "no includes found under $src"; exit 1; }
exit $bad
