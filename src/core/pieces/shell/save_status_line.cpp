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
  if (text->text != line) text->text = std::move(line);
}

engine::Text* MakeSaveStatusLine(engine::GameObject* parent, engine::Rect r) {
  namespace style = engine::style;
  engine::Text* text =
      style::MakeText(parent, "SaveStatus", r, "", style::kSmallSize, style::kWarning, engine::TextAlign::Center);
  text->wrap = true;
  text->minFontSize = 10;
  text->gameObject()->AddComponent<SaveStatusLine>()->text = text;
  return text;
}
