#!/usr/bin/env bash
# Builds the keyword library's benchmark text from Debian's Chinese documentation packages:
# the zh_CN manual pages of manpages-zh (troff markup stripped) and the fortunes of fortunes-zh.
# Install them first:  apt-get install manpages-zh fortunes-zh
#
#   make_bench_text.sh [OUTPUT_DIR]   -> OUTPUT_DIR/bench.gbk.txt (GBK) and bench.utf8.txt (UTF-8)
#
# At most about 8 MB of text are kept. Nothing of it belongs in the repository.
set -euo pipefail
out=${1:-${TMPDIR:-/tmp}/twe-bench}
mkdir -p "$out"
man_dir=/usr/share/man/zh_CN
fortunes=(/usr/share/games/fortunes/chinese /usr/share/games/fortunes/tang300 /usr/share/games/fortunes/song100)
if [ ! -d "$man_dir" ] && [ ! -f "${fortunes[0]}" ]; then
  echo "make_bench_text: install manpages-zh and fortunes-zh (apt-get install manpages-zh fortunes-zh)" >&2
  exit 1
fi
utf8="$out/bench.utf8.txt.tmp"
: > "$utf8"
if [ -d "$man_dir" ]; then
  # Lines of running text only: drop troff requests and comments, then inline font escapes.
  find "$man_dir" -name '*.gz' -print0 | sort -z | xargs -0 zcat -f 2>/dev/null |
    grep -v '^[.'"'"']' | sed -e 's/\\f[BIRP]//g' -e 's/\\[-e(]//g' -e 's/\\\/\|\\,//g' >> "$utf8" || true
fi
for f in "${fortunes[@]}"; do
  if [ -f "$f" ]; then sed -e 's/\x1b\[[0-9;]*m//g' -e 's/^%$//' "$f" >> "$utf8"; fi
done
# GBK copy (characters without a GBK form dropped), cut to about 8 MB at a line end.
iconv -c -f UTF-8 -t GBK "$utf8" | head -c 8000000 | sed '$d' > "$out/bench.gbk.txt"
iconv -f GBK -t UTF-8 "$out/bench.gbk.txt" > "$out/bench.utf8.txt"
rm -f "$utf8"
echo "$out/bench.gbk.txt: $(stat -c %s "$out/bench.gbk.txt") bytes of GBK text"
