#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets from
# there: every file in its place, programs that draw the same bytes as the
# build tree's with the source and build folders hidden, a menu entry that
# desktop-file-validate accepts, manual pages that render without warnings and
# name every option the usage names, and a scene type that shared-mime-info reads.
# Usage: install_test.sh BUILD-DIR SOURCE-DIR GUI(ON|OFF)
# Exits 77 (skipped) only when this machine cannot hide the two folders; every
# other check has run by then.
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
gui=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# --- Every file in its place ---------------------------------------------
expected=(bin/parasurf-cli share/man/man1/parasurf-cli.1.gz share/doc/parasurf/copyright
  share/doc/parasurf/changelog.gz)
if [ "$gui" = ON ]; then
  expected+=(bin/parasurf share/man/man1/parasurf.1.gz
    share/applications/parasurf.desktop
    share/icons/hicolor/scalable/apps/parasurf.svg
    share/icons/hicolor/256x256/apps/parasurf.png
    share/mime/packages/parasurf.xml)
fi
if [ -d "$source/examples" ]; then
  for scene in "$source"/examples/*.parasurf.json; do
    [ -e "$scene" ] && expected+=("share/parasurf/examples/$(basename "$scene")")
  done
fi
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done

# --- No installed program loads anything from the two trees ----------------
for program in "$prefix"/bin/*; do
  libraries=$(ldd "$program" 2>&1)
  case "$libraries" in *"not a dynamic executable"*) continue ;; esac
  if grep -q "not found" <<<"$libraries"; then fail "$(basename "$program"): a library is missing"; fi
  if grep -q -e "$build" -e "$source" <<<"$libraries"; then
    fail "$(basename "$program") loads a library from the source or build tree:"
    grep -e "$build" -e "$source" <<<"$libraries"
  fi
done

# --- The menu entry, its icon and the scene type ----------------------------
if [ "$gui" = ON ]; then
  entry=$prefix/share/applications/parasurf.desktop
  # Hints (several main categories, as the entry asks for) are advice, not faults.
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry"
  if grep -q -i -e "error:" -e "warning:" <<<"$report"; then fail "desktop-file-validate: $report"; fi
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/bin/$exec" ] || fail "Exec=$exec is not an installed program"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in scalable/apps/"$icon".svg 256x256/apps/"$icon".png; do
    [ -f "$prefix/share/icons/hicolor/$size" ] || fail "Icon=$icon has no $size"
  done
  # A PNG's width and height are the two big-endian words after its signature.
  size=$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/256x256/apps/$icon.png" | tr -s ' ')
  [ "$size" = " 0 0 1 0 0 0 1 0" ] || fail "the PNG icon is not 256 x 256 (header bytes$size)"
  mimetype=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "$entry")

  cp -r "$prefix/share/mime" "$work/mime"
  warnings=$(XDG_DATA_HOME=$work XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>&1)
  [ -z "$warnings" ] || fail "update-mime-database: $warnings"
  grep -q -x "$mimetype:\*\.parasurf\.json" "$work/mime/globs" 2>/dev/null ||
    fail "the entry's type '$mimetype' is not given to *.parasurf.json"
fi

# --- Manual pages -------------------------------------------------------------
for page in "$prefix"/share/man/man1/*.1.gz; do
  name=$(basename "$page" .1.gz)
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns on $name(1): $warnings"
  [ "$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -c .)" -gt 20 ] || fail "$name(1) renders empty"
done
# Each command and option that the usage names is written in the page as a
# user types it (hyphens as \-, so a copied option has real minus signs).
cliPage=$(zcat "$prefix/share/man/man1/parasurf-cli.1.gz")
usage=$("$prefix/bin/parasurf-cli" --help)
for option in $(grep -o -E -e '--[a-z0-9-]+|(^|[ [])-[a-z]\b' <<<"$usage" | tr -d ' [' | sort -u); do
  grep -q -F -e "${option//-/\\-}" <<<"$cliPage" || fail "parasurf-cli(1) does not name $option"
done
for command in $(grep -o -E 'parasurf-cli [a-z]+' <<<"$usage" | cut -d' ' -f2 | sort -u); do
  grep -q -E "^\.B parasurf-cli $command" <<<"$cliPage" || fail "parasurf-cli(1) has no synopsis of $command"
done

# --- The installed program draws what the build tree's draws ---------------
# A scene other than the defaults, so that every option is read on the way.
scene=(--fx '(2+cos(s))*cos(r)' --fy '(2+cos(s))*sin(r)' --fz 'sin(s)' --alpha 40 --beta 35
  --dist 20 --light-alpha 10 --light-beta 50 --x1 -3.5 --x2 3.5 --y1 -2.5
  --r1 0 --r2 6.28 --s1 0 --s2 6.28 --size 320x240)
"$build/src/cli/parasurf-cli" render -o "$work/reference.png" "${scene[@]}" || fail "the build tree's parasurf-cli failed"

mkdir "$work/elsewhere"
cat >"$work/hidden.sh" <<EOF
set -u
# An empty file system over each tree (the build tree first, as it is often
# inside the source tree): nothing in them can be read from here.
mount -t tmpfs none "$build" && mount -t tmpfs none "$source" || exit 77
for tree in "$build" "$source"; do
  [ ! -e "\$tree" ] || [ -z "\$(ls -A "\$tree")" ] || exit 77
done
cd "$work/elsewhere"
env -u LD_LIBRARY_PATH "$prefix/bin/parasurf-cli" render -o picture.png "\$@"
EOF
if ! unshare --map-root-user --mount true 2>/dev/null; then
  status=77
else
  unshare --map-root-user --mount bash "$work/hidden.sh" "${scene[@]}"
  status=$?
fi
if [ "$status" -eq 77 ]; then
  echo "SKIP: this machine cannot hide the source and build folders (no mount namespace)"
  [ "$failures" -eq 0 ] && exit 77
elif [ "$status" -ne 0 ]; then
  fail "the installed parasurf-cli, with both trees hidden, exited $status"
elif ! cmp -s "$work/reference.png" "$work/elsewhere/picture.png"; then
  fail "the installed parasurf-cli drew other bytes than the build tree's"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed ${#expected[@]} files into a temporary prefix; all checks passed"
