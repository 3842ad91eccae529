#!/usr/bin/env python3
"""Tuning aid for the sentiment word lists: figures, misjudged phrases and proposed weights.

Scores labelled "label,text" sets (label 1 positive, 0 negative, UTF-8) with the word lists of this
folder exactly as the collector judges an item whose title and summary are the text: every
substring of the text that is a dictionary word fires, start positions in order and shorter words
first at each; a word w on score cf gives w + cf - w*cf when both are positive, else w + cf + w*cf.
The sets are read at run time from the shared fixtures (--sets, or $LORVIK_FIXTURES_DIR/sentiment);
nothing of them is written anywhere. The aid only prints: an entry it proposes goes into
curated.txt (or overrides.txt) by hand, after reading it, or not at all.

  tune_weights.py [--try FILE] figures      the figures of the lists (with FILE's entries first)
  tune_weights.py [--try FILE] misses [--set S] [--kind K]
                                            frequent phrases of misjudged texts of the tuning split
  tune_weights.py [--try FILE] propose [--candidates FILE] [--existing]
                                            weights for candidate (and listed) words by a
                                            coordinate search on the tuning split
  tune_weights.py news WORD...              where the words fire in the recorded news pages
  tune_weights.py [--try FILE] check        listed words that, scored alone, get a sign other
                                            than their own weight's
  tune_weights.py [--try FILE] inside [--set S]
                                            listed words found inside other words of the news
                                            pages (or a tuning set): candidates to drop or cancel

The split: the delivery set and the odd data rows (1st, 3rd, ...) of the hotel set are tuned on;
the even rows of the hotel set are held out and only measured.

--try files hold word TAB weight lines (word TAB drop leaves a listed word out); they come before
curated.txt, so they replace its weight. --candidates files hold word TAB + or - (the sign the
word's meaning gives) and optionally TAB a start weight. A candidate is tuned only when it occurs
in enough texts of the tuning split (--min-texts, --min-texts-listed); its weight stays within
--bound (and, for a listed word, within --reach of its own) and keeps its sign; 0 while tuning
means "left out".
Standard library only, except `inside`, which cuts texts into words with Debian's python3-jieba.
"""

import argparse
import csv
import json
import os
import sys
from collections import Counter
from pathlib import Path

HERE = Path(__file__).resolve().parent
LISTS = ["curated.txt", "afinn_zh.txt", "cedict_afinn.txt"]

# The floors the labelled sets are measured against.
TARGET = {"coverage": 0.95, "sign": 0.85, "negpos": 0.15, "posneg": 0.02}


def read_list(path, words):
    """word TAB weight lines; the first line of a word wins, as in the collector's loader."""
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if line.startswith("//") or line.startswith("#") or "\t" not in line:
            continue
        parts = line.split("\t")
        try:
            weight = float(parts[1])
        except ValueError:
            weight = None
        if parts[0] and parts[0] not in words:
            words[parts[0]] = weight


def load_dictionary(extra_files=()):
    words = {}
    for path in list(extra_files) + [HERE / name for name in LISTS]:
        read_list(path, words)
    return {w: v for w, v in words.items() if v is not None}


def collector_form(text):
    """The text as the collector sees it: a character without a GBK form becomes '?'."""
    return text.encode("gbk", "replace").decode("gbk")


def sets_folder(argument):
    if argument:
        return Path(argument)
    root = os.environ.get("LORVIK_FIXTURES_DIR")
    if not root:
        sys.exit("give --sets FOLDER or set LORVIK_FIXTURES_DIR (the shared fixtures)")
    return Path(root) / "sentiment"


