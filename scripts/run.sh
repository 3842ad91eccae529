#!/usr/bin/env bash
# The main job: sets up, builds the program folder build/app (no tests, no benchmarks: those are
# built by scripts/test.sh) and runs the collector.
#
#   scripts/run.sh          a demo run in build/demo (a copy of build/app) against the local demo
#                           search engine: two sample tasks, until the collector ends by itself
#   scripts/run.sh --live   the same folder against the shipped real engines (needs the internet)
#
# The demo engine listens on a free port of 127.0.0.1, or on LORVIK_DEMO_PORT when that is set;
# the port is taken before the previous demo folder is touched. LORVIK_BUILD_DIR names another
# build folder (default build). The user's own task list in build/app is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=demo
case "${1:-}" in
  "") ;;
  --live) mode=live ;;
  -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "usage: scripts/run.sh [--live]" >&2; exit 2 ;;
esac

build=${LORVIK_BUILD_DIR:-build}
scripts/setup.sh
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target program_folder -j "$(nproc)"

app=$build/app
run=$build/demo

demo_pid=""
stop_demo() { if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; wait "$demo_pid" 2>/dev/null || true; fi; }
trap stop_demo EXIT

# The demo engine first: its port is known (and free) before anything of the last demo goes.
demo_port=""
if [ "$mode" = demo ]; then
  demo_log=$build/demo-engine.txt
  "$app/lorvik-demo-engine" --port "${LORVIK_DEMO_PORT:-0}" --seed 1 > "$demo_log" 2>&1 &
  demo_pid=$!
  for _ in $(seq 100); do
    demo_port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$demo_log" 2>/dev/null)
    if [ -n "$demo_port" ]; then break; fi
    if ! kill -0 "$demo_pid" 2>/dev/null; then
      wait "$demo_pid" 2>/dev/null || true
      demo_pid=""
      echo "The demo engine could not start on 127.0.0.1:${LORVIK_DEMO_PORT:-0} (is the port in use?):" >&2
      cat "$demo_log" >&2
      echo "Choose another port with LORVIK_DEMO_PORT=<port>, or leave it unset to take a free one." >&2
      exit 1
    fi
    sleep 0.1
  done
  if [ -z "$demo_port" ]; then echo "The demo engine did not answer; see $demo_log" >&2; exit 1; fi
  echo "Demo engine on 127.0.0.1:$demo_port"
fi

rm -rf "$run"
mkdir -p "$run"
cp -a "$app/." "$run/"
rm -rf "$run/result" "$run/log" "$run/tasklist.txt" "$run/restart.flg"
mkdir -p "$run/log"
if [ -n "$demo_port" ]; then
  # The shipped demo engine record names port 18765; this demo's engine listens elsewhere.
  sed -i "s|127\.0\.0\.1:18765|127.0.0.1:$demo_port|g" "$run/engine.xml"
fi

if [ "$mode" = demo ]; then engine_type=5; else engine_type=9; fi

# Two enabled tasks: a full-text search with a content-match word, and a fixed-site task.
cat > "$run/0renwu.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<RECORDS>
    <RECORD>
        <ID>2</ID>
        <TOPICNAME>城市交通</TOPICNAME>
        <ENGINETYPE>$engine_type</ENGINETYPE>
        <TOPICTEXT>交通 拥堵#地铁 建设</TOPICTEXT>
        <GATHERTYPE>0</GATHERTYPE>
        <STATE>1</STATE>
        <FILTERDICT>交通#地铁</FILTERDICT>
        <GATHERDAYNUM>7</GATHERDAYNUM>
        <SEARCHFIELD>2</SEARCHFIELD>
    </RECORD>
    <RECORD>
        <ID>3</ID>
        <TOPICNAME>定点网站食品安全</TOPICNAME>
        <ENGINETYPE>$engine_type</ENGINETYPE>
        <TOPICTEXT>食品 安全</TOPICTEXT>
        <GATHERTYPE>1</GATHERTYPE>
        <STATE>1</STATE>
        <FILTERDICT></FILTERDICT>
        <GATHERDAYNUM>30</GATHERDAYNUM>
        <SEARCHFIELD>1</SEARCHFIELD>
    </RECORD>
</RECORDS>
EOF

iconv -f UTF-8 -t GBK > "$run/sitelist.txt" <<'EOF'
// 定点网站：每行一个
news.example.cn
www.example.org
EOF

# Short pauses so the demo ends in about a minute; reports are not opened in a spreadsheet.
sed -i -e 's|<timeinterval>[^<]*</timeinterval>|<timeinterval>5</timeinterval>|' \
       -e 's|<taskinitruntime>[^<]*</taskinitruntime>|<taskinitruntime>0</taskinitruntime>|' \
       -e 's|<taskthreshold>[^<]*</taskthreshold>|<taskthreshold>0</taskthreshold>|' \
       -e 's|<spreadsheet>[^<]*</spreadsheet>|<spreadsheet>none</spreadsheet>|' "$run/serverconfig.xml"

( cd "$run" && ./lorvikmetaspider_excel </dev/null )
stop_demo
demo_pid=""

echo
echo "Reports (open them with LibreOffice Calc or any spreadsheet program):"
shopt -s nullglob
for report in "$run"/result/*.xls; do
  echo "  $report"
  python3 - "$report" <<'PY'
import html, re, sys
text = open(sys.argv[1], encoding="gbk", errors="replace").read()
rows = [r for r in re.findall(r"<tr>(.*?)</tr>\s*(?=<tr>|$)", text, re.S) if "height='19'" in r]
print(f"    {len(rows)} rows; the first ones:")
def plain(cell):
    return html.unescape(re.sub(r"<[^>]+>", "", cell)).replace("\xa0", " ").strip()
for row in rows[:5]:
    title = plain(re.search(r"height='19'[^>]*>(.*?)</td>", row).group(1))
    source, time, label = [plain(c) for c in re.findall(r"<td[^>]*>(.*?)</td>", row.split("</table></td>", 1)[1])[:3]]
    print(f"    {time}  {label}  {source}  {title}")
PY
done
lists=("$run"/result/转载文章/*/*.xls)
echo "Repost lists: ${#lists[@]} in $run/result/转载文章/"
