#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Reads this machine's apt sources, one-line (sources.list, *.list) and deb822
(*.sources), without changing them.

  debian_sources.py mirror SUITE   prints the first mirror whose binary
                                   entries serve SUITE (status 1 if none);
  debian_sources.py deb-src DIR    writes the same sources as source-package
                                   (deb-src) entries into DIR, one file each,
                                   for a private apt configuration.
"""
import pathlib
import re
import sys

APT = pathlib.Path("/etc/apt")


def source_files():
    files = [APT / "sources.list"] + sorted((APT / "sources.list.d").glob("*.list"))
    files += sorted((APT / "sources.list.d").glob("*.sources"))
    return [f for f in files if f.is_file()]


def one_line_entries(text):
    """(type, uri, suite) of each entry; options in [ ] are skipped."""
    for line in text.splitlines():
        words = re.sub(r"\[[^\]]*\]", " ", line.split("#", 1)[0]).split()
        if len(words) >= 3:
            yield words[0], words[1], words[2]


def stanzas(text):
    """Each deb822 stanza as a dict of lower-cased field names to values,
    continuation lines joined."""
    for block in re.split(r"\n\s*\n", text):
        fields, name = {}, None
        for line in block.splitlines():
            if line.startswith("#"):
                continue
            if line[:1].isspace() and name:
                fields[name] += " " + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                name = name.strip().lower()
                fields[name] = value.strip()
        if fields:
            yield fields


def deb822_entries(text):
    for fields in stanzas(text):
        if fields.get("enabled", "yes").lower() == "no":
            continue
        uris = fields.get("uris", "").split()
        for kind in fields.get("types", "").split():
            for suite in fields.get("suites", "").split():
                if uris:
                    yield kind, uris[0], suite


def entries(path):
    text = path.read_text()
    return deb822_entries(text) if path.suffix == ".sources" else one_line_entries(text)


def mirror(suite):
    for path in source_files():
        for kind, uri, entry_suite in entries(path):
            if kind == "deb" and entry_suite == suite:
                return uri
    return None


def as_source_entries(path):
    """The file's binary entries as source-package ones, all else dropped."""
    text = path.read_text()
    if path.suffix == ".sources":
        return re.sub(r"(?im)^Types:.*$", "Types: deb-src", text)
    return "".join(re.sub(r"^deb\s", "deb-src ", line) + "\n"
                   for line in text.splitlines() if re.match(r"deb\s", line))


def main(argv):
    if len(argv) == 3 and argv[1] == "mirror":
        found = mirror(argv[2])
        if not found:
            sys.exit(f"no Debian {argv[2]} source in this machine's apt sources")
        print(found)
    elif len(argv) == 3 and argv[1] == "deb-src":
        out = pathlib.Path(argv[2])
        out.mkdir(parents=True, exist_ok=True)
        for path in source_files():
            name = re.sub(r"[^A-Za-z0-9.]", "_", path.name)
            # apt reads only files ending in .list or .sources from the folder.
            (out / f"source-{name}").write_text(as_source_entries(path))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
