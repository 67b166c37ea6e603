#!/usr/bin/env python3
"""Writes the two tables of the data folder's edge rule (src/engine/settings.h) from the Unicode data files of
Debian's package unicode-data:

- src/engine/invisible_characters.h: every character that draws nothing where a data folder's path begins or ends,
  as ranges of code points. The set is every character with the Unicode property White_Space or
  Default_Ignorable_Code_Point and every character of general category Cc or Cf.
- src/engine/drawn_sequences.h: the sequences Unicode lists as one drawn character that end in such a character,
  each judged by its base: every variation sequence of StandardizedVariants.txt and
  emoji/emoji-variation-sequences.txt, the Unified_Ideograph ranges that take the ideographic variation selectors,
  and every RGI_Emoji_Tag_Sequence of emoji/emoji-sequences.txt.

    apt-get install unicode-data
    tools/make-invisible-characters.py [FOLDER]    # FOLDER: where the files are (default /usr/share/unicode)

Rerun it when the package brings a new version of Unicode; a rerun on the same files writes the same bytes. Each
header names the version it was made from. Neither building nor playing needs this tool or the package."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unicode_files import (  # noqa: E402
    file_version, merged, one_version, prologue, range_rows, read_lines, read_ranges, write_header)

HERE = os.path.dirname(os.path.abspath(__file__))
ENGINE = os.path.join(HERE, "..", "src", "engine")
INVISIBLE_OUT = os.path.join(ENGINE, "invisible_characters.h")
SEQUENCES_OUT = os.path.join(ENGINE, "drawn_sequences.h")

# Each file, and the values of its second field that put a character in the set.
SOURCES = (
    ("PropList.txt", {"White_Space"}),
    ("DerivedCoreProperties.txt", {"Default_Ignorable_Code_Point"}),
    (os.path.join("extracted", "DerivedGeneralCategory.txt"), {"Cc", "Cf"}),
)
VARIATION_FILES = ("StandardizedVariants.txt", os.path.join("emoji", "emoji-variation-sequences.txt"))
EMOJI_SEQUENCES = os.path.join("emoji", "emoji-sequences.txt")
# The selectors any Unified_Ideograph may take (the Ideographic Variation Database registers the sequences).
IDEOGRAPHIC_SELECTORS = (0xE0100, 0xE01EF)
TAG_BASE = 0x1F3F4

SEQUENCE = re.compile(r"^([0-9A-F]{4,6}(?: [0-9A-F]{4,6})+)\s*;\s*([^;#]*?)\s*(?:;\s*([^;#]*?)\s*)?(?:;|#|$)")


def read_sequences(path):
    """The file's Unicode version and its sequences of two or more code points, each with its next two fields."""
    lines = read_lines(path)
    rows = []
    for raw in lines:
        m = SEQUENCE.match(raw)
        if m:
            rows.append((tuple(int(cp, 16) for cp in m.group(1).split()), m.group(2), m.group(3) or ""))
    if not rows:
        sys.exit("%s: no sequence is listed" % path)
    return file_version(path, lines), rows


def inside(cp, ranges):
    return any(first <= cp <= last for first, last in ranges)


def read_names(path):
    """A function giving each code point's name: a control character by its old name where it has one, one of a
    range the file gives by its first and last (the ideographs) by the name the standard derives for it."""
    names, spans = {}, []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            fields = raw.rstrip("\n").split(";")
            cp, name = int(fields[0], 16), fields[1]
            if name.endswith(", First>"):
                spans.append([cp, cp, name[1:-len(", First>")]])
                continue
            if name.endswith(", Last>"):
                spans[-1][1] = cp
                continue
            if name == "<control>":
                name = fields[10] or "<control-%04X>" % cp
            names[cp] = name

    def named(cp):
        if cp in names:
            return names[cp]
        for first, last, label in spans:
            if first <= cp <= last:
                if label.startswith("CJK Ideograph"):
                    return "CJK UNIFIED IDEOGRAPH-%04X" % cp
                if label.startswith("Tangut Ideograph"):
                    return "TANGUT IDEOGRAPH-%04X" % cp
                return "<%s-%04X>" % (label, cp)
        return "<reserved-%04X>" % cp

    return named


TOOL = os.path.basename(__file__)


def invisible_header(version, ranges, named):
    return prologue(TOOL, version, [
        "Every character that draws nothing where a path begins or ends: those with the property White_Space or",
        "Default_Ignorable_Code_Point and those of general category Cc or Cf (unassigned code points the standard",
        "reserves as ignorable among them), as ranges of code points in order, none touching the next.",
    ]) + [
        "#include <string_view>",
        "",
        '#include "engine/code_point_ranges.h"',
        "",
        "namespace engine {",
        "",
        "// The version of Unicode these tables were made from. ICU, which cuts the texts shown, must know the same",
        "// characters: a test says when the two part.",
        'inline constexpr std::string_view kTablesUnicodeVersion = "%s";' % version,
        "",
        "inline constexpr CodePointRange kInvisibleCharacters[] = {",
    ] + range_rows(ranges, named) + [
        "};",
        "",
        "}  // namespace engine",
    ]


