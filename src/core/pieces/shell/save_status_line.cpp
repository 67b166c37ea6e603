#include "core/pieces/shell/save_status_line.h"

#include <string_view>
#include <vector>

#include "engine/style.h"
#include "engine/text_bytes.h"

namespace {

// A path is the one part of a note that may be of any length (and has no spaces to wrap at): it alone is cut to
// this, so that the reason and what the player may do stay whole.
constexpr std::size_t kMaxPathBytes = 80;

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

// A reason comes from the system or from what a file holds: its control bytes are written out too.
std::string ShownReason(std::string_view reason) { return engine::EscapeControlBytes(reason); }

}  // namespace

std::string SaveStatusText(const SaveSystem::Problem& p) {
  using What = SaveSystem::Problem::What;
  const std::string path = ShownPath(p.path), reason = ShownReason(p.reason);
  // A refused setting reads as if the account were gone: the note names where it was set and says that it is not.
  const auto refused = [&](const std::string& where, const char* mend) {
    return "Saving is off: " + reason + (where.empty() ? "" : " (" + where + ")") +
           ". Saved games are not touched; saving comes back once the " + mend + " is mended.";
  };
  switch (p.what) {
    case What::None: return {};
    case What::SettingsFile: return refused(path, "file");
    case What::SettingsVariable: return refused(ShownReason(p.variable), "variable");
    case What::DataFolder:
      return "Saving is off: " + (p.path.empty() ? reason : "the data folder " + path + ": " + reason);
    case What::SaveFailed: {
      const std::string failed = ShownReason(p.action) + (p.action.empty() || p.path.empty() ? "" : " ") + path;
      return "Your progress is not saved: " + (failed.empty() ? reason : failed + ": " + reason);
    }
    case What::UnreadableSaveKept: return "Your progress is not saved: the unreadable save " + path + " is kept as it is";
    case What::DamagedSaveKept:
      return "Your progress is not saved: the damaged save " + path + " could not be moved aside and is kept as it is";
    case What::DeleteFailed: return "The save could not be deleted: " + reason + " (" + path + ").";
  }
  return {};
}

void SaveStatusLine::Refresh() {
  if (!text) return;
  std::string line = SaveStatusText(SaveSystem::CurrentProblem());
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
