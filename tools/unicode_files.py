"""What the generators of the engine's Unicode tables share: reading the ranges and the version of the data files
of Debian's package unicode-data (/usr/share/unicode), merging ranges, and writing a header: its prologue, its rows
of ranges, and the file."""
import os
import re
import sys

LINE = re.compile(r"^([0-9A-F]{4,6})(?:\.\.([0-9A-F]{4,6}))?\s*;\s*([A-Za-z_]+)\s*(?:#|$)")
VERSION = re.compile(r"^# [A-Za-z]+-(\d+\.\d+\.\d+)\.txt")
# The emoji files name only the major and minor version, in a comment of their heading.
EMOJI_VERSION = re.compile(r"^# (?:Version: |Used with Emoji Version )(\d+\.\d+)\b")


def file_version(path, lines):
    """The Unicode version the file's heading names: "15.0.0" from its first line, or "15.0" from an emoji file's."""
    m = VERSION.match(lines[0]) if lines else None
    if m:
        return m.group(1)
    for raw in lines:
        if not raw.startswith("#"):
            break
        m = EMOJI_VERSION.match(raw)
        if m:
            return m.group(1)
    sys.exit("%s: the heading names no version" % path)


def read_lines(path):
    """The file's lines; a file that cannot be read ends the run with one line that says so."""
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()
    except OSError as e:
        sys.exit("%s: cannot be read (%s); Debian's package unicode-data has it" % (path, e.strerror or e))


def read_ranges(path, wanted):
    """The file's Unicode version and the ranges (first, last) whose value is one of `wanted`."""
    lines = read_lines(path)
    ranges = []
    for raw in lines:
        m = LINE.match(raw)
        if m and m.group(3) in wanted:
            first = int(m.group(1), 16)
            ranges.append((first, int(m.group(2), 16) if m.group(2) else first))
    if not ranges:
        sys.exit("%s: no character has %s" % (path, " or ".join(sorted(wanted))))
    return file_version(path, lines), ranges


def merged(ranges):
    """The same code points as ranges in order, none overlapping or touching another."""
    out = []
    for first, last in sorted(ranges):
        if out and first <= out[-1][1] + 1:
            out[-1] = (out[-1][0], max(out[-1][1], last))
        else:
            out.append((first, last))
    return out


def one_version(versions):
    """The one Unicode version of every file: an emoji file's "15.0" agrees with "15.0.0"."""
    full = {v for v in versions if v.count(".") == 2}
    if len(full) != 1 or any(not next(iter(full)).startswith(v + ".") for v in versions - full):
        sys.exit("the files are of different Unicode versions: " + ", ".join(sorted(versions)))
    return full.pop()


def prologue(tool, version, about):
    """A generated header's first lines: what wrote it from which version, then `about`, its comment lines."""
    return [
        "#pragma once",
        "// Written by tools/%s from Unicode %s; do not edit, rerun the tool." % (tool, version),
    ] + ["// " + line for line in about]


def range_rows(ranges, named):
    """Each range (first, last) as a row of a CodePointRange table, named by its first and last characters."""
    rows = []
    for first, last in ranges:
        said = named(first) if first == last else named(first) + " .. " + named(last)
        rows.append("    {0x%04X, 0x%04X},  // %s" % (first, last, said))
    return rows


def write_header(path, lines):
    for line in lines:
        if len(line) > 120:
            sys.exit("a line of %s would be wider than 120 columns: %s" % (os.path.basename(path), line))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