def sequences_header(version, variations, ideographs, tags, named):
    variation_rows = ["    {0x%04X, 0x%04X},  // %s: %s" % (base, selector, named(base), said)
                      for (base, selector), said in sorted(variations.items())]
    tag_rows = ['    U"%s",  // %s' % ("".join("\\U%08X" % cp for cp in seq), said) for seq, said in sorted(tags)]
    return prologue(TOOL, version, [
        "The sequences Unicode lists as one drawn character whose last character alone draws nothing",
        "(engine/invisible_characters.h): where a path ends, each is judged by its base (engine/settings.h).",
    ]) + [
        "#include <string_view>",
        "",
        '#include "engine/code_point_ranges.h"',
        "",
        "namespace engine {",
        "",
        "struct VariationSequence {",
        "  char32_t base;",
        "  char32_t selector;",
        "};",
        "",
        "// Every variation sequence of StandardizedVariants.txt and emoji-variation-sequences.txt, by base, then",
        "// selector, each with what the file says it draws.",
        "inline constexpr VariationSequence kVariationSequences[] = {",
    ] + variation_rows + [
        "};",
        "",
        "// The ideographic variation selectors, which any Unified_Ideograph (PropList.txt) may take, and its ranges.",
        "inline constexpr CodePointRange kIdeographicVariationSelectors = {0x%04X, 0x%04X};" % IDEOGRAPHIC_SELECTORS,
        "inline constexpr CodePointRange kUnifiedIdeographs[] = {",
    ] + range_rows(ideographs, named) + [
        "};",
        "",
        "// Every RGI_Emoji_Tag_Sequence of emoji-sequences.txt (its base, U+%04X, then tags): a flag." % TAG_BASE,
        "inline constexpr std::u32string_view kEmojiTagSequences[] = {",
    ] + tag_rows + [
        "};",
        "",
        "}  // namespace engine",
    ]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    versions, ranges = set(), []
    for name, wanted in SOURCES:
        version, found = read_ranges(os.path.join(folder, name), wanted)
        versions.add(version)
        ranges += found
    version, selectors = read_ranges(os.path.join(folder, "PropList.txt"), {"Variation_Selector"})
    version, ideographs = read_ranges(os.path.join(folder, "PropList.txt"), {"Unified_Ideograph"})
    if not any(first <= IDEOGRAPHIC_SELECTORS[0] and IDEOGRAPHIC_SELECTORS[1] <= last for first, last in selectors):
        sys.exit("PropList.txt: U+%04X..U+%04X are not all variation selectors" % IDEOGRAPHIC_SELECTORS)
    invisible = merged(ranges)

    variations = {}
    for name in VARIATION_FILES:
        version, rows = read_sequences(os.path.join(folder, name))
        versions.add(version)
        for seq, said, _ in rows:
            if len(seq) != 2 or not inside(seq[1], selectors):
                sys.exit("%s: %s is no base and variation selector" % (name, " ".join("%04X" % cp for cp in seq)))
            variations.setdefault(seq, said)
    version, rows = read_sequences(os.path.join(folder, EMOJI_SEQUENCES))
    versions.add(version)
    tags = [(seq, said) for seq, kind, said in rows if kind == "RGI_Emoji_Tag_Sequence"]
    if not tags:
        sys.exit("%s: no RGI_Emoji_Tag_Sequence is listed" % EMOJI_SEQUENCES)
    for seq, said in tags:
        # Judged by its base, a tag sequence must begin with it and end in characters that draw nothing.
        if seq[0] != TAG_BASE or not all(inside(cp, invisible) for cp in seq[1:]):
            sys.exit("%s: %s is not U+%04X and tags" % (EMOJI_SEQUENCES, said, TAG_BASE))
    version = one_version(versions)
    named = read_names(os.path.join(folder, "UnicodeData.txt"))

    write_header(INVISIBLE_OUT, invisible_header(version, invisible, named))
    write_header(SEQUENCES_OUT, sequences_header(version, variations, merged(ideographs), tags, named))
    print("wrote %s: %d ranges, and %s: %d variation sequences, %d ideograph ranges, %d tag sequences; Unicode %s"
          % (os.path.relpath(INVISIBLE_OUT), len(invisible), os.path.relpath(SEQUENCES_OUT), len(variations),
             len(merged(ideographs)), len(tags), version))


main()
