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
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unicode_files import merged, one_version, read_ranges, write_header  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "src", "engine", "joining_marks.h")

SOURCES = (
    ("DerivedCoreProperties.txt", {"Grapheme_Extend"}),
    (os.path.join("extracted", "DerivedGeneralCategory.txt"), {"Mc"}),
    (os.path.join("emoji", "emoji-data.txt"), {"Emoji_Modifier"}),
)
ZERO_WIDTH_JOINER = 0x200D


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    versions, ranges = set(), [(ZERO_WIDTH_JOINER, ZERO_WIDTH_JOINER)]
    for name, wanted in SOURCES:
        version, found = read_ranges(os.path.join(folder, name), wanted)
        versions.add(version)
        ranges += found
    version = one_version(versions)
    joined = merged(ranges)
    rows, row = [], "   "
    for first, last in joined:
        item = " {0x%04X, 0x%04X}," % (first, last)
        if len(row) + len(item) > 118:
            rows.append(row)
            row = "   "
        row += item
    rows.append(row)
    write_header(OUT, [
        "#pragma once",
        "// Written by tools/make-joining-marks.py from Unicode %s; do not edit, rerun the tool." % version,
        "// Every character that joins the one before it into one drawn character: Grapheme_Extend, the spacing marks",
        "// (Mc), the Emoji_Modifier skin tones and the zero width joiner, as ranges of code points in order, none",
        "// touching the next.",
        '#include "engine/code_point_ranges.h"',
        "",
        "namespace engine {",
        "",
        "inline constexpr CodePointRange kJoiningMarks[] = {",
    ] + rows + [
        "};",
        "",
        "}  // namespace engine",
    ])
    print("wrote %s: %d ranges" % (os.path.relpath(OUT), len(joined)))


main()
