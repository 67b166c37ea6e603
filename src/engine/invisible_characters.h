#pragma once
// Written by tools/make-invisible-characters.py from Unicode 15.0.0; do not edit, rerun the tool.
// Every character that draws nothing where a path begins or ends: those with the property White_Space or
// Default_Ignorable_Code_Point and those of general category Cc or Cf (unassigned code points the standard
// reserves as ignorable among them), as ranges of code points in order, none touching the next.
#include <string_view>

#include "engine/code_point_ranges.h"

namespace engine {

// The version of Unicode these tables were made from. ICU, which cuts the texts shown, must know the same
// characters: a test says when the two part.
inline constexpr std::string_view kTablesUnicodeVersion = "15.0.0";

inline constexpr CodePointRange kInvisibleCharacters[] = {
    {0x0000, 0x0020},  // NULL .. SPACE
    {0x007F, 0x00A0},  // DELETE .. NO-BREAK SPACE
    {0x00AD, 0x00AD},  // SOFT HYPHEN
    {0x034F, 0x034F},  // COMBINING GRAPHEME JOINER
    {0x0600, 0x0605},  // ARABIC NUMBER SIGN .. ARABIC NUMBER MARK ABOVE
    {0x061C, 0x061C},  // ARABIC LETTER MARK
    {0x06DD, 0x06DD},  // ARABIC END OF AYAH
    {0x070F, 0x070F},  // SYRIAC ABBREVIATION MARK
    {0x0890, 0x0891},  // ARABIC POUND MARK ABOVE .. ARABIC PIASTRE MARK ABOVE
    {0x08E2, 0x08E2},  // ARABIC DISPUTED END OF AYAH
    {0x115F, 0x1160},  // HANGUL CHOSEONG FILLER .. HANGUL JUNGSEONG FILLER
    {0x1680, 0x1680},  // OGHAM SPACE MARK
    {0x17B4, 0x17B5},  // KHMER VOWEL INHERENT AQ .. KHMER VOWEL INHERENT AA
    {0x180B, 0x180F},  // MONGOLIAN FREE VARIATION SELECTOR ONE .. MONGOLIAN FREE VARIATION SELECTOR FOUR
    {0x2000, 0x200F},  // EN QUAD .. RIGHT-TO-LEFT MARK
    {0x2028, 0x202F},  // LINE SEPARATOR .. NARROW NO-BREAK SPACE
    {0x205F, 0x206F},  // MEDIUM MATHEMATICAL SPACE .. NOMINAL DIGIT SHAPES
    {0x3000, 0x3000},  // IDEOGRAPHIC SPACE
    {0x3164, 0x3164},  // HANGUL FILLER
    {0xFE00, 0xFE0F},  // VARIATION SELECTOR-1 .. VARIATION SELECTOR-16
    {0xFEFF, 0xFEFF},  // ZERO WIDTH NO-BREAK SPACE
    {0xFFA0, 0xFFA0},  // HALFWIDTH HANGUL FILLER
    {0xFFF0, 0xFFFB},  // <reserved-FFF0> .. INTERLINEAR ANNOTATION TERMINATOR
    {0x110BD, 0x110BD},  // KAITHI NUMBER SIGN
    {0x110CD, 0x110CD},  // KAITHI NUMBER SIGN ABOVE
    {0x13430, 0x1343F},  // EGYPTIAN HIEROGLYPH VERTICAL JOINER .. EGYPTIAN HIEROGLYPH END WALLED ENCLOSURE
    {0x1BCA0, 0x1BCA3},  // SHORTHAND FORMAT LETTER OVERLAP .. SHORTHAND FORMAT UP STEP
    {0x1D173, 0x1D17A},  // MUSICAL SYMBOL BEGIN BEAM .. MUSICAL SYMBOL END PHRASE
    {0xE0000, 0xE0FFF},  // <reserved-E0000> .. <reserved-E0FFF>
};

}  // namespace engine
