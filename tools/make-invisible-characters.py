#!/usr/bin/env python3
"""Writes src/engine/invisible_characters.h: every character that draws nothing where a data folder's path begins
or ends, as ranges of code points. The set is every character with the Unicode property White_Space or
Default_Ignorable_Code_Point and every character of general category Cc or Cf, read from the Unicode data files of
Debian's package unicode-data:

    apt-get install unicode-data
    tools/make-invisible-characters.py [FOLDER]    # FOLDER: where the files are (default /usr/share/unicode)

Rerun it when the package brings a new version of Unicode; a rerun on the same files writes the same bytes. The
header names the version it was made from. Neither building nor playing needs this tool or the package."""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "src", "engine", "invisible_characters.h")

# Each file, and the values of its second field that put a character in the set.
SOURCES = (
    ("PropList.txt", {"White_Space"}),
    ("DerivedCoreProperties.txt", {"Default_Ignorable_Code_Point"}),
    (os.path.join("extracted", "DerivedGeneralCategory.txt"), {"Cc", "Cf"}),
)
LINE = re.compile(r"^([0-9A-F]{4,6})(?:\.\.([0-9A-F]{4,6}))?\s*;\s*([A-Za-z_]+)\s*(?:#|$)")
VERSION = re.compile(r"^# [A-Za-z]+-(\d+\.\d+\.\d+)\.txt")


def read_ranges(path, wanted):
    """The file's Unicode version and the ranges (first, last) whose value is one of `wanted`."""
    version, ranges = None, []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            if n == 1:
                m = VERSION.match(raw)
                if not m:
                    sys.exit("%s: the first line names no version: %r" % (path, raw))
                version = m.group(1)
            m = LINE.match(raw)
            if m and m.group(3) in wanted:
                first = int(m.group(1), 16)
                ranges.append((first, int(m.group(2), 16) if m.group(2) else first))
    if not ranges:
        sys.exit("%s: no character has %s" % (path, " or ".join(sorted(wanted))))
    return version, ranges


def merged(ranges):
    """The same code points as ranges in order, none overlapping or touching another."""
    out = []
    for first, last in sorted(ranges):
        if out and first <= out[-1][1] + 1:
            out[-1] = (out[-1][0], max(out[-1][1], last))
        else:
            out.append((first, last))
    return out


def read_names(path):
    """Each assigned code point's name; a control character by its old name where it has one."""
    names = {}
    with open(path, encoding="utf-8") as f:
        for raw in f:
            fields = raw.rstrip("\n").split(";")
            cp, name = int(fields[0], 16), fields[1]
            if name == "<control>":
                name = fields[10] or "<control-%04X>" % cp
            names[cp] = name
    return names


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    versions, ranges = set(), []
    for name, wanted in SOURCES:
        version, found = read_ranges(os.path.join(folder, name), wanted)
        versions.add(version)
        ranges += found
    if len(versions) != 1:
        sys.exit("the files are of different Unicode versions: " + ", ".join(sorted(versions)))
    version = versions.pop()
    names = read_names(os.path.join(folder, "UnicodeData.txt"))

    def named(cp):
        return names.get(cp, "<reserved-%04X>" % cp)

    rows = []
    for first, last in merged(ranges):
        said = named(first) if first == last else named(first) + " .. " + named(last)
        rows.append("    {0x%04X, 0x%04X},  // %s" % (first, last, said))
    lines = [
        "#pragma once",
        "// Written by tools/make-invisible-characters.py from Unicode %s; do not edit, rerun the tool." % version,
        "// Every character that draws nothing where a path begins or ends: those with the property White_Space or",
        "// Default_Ignorable_Code_Point and those of general category Cc or Cf (unassigned code points the standard",
        "// reserves as ignorable among them), as ranges of code points in order, none touching the next.",
        "",
        "namespace engine {",
        "",
        "struct CodePointRange {",
        "  char32_t first;",
        "  char32_t last;",
        "};",
        "",
        'inline constexpr const char* kInvisibleCharactersUnicodeVersion = "%s";' % version,
        "inline constexpr CodePointRange kInvisibleCharacters[] = {",
    ] + rows + [
        "};",
        "",
        "}  // namespace engine",
    ]
    for line in lines:
        if len(line) > 120:
            sys.exit("a line of the header would be wider than 120 columns: " + line)
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote %s: %d ranges, Unicode %s" % (os.path.relpath(OUT), len(rows), version))


main()
