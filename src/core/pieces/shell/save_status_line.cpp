#include "core/pieces/shell/save_status_line.h"

#include "core/save_system.h"
#include "engine/style.h"

namespace {

// A reason with a long path in it (a path has no spaces to wrap at) still fits the line at its smallest size.
constexpr std::size_t kMaxShownBytes = 140;

std::string Shown(std::string line) {
  if (line.size() <= kMaxShownBytes) return line;
  std::size_t keep = kMaxShownBytes;
  while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
  line.resize(keep);
  return line + "...";
}

}  // namespace

void SaveStatusLine::Refresh() {
  if (!text) return;
  std::string line = Shown(SaveSystem::SaveProblem());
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
