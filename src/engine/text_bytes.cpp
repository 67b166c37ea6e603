#include "engine/text_bytes.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>

namespace engine {

std::string EscapeControlBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != 0x7F) {
      out += ch;
      continue;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    out += {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
  }
  return out;
}

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
  const auto b = static_cast<unsigned char>(text[at]);
  if (b < 0x80) return {b, 1, true};
  // Length and the allowed range of the second byte, which rules out overlong forms and surrogates.
  std::size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  char32_t cp = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return {};
  }
  for (std::size_t k = 1; k < length; ++k) {
    const std::size_t j = at + k;
    if (j >= text.size()) return {0, k, false};
    const auto c = static_cast<unsigned char>(text[j]);
    if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return {0, k, false};
    cp = (cp << 6) | (c & 0x3F);
  }
  return {cp, length, true};
}

std::u32string DecodeUtf8Text(std::string_view text, char32_t badPiece) {
  std::u32string out;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    out += c.valid ? c.codePoint : badPiece;
    at += c.length;
  }
  return out;
}

std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t keep = maxBytes;
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  return text.substr(0, keep);
}

std::vector<std::size_t> CutPoints(std::string_view text) {
  std::vector<std::size_t> points;
  if (text.empty()) return points;
  // One iterator a thread, opened once: opening loads ICU's rules, far dearer than a walk over a name.
  struct Closer {
    void operator()(UBreakIterator* b) const { ubrk_close(b); }
  };
  UErrorCode status = U_ZERO_ERROR;
  thread_local const std::unique_ptr<UBreakIterator, Closer> characters(
      ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
  // ICU's UTF-8 text counts in bytes and reads each bad sequence as one U+FFFD, as DecodeUtf8 parts it.
  UText* utf8 = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  if (characters && utf8 && U_SUCCESS(status)) ubrk_setUText(characters.get(), utf8, &status);
  if (!characters || !utf8 || U_FAILURE(status)) {
    // Without ICU's data every code point stands alone: still never inside a UTF-8 sequence.
    for (std::size_t at = 0; at < text.size(); at += DecodeUtf8(text, at).length) points.push_back(at);
  } else {
    for (int32_t at = ubrk_first(characters.get()); at != UBRK_DONE && static_cast<std::size_t>(at) < text.size();
         at = ubrk_next(characters.get()))
      points.push_back(static_cast<std::size_t>(at));
    // The iterator keeps no hold on the caller's bytes past the call.
    static const UChar kNothing[1] = {0};
    ubrk_setText(characters.get(), kNothing, 0, &status);
  }
  if (utf8) utext_close(utf8);
  return points;
}

int ToUtf16Units(char32_t codePoint, char16_t units[2]) {
  if (codePoint < 0x10000) {
    units[0] = static_cast<char16_t>(codePoint);
    return 1;
  }
  const char32_t rest = codePoint - 0x10000;
  units[0] = static_cast<char16_t>(0xD800 + (rest >> 10));
  units[1] = static_cast<char16_t>(0xDC00 + (rest & 0x3FF));
  return 2;
}

}  // namespace engine
