#!/usr/bin/env python3
"""Writes src/engine/joining_marks.h: every character that joins the one before it into one drawn character, so
that a text shortened for its box is never cut between a letter and its marks. The set is every character with
the Unicode property Grapheme_Extend (the nonspacing and enclosing marks, the joiners, the variation selectors and
tags), every spacing mark (general category Mc), every Emoji_Modifier (the skin tones) and the zero width joiner,
read from the Unicode data files of Debian's package unicode-data:

    apt-get install unicode-data
    tools/make-joining-marks.py [FOLDER]    # FOLDER: where the files are (default /usr/share/unicode)

Rerun it when the package brings a new version of Unicode; a rerun on the same files writes the same bytes. The
header names the version it was made from. Neither building nor playing needs this tool or the package."""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "src", "engine", "joining_marks.h")

SOURCES = (
    ("DerivedCoreProperties.txt", {"Grapheme_Extend"}),
    (os.path.join("extracted", "DerivedGeneralCategory.txt"), {"Mc"}),
    (os.path.join("emoji", "emoji-data.txt"), {"Emoji_Modifier"}),
)
ZERO_WIDTH_JOINER = 0x200D
ENTRY = re.compile(r"^([0-9A-F]{4,6})(?:\.\.([0-9A-F]{4,6}))?\s*;\s*([A-Za-z_]+)\s*(?:#|$)")
# "# DerivedCoreProperties-15.0.0.txt", or in the emoji files "# Used with Emoji Version 15.0 ...".
FILE_VERSION = re.compile(r"^# (?:[A-Za-z-]+-(\d+\.\d+)\.\d+\.txt|Used with Emoji Version (\d+\.\d+))")


def entries(path, wanted):
    """The Unicode version (major.minor) the file names and its ranges whose value is one of `wanted`."""
    version, found = None, []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            m = FILE_VERSION.match(raw)
            if m and not version:
                version = m.group(1) or m.group(2)
            m = ENTRY.match(raw)
            if m and m.group(3) in wanted:
                first = int(m.group(1), 16)
                found.append((first, int(m.group(2), 16) if m.group(2) else first))
    if not version or not found:
        sys.exit("%s: no version line, or no character with %s" % (path, " or ".join(sorted(wanted))))
    return version, found


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    versions, ranges = set(), [(ZERO_WIDTH_JOINER, ZERO_WIDTH_JOINER)]
    for name, wanted in SOURCES:
        version, found = entries(os.path.join(folder, name), wanted)
        versions.add(version)
        ranges += found
    if len(versions) != 1:
        sys.exit("the files are of different Unicode versions: " + ", ".join(sorted(versions)))
    joined = []
    for first, last in sorted(ranges):
        if joined and first <= joined[-1][1] + 1:
            joined[-1] = (joined[-1][0], max(joined[-1][1], last))
        else:
            joined.append((first, last))
    rows, row = [], "   "
    for first, last in joined:
        item = " {0x%04X, 0x%04X}," % (first, last)
        if len(row) + len(item) > 118:
            rows.append(row)
            row = "   "
        row += item
    rows.append(row)
    lines = [
        "#pragma once",
        "// Written by tools/make-joining-marks.py from Unicode %s; do not edit, rerun the tool." % versions.pop(),
        "// Every character that joins the one before it into one drawn character: Grapheme_Extend, the spacing marks",
        "// (Mc), the Emoji_Modifier skin tones and the zero width joiner, as ranges of code points in order, none",
        "// touching the next.",
        "",
        "namespace engine {",
        "",
        "inline constexpr char32_t kJoiningMarks[][2] = {",
    ] + rows + [
        "};",
        "",
        "}  // namespace engine",
    ]
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote %s: %d ranges" % (os.path.relpath(OUT), len(joined)))


main()