def read_set(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    return [(int(r[0]), collector_form(r[1])) for r in rows[1:] if r]


def load_sets(folder):
    """name -> list of (label, text); hotel_odd / hotel_even are the 1st, 3rd ... / 2nd, 4th ... rows."""
    hotel = read_set(folder / "hotel_reviews.csv")
    delivery = read_set(folder / "delivery_reviews.csv")
    return {"hotel": hotel, "hotel_odd": hotel[0::2], "hotel_even": hotel[1::2], "delivery": delivery}


TUNING = ("delivery", "hotel_odd")
REPORTED = ("hotel", "hotel_odd", "hotel_even", "delivery")


def firing(text, words, longest):
    """The dictionary words that fire in text, in the order the collector applies them."""
    fired = []
    for i in range(len(text)):
        for n in range(1, min(longest, len(text) - i) + 1):
            s = text[i:i + n]
            if s in words:
                fired.append(s)
    return fired


def combine(fired, weights):
    cf = 0.0
    for word in fired:
        w = weights[word]
        cf = w + cf - w * cf if (w > 0 and cf > 0) else w + cf + w * cf
    return max(-1.0, min(1.0, cf))


class Figures:
    """The figures of one set, from the counts of its texts."""

    def __init__(self, counts):
        count, positives, scored, right, negpos, negative, posneg = counts
        negatives = count - positives
        self.count = count
        self.coverage = scored / count
        self.sign = right / max(1, scored)
        self.negpos = negpos / max(1, negatives)
        self.negative = negative / count
        self.posneg = posneg / max(1, positives)

    def row(self, name):
        return (f"{name:12} {self.count:6} coverage {self.coverage:.3f}  sign {self.sign:.3f}  "
                f"neg->正面 {self.negpos:.3f}  负面 {self.negative:.3f}  pos->负面 {self.posneg:.3f}")

    def shortfall(self, margin):
        """How far the figures are on the wrong side of the targets (tightened by margin)."""
        return (max(0.0, TARGET["coverage"] + margin - self.coverage) * 2
                + max(0.0, TARGET["sign"] + margin - self.sign)
                + max(0.0, self.negpos - (TARGET["negpos"] - margin))
                + max(0.0, self.posneg - (TARGET["posneg"] - margin / 4)) * 4)


def contribution(label, score):
    """What one text adds to the counts: positives, scored, sign right, negative labelled
    "正面", labelled "负面", positive labelled "负面"."""
    scored = score != 0
    return (label, int(scored), int(scored and (score > 0) == (label == 1)), int(label == 0 and score >= 0),
            int(score <= -0.7), int(label == 1 and score <= -0.7))


class Scorer:
    """The firing sequences of every text, so that a changed weight rescores only its texts."""

    def __init__(self, sets, words):
        self.words = dict(words)
        longest = max(len(w) for w in words)
        self.fired = {name: [firing(t, words, longest) for _, t in rows] for name, rows in sets.items()}
        self.labels = {name: [l for l, _ in rows] for name, rows in sets.items()}
        self.scores = {name: [combine(f, self.words) for f in fired] for name, fired in self.fired.items()}
        self.counts = {}
        for name in sets:
            totals = [0] * 6
            for label, score in zip(self.labels[name], self.scores[name]):
                for k, v in enumerate(contribution(label, score)):
                    totals[k] += v
            self.counts[name] = [len(sets[name])] + totals
        self.texts_of = {}
        for name, fired in self.fired.items():
            for index, seq in enumerate(fired):
                for word in set(seq):
                    self.texts_of.setdefault(word, {}).setdefault(name, []).append(index)

    def figures(self, name):
        return Figures(self.counts[name])

    def set_weight(self, word, weight):
        self.words[word] = weight
        for name, indices in self.texts_of.get(word, {}).items():
            scores, fired, labels, counts = self.scores[name], self.fired[name], self.labels[name], self.counts[name]
            for i in indices:
                new = combine(fired[i], self.words)
                if new != scores[i]:
                    for k, (a, b) in enumerate(zip(contribution(labels[i], scores[i]), contribution(labels[i], new))):
                        counts[k + 1] += b - a
                    scores[i] = new

    def loss(self, margin):
        figures = [self.figures(name) for name in TUNING if name in self.counts]
        return sum(f.shortfall(margin) for f in figures) - 0.01 * sum(f.sign - f.negpos for f in figures)


def print_figures(scorer):
    for name in REPORTED:
        if name in scorer.counts:
            print(scorer.figures(name).row(name))


def command_figures(args, sets):
    print_figures(Scorer(sets, load_dictionary(args.try_files)))


def command_misses(args, sets):
    """Phrases of 2..5 characters that stand in many misjudged texts of one set (tuning split only)."""
    if args.set not in TUNING:
        sys.exit(f"misses reads the tuning split only: {', '.join(TUNING)}")
    words = load_dictionary(args.try_files)
    scorer = Scorer({args.set: sets[args.set]}, words)
    counts = Counter()
    for (label, text), score in zip(sets[args.set], scorer.scores[args.set]):
        wrong = (label == 0 and score >= 0) if args.kind == "negpos" else (
            (label == 1 and score <= -0.7) if args.kind == "posneg" else (score == 0))
        if not wrong:
            continue
        seen = set()
        for n in range(2, 6):
            for i in range(len(text) - n + 1):
                s = text[i:i + n]
                if all("\u4e00" <= c <= "\u9fff" for c in s) and s not in words:
                    seen.add(s)
        counts.update(seen)
    for phrase, count in counts.most_common(args.top):
        print(f"{count}\t{phrase}")


def command_check(args, _sets):
    """Listed words that, scored alone, come out with a sign other than their own."""
    words = load_dictionary(args.try_files)
    longest = max(len(w) for w in words)
    bad = 0
    for word, weight in words.items():
        alone = combine(firing(word, words, longest), words)
        if alone * weight < 0.0025:
            bad += 1
            print(f"{word}\t{weight:+.2f}\talone {alone:+.3f}\t{' '.join(firing(word, words, longest))}")
    print(f"{bad} of {len(words)} words score against their own sign")


def read_candidates(path):
    candidates = []
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        sign = 1 if parts[1].strip() == "+" else -1
        start = float(parts[2]) if len(parts) > 2 and parts[2].strip() else 0.0
        candidates.append((parts[0], sign, start))
    return candidates


def command_propose(args, sets):
    candidates = read_candidates(args.candidates) if args.candidates else []
    words = load_dictionary(args.try_files)
    if args.existing:
        # Every listed word as a candidate too: its sign kept, its weight the start.
        listed = {w for w, _, _ in candidates}
        candidates += [(w, 1 if v > 0 else -1, v) for w, v in words.items() if w not in listed]
    for word, _, start in candidates:
        words[word] = start  # 0: not in the dictionary (a 0 weight changes no score)
    scorer = Scorer({name: sets[name] for name in TUNING}, words)
    occurs = {w: sum(len(v) for k, v in scorer.texts_of.get(w, {}).items() if k in TUNING)
              for w, _, _ in candidates}
    tuned = [(w, s) for w, s, v in candidates
             if occurs[w] >= (args.min_texts if v == 0 or not args.existing else args.min_texts_listed)]
    grid = [round(x * 0.05, 2) for x in range(0, int(args.bound / 0.05 + 1e-9) + 1)]

    def steps_of(start):
        """New words may stay out (0); a listed word keeps a weight within --reach of its own."""
        if start == 0:
            return grid
        return [g for g in grid if g > 0 and abs(g - abs(start)) <= args.reach + 1e-9]

    starts = {w: v for w, _, v in candidates}

    # Every word is found inside the longer words that hold it (满意 in 不满意), so a weight is
    # only taken when each listed word, scored alone, keeps the sign of its own weight.
    longest = max(len(w) for w in words)
    alone = {w: firing(w, words, longest) for w in words}
    holders = {}
    for w, seq in alone.items():
        for part in set(seq):
            holders.setdefault(part, []).append(w)

    def keeps_signs(word):
        for w in holders.get(word, [word]):
            weight = scorer.words[w]
            # alone * weight is |alone| * |weight| when the signs agree: at least half the
            # weight's own strength, or 0.15 (a negated compound must stay a plain complaint).
            if weight != 0 and combine(alone[w], scorer.words) * weight < min(0.15, abs(weight) / 2) * abs(weight):
                return False
        return True
    print("start:")
    print_figures(scorer)
    for sweep in range(args.sweeps):
        changed = 0
        for word, sign in tuned:
            current = scorer.words[word]
            # A weight far from the one the word's meaning gave costs a little.
            best = scorer.loss(args.margin) + args.penalty * abs(current - starts[word])
            choice = current
            for step in steps_of(starts[word]):
                weight = sign * step
                if weight == current:
                    continue
                scorer.set_weight(word, weight)
                if not keeps_signs(word):
                    continue
                loss = scorer.loss(args.margin) + args.penalty * abs(weight - starts[word])
                if loss < best - 1e-9:
                    best, choice = loss, weight
            scorer.set_weight(word, choice)
            changed += choice != current
        print(f"sweep {sweep + 1}: {changed} weights changed, loss {scorer.loss(args.margin):.4f}")
        if not changed:
            break
    print_figures(Scorer(sets, scorer.words))
    print("proposed (word, weight, tuning texts holding it):")
    for word, sign, start in candidates:
        weight = scorer.words[word]
        note = "" if occurs[word] >= args.min_texts else "  (too rare to tune)"
        if weight != start or (note and start == 0):
            print(f"{word}\t{weight:.2f}\t{occurs[word]}{note}")


def news_texts(folder):
    pages = sorted(Path(folder).glob("*.json"))
    out = []
    for page in pages:
        data = json.loads(page.read_text(encoding="utf-8"))
        for field in ("title", "body"):
            if data.get(field):
                out.append((page.stem, collector_form(data[field])))
    return out


def command_news(args, _sets):
    folder = Path(args.pages) if args.pages else sets_folder(args.sets).parent / "pages"
    texts = news_texts(folder)
    for word in args.words:
        hits = 0
        for page, text in texts:
            start = text.find(word)
            while start >= 0:
                hits += 1
                if hits <= args.show:
                    print(f"{word}\t{page}\t…{text[max(0, start - 15):start + len(word) + 15]}…".replace("\n", " "))
                start = text.find(word, start + 1)
        print(f"{word}\t{hits} hits in the recorded news pages")


def cut_into_words(texts):
    """Each text's word start positions, by jieba's dictionary (no guessing of unknown words)."""
    try:
        import jieba
        import logging
    except ImportError:
        sys.exit("the inside command cuts texts into words with jieba: install Debian's python3-jieba")
    jieba.setLogLevel(logging.WARNING)
    starts = []
    for text in texts:
        positions, at = {0}, 0
        for token in jieba.cut(text, HMM=False):
            at += len(token)
            positions.add(at)
        starts.append(positions)
    return starts


def command_inside(args, sets):
    """Listed words whose hits start in the middle of another word (流行 in 物流|行业, 美观 in 审美观)
    and that no longer listed word firing there holds (满意 in 不满意 is weighed by 不满意 itself)."""
    if args.set == "news":
        folder = Path(args.pages) if args.pages else sets_folder(args.sets).parent / "pages"
        texts = [text for _, text in news_texts(folder)]
    elif args.set in TUNING:
        texts = [text for _, text in sets[args.set]]
    else:
        sys.exit(f"inside reads the news pages or the tuning split only: news, {', '.join(TUNING)}")
    words = load_dictionary(args.try_files)
    longest = max(len(w) for w in words)
    hits, inside, examples = Counter(), Counter(), {}
    for text, starts in zip(texts, cut_into_words(texts)):
        spans = [(i, i + n) for i in range(len(text)) for n in range(1, min(longest, len(text) - i) + 1)
                 if text[i:i + n] in words]
        for begin, end in spans:
            word = text[begin:end]
            hits[word] += 1
            held = any(b <= begin and end <= e and (b, e) != (begin, end) for b, e in spans)
            if begin not in starts and not held:
                inside[word] += 1
                examples.setdefault(word, []).append(text[max(0, begin - 6):end + 6].replace("\n", " "))
    for word, count in inside.most_common():
        if count >= args.min:
            shown = " | ".join(examples[word][:args.show])
            print(f"{word}\t{words[word]:+.2f}\t{count}/{hits[word]}\t{shown}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sets", help="folder of the labelled sets (default $LORVIK_FIXTURES_DIR/sentiment)")
    parser.add_argument("--try", dest="try_files", action="append", default=[],
                        help="word TAB weight file read before curated.txt")
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("figures")
    sub.add_parser("check")
    misses = sub.add_parser("misses")
    misses.add_argument("--set", default="delivery")
    misses.add_argument("--kind", choices=["negpos", "posneg", "uncovered"], default="negpos")
    misses.add_argument("--top", type=int, default=60)
    propose = sub.add_parser("propose")
    propose.add_argument("--candidates", help="word TAB +/- [TAB start weight] lines")
    propose.add_argument("--existing", action="store_true", help="tune the listed words' weights as well")
    propose.add_argument("--bound", type=float, default=0.9, help="largest weight magnitude")
    propose.add_argument("--min-texts", type=int, default=8, help="tuning texts a word must occur in")
    propose.add_argument("--margin", type=float, default=0.01, help="targets tightened by this much")
    propose.add_argument("--penalty", type=float, default=0.002, help="cost of moving a weight, per 1.0")
    propose.add_argument("--reach", type=float, default=0.3, help="how far a listed weight may move")
    propose.add_argument("--min-texts-listed", type=int, default=30,
                         help="tuning texts a listed word must occur in to be retuned")
    propose.add_argument("--sweeps", type=int, default=4)
    inside = sub.add_parser("inside")
    inside.add_argument("--set", default="news", help="news (the recorded news pages) or a tuning set")
    inside.add_argument("--pages", help="folder of the recorded news pages (default beside the sets)")
    inside.add_argument("--min", type=int, default=1, help="hits inside other words a word must have")
    inside.add_argument("--show", type=int, default=3)
    news = sub.add_parser("news")
    news.add_argument("words", nargs="+")
    news.add_argument("--pages", help="folder of the recorded news pages (default beside the sets)")
    news.add_argument("--show", type=int, default=5)
    args = parser.parse_args()
    reads_sets = args.command not in ("news", "check") and getattr(args, "set", "") != "news"
    sets = load_sets(sets_folder(args.sets)) if reads_sets else None
    {"figures": command_figures, "check": command_check, "misses": command_misses, "propose": command_propose,
     "news": command_news, "inside": command_inside}[args.command](args, sets)


if __name__ == "__main__":
    main()
