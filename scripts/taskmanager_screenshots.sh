#!/bin/sh
# Takes the task manager's pictures of the documentation (main window, editor, run panel of a
# demo run) under a virtual display and writes them into docs/.
# Usage: scripts/taskmanager_screenshots.sh [build folder]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
ninja -C "$build" taskmanager_screenshots
LANG=zh_CN.UTF-8 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/taskmanager_screenshots" "$root/docs"
echo "written: $root/docs/main_window.png $root/docs/task_editor.png $root/docs/run_panel.png"
