#!/usr/bin/env bash
# Runs a GUI test program under a virtual X server of its own with openbox as
# the window manager, so windows are activated, and keys and clicks delivered,
# as on a user's desktop. Skipped (77) when the X tools are missing.
set -u
for tool in xvfb-run openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/install-deps.sh test installs it)"
        exit 77
    fi
done
# -a takes a free display, so tests run side by side each have their own.
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    openbox >/dev/null 2>&1 &
    manager=$!
    # Ten seconds at most for the window manager to take the screen.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb "$@"
    status=$?
    kill "$manager" 2>/dev/null
    exit $status' underxserver "$@"
