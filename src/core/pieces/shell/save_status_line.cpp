#include "core/pieces/shell/save_status_line.h"

#include <string_view>
#include <vector>

#include "core/save_system.h"
#include "engine/style.h"
#include "engine/text_bytes.h"

namespace {

// A reason with a long path in it (a path has no spaces to wrap at) still fits the line at its smallest size.
constexpr std::size_t kMaxShownBytes = 140;
// The settings file's path, the only part of its note that may be long, is cut alone to this: the reason and what
// the player may do stay whole.
constexpr std::size_t kMaxPathBytes = 80;

std::string Shown(std::string line) {
  if (line.size() <= kMaxShownBytes) return line;
  std::size_t keep = kMaxShownBytes;
  while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
  line.resize(keep);
  return line + "...";
}

// The path in at most kMaxPathBytes as shown (a control byte as its four bytes \xNN), in whole characters: its
// start says where the file lives, its end which file it is.
std::string ShownPath(std::string_view path) {
  if (std::string whole = engine::EscapeControlBytes(path); whole.size() <= kMaxPathBytes) return whole;
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < path.size();) {
    const std::size_t length = engine::ReadUtf8Char(path, at).length;
    characters.push_back(engine::EscapeControlBytes(path.substr(at, length)));
    at += length;
  }
  constexpr std::string_view kCut = "...";
  std::size_t room = kMaxPathBytes - kCut.size();
  std::string head, tail;
  for (std::size_t i = 0; i < characters.size() && characters[i].size() <= room / 2 - head.size(); ++i)
    head += characters[i];
  room -= head.size();
  for (std::size_t i = characters.size(); i > 0 && characters[i - 1].size() <= room - tail.size(); --i)
    tail.insert(0, characters[i - 1]);
  return head + std::string(kCut) + tail;
}

}  // namespace

void SaveStatusLine::Refresh() {
  if (!text) return;
  const SaveSystem::ProblemParts problem = SaveSystem::SaveProblemParts();
  std::string line = problem.settingsFile.empty() ? Shown(problem.before)
                                                  : problem.before + ShownPath(problem.settingsFile) + problem.after;
  // The note names only the file beside the save, so it is shown whole.
  if (line.empty() && showsLoadNote) line = SaveSystem::LoadNote();
  if (text->text != line) text->text = std::move(line);
}

void SaveStatusLine::OnDestroy() {
  if (showsLoadNote) SaveSystem::KeepLoadNote("");
}

engine::Text* MakeSaveStatusLine(engine::GameObject* parent, engine::Rect r, bool showsLoadNote) {
  namespace style = engine::style;
  engine::Text* text =
      style::MakeText(parent, "SaveStatus", r, "", style::kSmallSize, style::kWarning, engine::TextAlign::Center);
  text->wrap = true;
  text->minFontSize = 10;
  auto* line = text->gameObject()->AddComponent<SaveStatusLine>();
  line->text = text;
  line->showsLoadNote = showsLoadNote;
  return text;
}
