#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Checks that every relative link and picture of the README and of docs/*.md
points at a file of the tree, and every #anchor at a heading of its page.

usage: links.py SOURCE_DIR
"""

import pathlib
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^```.*?^```", re.S | re.M)


def anchors(page):
    """The anchors of a page's headings, as a Markdown renderer makes them."""
    text = FENCE.sub("", page.read_text())
    slugs = set()
    for heading in re.findall(r"^#+ +(.+)$", text, re.M):
        slug = re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")
        slugs.add(slug)
    return slugs


def broken_links(document):
    text = FENCE.sub("", document.read_text())
    for target in LINK.findall(text):
        if re.match(r"[a-z]+:", target):
            continue  # another site's address: not ours to check offline
        path, _, anchor = target.partition("#")
        linked = (document.parent / path).resolve() if path else document
        if not linked.exists():
            yield f"{document.name}: {target}: no such file"
        elif anchor and linked.suffix == ".md" and anchor not in anchors(linked):
            yield f"{document.name}: {target}: no such heading"


def main(argv):
    root = pathlib.Path(argv[1])
    documents = [root / "README.md", *sorted((root / "docs").glob("*.md"))]
    problems = [problem for document in documents for problem in broken_links(document)]
    for problem in problems:
        print(problem, file=sys.stderr)
    print(f"{len(documents)} documents, {len(problems)} broken links")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
