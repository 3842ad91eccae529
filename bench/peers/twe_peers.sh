#!/usr/bin/env bash
# Compares libLorvikTWE with Debian's python3-jieba on the same texts in the same run:
# segmentation of the whole benchmark text (jieba.lcut) and keywords of its 4 KB pieces
# (jieba.analyse.extract_tags(topK=10) against Lorvik_TWE_Perform with count 10), plus
# start-up time and resident memory. Prints the ratios.
#
#   bench/peers/twe_peers.sh [BUILD_DIR]        (default: build)
#
# Needs: a release build with benchmarks, python3-jieba, and manpages-zh / fortunes-zh for the
# text (apt-get install python3-jieba manpages-zh fortunes-zh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
text_dir=${TMPDIR:-/tmp}/twe-bench
"$here/../twe/make_bench_text.sh" "$text_dir" >/dev/null
export TWE_BENCH_TEXT="$text_dir/bench.gbk.txt"

ours_json=$(mktemp)
trap 'rm -f "$ours_json"' EXIT
"$build/bin/twe_bench" --benchmark_filter='BM_Segment|BM_Perform4K' --benchmark_format=json >"$ours_json" 2>/dev/null
probe=$("$build/bin/twe_init_probe")

# jieba imports only under Debian's own interpreter.
/usr/bin/python3 - "$TWE_BENCH_TEXT" "$ours_json" "$probe" <<'PY'
import json, sys, time, resource
gbk_path, ours_path, probe = sys.argv[1], sys.argv[2], sys.argv[3]
data = open(gbk_path, 'rb').read()

# The same 4 KB pieces as the benchmark: cut between GBK characters, at most 4096 bytes each.
pieces, start, pos = [], 0, 0
while pos < len(data):
    step = 2 if data[pos] >= 0x80 and pos + 1 < len(data) else 1
    if pos + step - start > 4096:
        pieces.append(data[start:pos]); start = pos
    pos += step
if pos > start: pieces.append(data[start:])
text = data.decode('gbk')
texts = [p.decode('gbk') for p in pieces]

import logging
t0 = time.perf_counter()
import jieba, jieba.analyse
jieba.setLogLevel(logging.WARNING)
jieba.initialize()
jieba.analyse.extract_tags(texts[0], topK=10)  # loads the IDF table
jieba_init = time.perf_counter() - t0
jieba_rss = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0

t0 = time.perf_counter(); jieba.lcut(text); seg_s = time.perf_counter() - t0
t0 = time.perf_counter()
for t in texts: jieba.analyse.extract_tags(t, topK=10)
kw_s = time.perf_counter() - t0
mb = len(data) / 1e6
jieba_seg, jieba_kw = mb / seg_s, mb / kw_s

ours = {b['name'].split('/')[0]: b['bytes_per_second'] / 1e6 for b in json.load(open(ours_path))['benchmarks']}
fields = dict(kv.split('=') for kv in probe.split())
print(f"text: {len(data)} bytes of GBK ({len(pieces)} pieces of at most 4 KB)")
print(f"segmentation  ours {ours['BM_Segment']:8.2f} MB/s   jieba.lcut          {jieba_seg:6.2f} MB/s   ratio {ours['BM_Segment'] / jieba_seg:7.1f} x (target >= 20)")
print(f"keywords      ours {ours['BM_Perform4K']:8.2f} MB/s   jieba extract_tags  {jieba_kw:6.2f} MB/s   ratio {ours['BM_Perform4K'] / jieba_kw:7.1f} x (target >= 10)")
print(f"start-up      ours {float(fields['init_seconds']):8.3f} s      jieba               {jieba_init:6.3f} s")
print(f"memory        ours {float(fields['rss_mb']):8.1f} MB rss after init   jieba peak rss {jieba_rss:6.1f} MB")
PY
