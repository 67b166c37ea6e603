#pragma once
// Bytes of text as the game reads and shows them: one UTF-8 decoder for every reader, where a text may be cut, and
// the one form in which control bytes reach a terminal or a log file.
//
// How a shown text is cut: only between extended grapheme clusters (Unicode's UAX #29, from ICU's character
// BreakIterator, CutPoints), so a flag, a letter with its marks, a Hangul syllable in jamo or an emoji sequence
// is kept or dropped whole. Which overflow a text takes is chosen where it is built (engine::Text's TextOverflow,
// style::KeepOnOneLine for a name, style::MakeInputField for a field); engine::Text works out what it draws
// (ShownRuns, DrawnSize) and the painter and the layout check both read that.
//
// Which fonts draw it: engine::sdl::kFonts (engine/sdl/sdl_renderer.h), the one list of them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes every byte below 0x20 and 0x7F as \xNN and leaves every other byte as it is (no quotes, no cut): a
// newline in a path would split a log line, an ESC sequence would colour the terminal.
std::string EscapeControlBytes(std::string_view text);

// One step of reading UTF-8 at text[at] (at < text.size()). A good character gives its code point and its length.
// A bad one (a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, or cut short)
// gives valid = false and the length of the largest bad piece: the lead byte and the good continuation bytes
// before the fault, so that a reader that goes on resumes where the fault is.
struct Utf8Char {
  char32_t codePoint = 0;
  std::size_t length = 1;
  bool valid = false;
};
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);
// A whole text's code points, each bad piece (DecodeUtf8) as badPiece: a renderer draws U+FFFD for it, a check
// may pick a value outside every table.
std::u32string DecodeUtf8Text(std::string_view text, char32_t badPiece);

// The longest start of text of at most maxBytes bytes that does not end inside a UTF-8 character: where a log line
// or a message is cut to a number of bytes (a text drawn in a box is cut at CutPoints instead).
std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes);

// Where text may be cut into two drawn pieces: the byte offsets, in order, at which an extended grapheme cluster
// begins (0 first, for a text that is not empty), from ICU's character BreakIterator. Never inside a UTF-8
// sequence; a bad byte (DecodeUtf8) is read as U+FFFD, a character of its own that marks may join.
std::vector<std::size_t> CutPoints(std::string_view text);

// A code point as UTF-16 code units: one, or a surrogate pair for one past U+FFFF. Gives how many were written
// to units. A caller with a bad byte in hand decides first what stands for it.
int ToUtf16Units(char32_t codePoint, char16_t units[2]);

}  // namespace engine
