#!/usr/bin/env bash
# The main job: sets up, builds, lays out the program folder build/app and runs the collector.
#
#   scripts/run.sh          a demo run in build/demo (a copy of build/app) against the local demo
#                           search engine: two sample tasks, until the collector ends by itself
#   scripts/run.sh --live   the same folder against the shipped real engines (needs the internet)
#
# The user's own task list in build/app is never touched.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=demo
case "${1:-}" in
  "") ;;
  --live) mode=live ;;
  *) echo "usage: scripts/run.sh [--live]" >&2; exit 2 ;;
esac

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

app=build/app
run=build/demo
demo_port=18765
rm -rf "$run"
mkdir -p "$run"
cp -a "$app/." "$run/"
rm -rf "$run/result" "$run/log" "$run/tasklist.txt" "$run/restart.flg"
mkdir -p "$run/log"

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

demo_pid=""
stop_demo() { if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; wait "$demo_pid" 2>/dev/null || true; fi; }
trap stop_demo EXIT

if [ "$mode" = demo ]; then
  "$run/lorvik-demo-engine" --port "$demo_port" --seed 1 > "$run/log/demo-engine.txt" 2>&1 &
  demo_pid=$!
  for _ in $(seq 50); do
    if grep -q listening "$run/log/demo-engine.txt" 2>/dev/null; then break; fi
    if ! kill -0 "$demo_pid" 2>/dev/null; then
      echo "The demo engine could not start (is port $demo_port in use?):" >&2
      cat "$run/log/demo-engine.txt" >&2
      exit 1
    fi
    sleep 0.1
  done
fi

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
