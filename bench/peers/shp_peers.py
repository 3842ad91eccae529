"""Compares libLorvikSHP (through shp-extract) with readability-lxml and, when given,
Mozilla Readability on the recorded pages: per-page median times, ratios and body overlap.
Run by shp_peers.sh with Debian's python3 (python3-readability, python3-lxml)."""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time
from collections import Counter

import lxml.html
from readability import Document


def characters(text):
    return Counter(c for c in text if not c.isspace())


def overlap_f1(found, truth):
    a, b = characters(found), characters(truth)
    common = sum((a & b).values())
    if common == 0:
        return 0.0
    precision, recall = common / sum(a.values()), common / sum(b.values())
    return 2 * precision * recall / (precision + recall)


def run_shp(tool, files, repeat):
    done = subprocess.run([tool, "--repeat", str(repeat)] + files, capture_output=True, check=True)
    bodies, current, lines = {}, None, []
    for line in done.stdout.decode("utf-8", "replace").split("\n"):
        if line.startswith("FILE: "):
            if current is not None:
                bodies[current] = "\n".join(lines)
            current, lines = line[6:], []
        else:
            lines.append(line)
    if current is not None:
        bodies[current] = "\n".join(lines)
    times = {}
    for line in done.stderr.decode().splitlines():
        if line.startswith("TIMING "):
            _, name, value = line.rsplit(" ", 2)
            times[name] = float(value)
    # Only the text after "BODY:" is the main text.
    texts = {name: body.split("BODY:\n", 1)[-1] for name, body in bodies.items()}
    return times, texts


def run_lxml(html, repeat):
    times, text = [], ""
    for _ in range(repeat):
        start = time.perf_counter()
        summary = Document(html).summary()
        text = lxml.html.fromstring(summary).text_content()
        times.append((time.perf_counter() - start) * 1e6)
    return statistics.median(times), text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--pages", required=True)
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--node-modules", default="")
    parser.add_argument("--repeat-shp", type=int, default=200)
    parser.add_argument("--repeat-peers", type=int, default=5)
    args = parser.parse_args()

    names = sorted(f[:-5] for f in os.listdir(args.pages) if f.endswith(".json"))
    gbk_files = [os.path.join(args.pages, n + ".gbk.html") for n in names]
    shp_times, shp_texts = run_shp(args.tool, gbk_files, args.repeat_shp)

    # The peers get the same GBK pages, decoded beforehand (outside their timing).
    utf8_files = []
    rows = []
    for name, gbk_file in zip(names, gbk_files):
        with open(gbk_file, "rb") as f:
            raw = f.read()
        html = raw.decode("gbk", "replace")
        utf8_file = os.path.join(args.scratch, name + ".utf8.html")
        with open(utf8_file, "w", encoding="utf-8") as f:
            f.write(html)
        utf8_files.append(utf8_file)
        with open(os.path.join(args.pages, name + ".json"), encoding="utf-8") as f:
            truth = json.load(f).get("body", "")
        lxml_us, lxml_text = run_lxml(html, args.repeat_peers)
        rows.append({"name": name, "kb": len(raw) / 1000, "truth": truth,
                     "shp_us": shp_times[gbk_file], "shp_f1": overlap_f1(shp_texts.get(gbk_file, ""), truth),
                     "lxml_us": lxml_us, "lxml_f1": overlap_f1(lxml_text, truth)})

    have_mozilla = bool(args.node_modules)
    if have_mozilla:
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shp_peers_mozilla.js")
        env = dict(os.environ, NODE_PATH=args.node_modules)
        done = subprocess.run(["node", script, str(args.repeat_peers)] + utf8_files,
                              capture_output=True, check=True, env=env)
        results = [json.loads(line) for line in done.stdout.decode().splitlines() if line]
        for row, result in zip(rows, results):
            row["moz_us"] = result["median_us"]
            row["moz_f1"] = overlap_f1(result["text"], row["truth"])

    head = f"{'page':>5} {'KB':>6} {'shp us':>8} {'lxml us':>9} {'x lxml':>7}"
    if have_mozilla:
        head += f" {'moz us':>9} {'x moz':>7}"
    head += f" {'F1 shp':>7} {'F1 lxml':>8}" + (f" {'F1 moz':>7}" if have_mozilla else "")
    print(head)
    for r in rows:
        line = f"{r['name']:>5} {r['kb']:6.1f} {r['shp_us']:8.1f} {r['lxml_us']:9.0f} {r['lxml_us'] / r['shp_us']:7.0f}"
        if have_mozilla:
            line += f" {r['moz_us']:9.0f} {r['moz_us'] / r['shp_us']:7.0f}"
        line += f" {r['shp_f1']:7.3f} {r['lxml_f1']:8.3f}" + (f" {r['moz_f1']:7.3f}" if have_mozilla else "")
        print(line)

    def med(key):
        return statistics.median(r[key] for r in rows)

    def mean(key):
        return statistics.mean(r[key] for r in rows)

    print()
    print(f"pages: {len(rows)}")
    print(f"median per page: shp {med('shp_us'):.1f} us, readability-lxml {med('lxml_us'):.0f} us"
          + (f", Mozilla Readability {med('moz_us'):.0f} us" if have_mozilla else ""))
    print(f"ratio of medians: readability-lxml / shp = {med('lxml_us') / med('shp_us'):.0f}"
          + (f", Mozilla / shp = {med('moz_us') / med('shp_us'):.0f}" if have_mozilla else ""))
    print(f"mean body F1: shp {mean('shp_f1'):.3f}, readability-lxml {mean('lxml_f1'):.3f}"
          + (f", Mozilla {mean('moz_f1'):.3f}" if have_mozilla else ""))
    print(f"median body F1: shp {med('shp_f1'):.3f}, readability-lxml {med('lxml_f1'):.3f}"
          + (f", Mozilla {med('moz_f1'):.3f}" if have_mozilla else ""))


if __name__ == "__main__":
    sys.exit(main())
