#!/usr/bin/env python3
"""Peer comparison for item cutting: the same fields of the same recorded result pages taken out
with lxml and XPath, as a user of a scraping library would, against item_cutting_bench.

usage: extract_lxml.py <build folder> [fixtures folder]
Prints the time per page of both and the ratio lxml / ours.
"""
import json
import os
import subprocess
import sys
import time

from lxml import html

# Per page: the XPath of an item and of its fields (link, title, summary, source, time).
RULES = {
    "baidu_news": ('//div[contains(concat(" ", @class, " "), " result ")]',
                   {"link": "string(.//h3[@class='c-title']/a/@href)",
                    "title": "string(.//h3[@class='c-title'])",
                    "summary": "string(.//div[contains(@class,'c-summary')])",
                    "source": "string(.//p[@class='c-author'])",
                    "time": "string(.//p[@class='c-author'])"}),
    "baidu_web": ('//div[contains(@class, "result") and contains(@class, "c-container")]',
                  {"link": "string(.//h3[@class='t']/a/@href)",
                   "title": "string(.//h3[@class='t'])",
                   "summary": "string(.//div[@class='c-abstract'])",
                   "source": "string(.//span[@class='g'])",
                   "time": "string(.//span[@class='g'])"}),
    "weibo": ('//div[@action-type="feed_list_item"]',
              {"link": "string(.//div[contains(@class,'feed_from')]/a/@href)",
               "title": "string(.//div[contains(@class,'feed_content')]/p)",
               "source": "string(.//a[@nick-name]/@nick-name)",
               "time": "string(.//div[contains(@class,'feed_from')]/a)",
               "reposts": "string(.//a[@action-type='feed_list_forward']//em)"}),
}

PAGES = ["baidu_news/001.html", "baidu_web/001.html", "baidu_web/002.html", "baidu_web/003.html", "weibo/004.html"]


def compiled(rules):
    from lxml.etree import XPath
    item, fields = rules
    return XPath(item), {name: XPath(path) for name, path in fields.items()}


def cut_with_lxml(data, rules):
    item_path, field_paths = rules
    tree = html.fromstring(data)
    return [{name: path(node) for name, path in field_paths.items()} for node in item_path(tree)]


def time_lxml(path, rules, rounds=30):
    with open(path, "rb") as f:
        data = f.read()
    items = cut_with_lxml(data, rules)
    start = time.perf_counter()
    for _ in range(rounds):
        cut_with_lxml(data, rules)
    return (time.perf_counter() - start) / rounds * 1e6, len(items)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    fixtures = sys.argv[2] if len(sys.argv) > 2 else os.environ.get(
        "LORVIK_FIXTURES_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "..", "shared", "fixtures"))
    env = dict(os.environ, LORVIK_FIXTURES_DIR=fixtures)
    import tempfile
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        # The collector prints progress dots on standard output: the figures go to a file.
        subprocess.run([os.path.join(build, "bin", "item_cutting_bench"), "--benchmark_out=" + report.name,
                        "--benchmark_out_format=json"], capture_output=True, env=env, check=True)
        with open(report.name) as f:
            figures = json.load(f)["benchmarks"]
    ours = {b["label"]: (b["real_time"], b.get("items", 0)) for b in figures}
    ratios = []
    print(f"{'page':24} {'ours us':>10} {'items':>6} {'lxml us':>10} {'items':>6} {'ratio':>7}")
    for page in PAGES:
        rules = compiled(RULES[page.split("/")[0]])
        lxml_us, lxml_items = time_lxml(os.path.join(fixtures, "serp", page), rules)
        our_us, our_items = ours[page]
        ratios.append(lxml_us / our_us)
        print(f"{page:24} {our_us:10.1f} {int(our_items):6d} {lxml_us:10.1f} {lxml_items:6d} {ratios[-1]:6.1f}x")
    geo = 1.0
    for r in ratios:
        geo *= r
    print(f"lxml / ours, geometric mean: {geo ** (1 / len(ratios)):.1f}x (lowest {min(ratios):.1f}x)")


if __name__ == "__main__":
    main()
