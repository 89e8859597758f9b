#!/bin/bash
# SIGTERM at 20 random moments while parasurf-cli animate writes a set of
# 3,600 numbered frames over another: every time, the folder holds the whole
# old set or the whole new one, and no hidden temporary file.
#   frameset_kill_test.sh PARASURF_CLI [TRIALS]
# Half the moments fall anywhere in a run, half in its renames (from the
# first frame renamed into place to the end): they are a small part of a
# run, and a moment there is what the test is for.
set -u
cli=$1
trials=${2:-20}
frames=3600
# The sets go to a memory file system where there is one: what a signal
# finds does not depend on the file system, and there 3,600 frames take a
# second, not the quarter of a minute a busy disk can take to rename them.
base=${TMPDIR:-/tmp}
[[ -d /dev/shm && -w /dev/shm ]] && base=/dev/shm
work=$(mktemp -d "$base/parasurf-frameset-kill-XXXXXX") || exit 1
# Only this shell removes it: a child that the signal meets between its fork
# and its exec is still a copy of this shell, with this trap.
trap '[[ $BASHPID == "$$" ]] && rm -rf "$work"' EXIT
# A tiny picture and grid, so that 3,600 frames are quick; the two sets
# differ in their angle, hence in their bytes.
animate=("$cli" animate --quiet --size 8x8 --grid 2x2 --frames "$frames")
angle=(30 45)
# Waits of a millisecond without starting a process: a read from a pipe
# nobody writes, with a time-out.
mkfifo "$work/never" && exec 9<>"$work/never"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

now() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
}

# The set under a folder as one fingerprint: how many entries, and the
# frames' bytes in order.
fingerprint() {
    echo "$(find "$1" -mindepth 1 -maxdepth 1 | wc -l) $(cat "$1"/f*.png 2>/dev/null | sha1sum | cut -d' ' -f1)"
}

# Starts writing set $1 over the folder out; the pid is in $pid.
start() {
    touch "$work/started"
    "${animate[@]}" --alpha "${angle[$1]}" -o "$work/out/f%04d.png" &
    pid=$!
}

# Waits until the run $pid has renamed frame $1 into place (it is newer
# than the run) or has ended.
awaitRename() {
    for ((poll = 0; poll < 60000; ++poll)); do
        [[ $work/out/f$1.png -nt $work/started ]] && return
        kill -0 "$pid" 2>/dev/null || return
        read -t 0.001 -u 9
    done
}

declare -a expected
for set in 0 1; do
    mkdir -p "$work/set$set"
    "${animate[@]}" --alpha "${angle[$set]}" -o "$work/set$set/f%04d.png" || fail "set $set was not written"
    expected[$set]=$(fingerprint "$work/set$set")
    [[ ${expected[$set]} == "$frames "* ]] || fail "set $set has ${expected[$set]%% *} entries"
done
[[ ${expected[0]} != "${expected[1]}" ]] || fail "the two sets are the same"

# One whole rewrite, to learn how long a run and its renames take.
cp -r "$work/set0" "$work/out"
started=$(now)
start 1
awaitRename 0000
renaming=$(now)
awaitRename $((frames - 1))
renamed=$(now)
wait "$pid" || fail "the whole rewrite failed"
run=$(($(now) - started)) renames=$((renamed - renaming))
[[ $(fingerprint "$work/out") == "${expected[1]}" ]] || fail "the whole rewrite is not the new set"
echo "a rewrite takes about $run ms, its renames $renames ms"

onDisk=1
signalledInRenames=0
for ((trial = 0; trial < trials; ++trial)); do
    new=$((1 - onDisk))
    start "$new"
    if ((trial % 2 == 0)); then
        delay=$((RANDOM % (run + 1)))
    else
        awaitRename 0000
        delay=$((RANDOM % (renames + 1)))
    fi
    printf -v pause '%d.%03d' $((delay / 1000)) $((delay % 1000))
    ((delay == 0)) || read -t "$pause" -u 9
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    [[ $status == 0 || $status == 143 ]] || fail "trial $trial: exit status $status"
    found=$(fingerprint "$work/out")
    if [[ $found == "${expected[$new]}" ]]; then
        onDisk=$new
        ((status == 143 && trial % 2 == 1)) && ((++signalledInRenames))
    elif [[ $found != "${expected[$onDisk]}" ]]; then
        fail "trial $trial (SIGTERM $delay ms in, exit $status): neither the whole old set nor the whole new one" \
             "($found; $(find "$work/out" -name '.parasurf-*' | wc -l) temporary files)"
    fi
    echo "trial $trial: SIGTERM $delay ms $( ((trial % 2)) && echo "into the renames" || echo "into the run"), exit $status," \
         "the $([[ $onDisk == "$new" ]] && echo new || echo old) set"
done
echo "$signalledInRenames runs ended by the signal in their renames left the new set whole"
