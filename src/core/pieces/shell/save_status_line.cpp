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
    const std::size_t length = engine::DecodeUtf8(path, at).length;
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

// A clause comes from the system or from what a file holds: its control bytes are written out too.
std::string Shown(std::string_view words) { return engine::EscapeControlBytes(words); }

// " (<where>)" for a cause that names where it lies; empty for one that names nothing. A variable's name is one of
// the game's own, far shorter than the cut.
std::string In(const SaveSystem::Problem& p) {
  const std::string& where = p.Where();
  return where.empty() ? "" : " (" + ShownPath(where) + ")";
}

// A clause (lower case, as it also stands inside a sentence) that opens a sentence of its own.
std::string Opening(std::string clause) {
  if (!clause.empty() && clause[0] >= 'a' && clause[0] <= 'z') clause[0] = static_cast<char>(clause[0] - 'a' + 'A');
  return clause;
}

constexpr std::string_view kNotSaved = "Your progress is not saved";

// Why saving is off or the progress is not saved, as one sentence.
std::string SavingText(const SaveSystem::Problem& p) {
  using What = SaveSystem::Problem::What;
  const std::string clause = Shown(p.Clause());
  switch (p.what) {
    case What::None: return {};
    // A refused setting reads as if the account were gone: the note names where it was set and says that it is not.
    case What::SettingsFile:
    case What::SettingsVariable:
      return "Saving is off: " + clause + In(p) + ". Saved games are not touched; saving comes back once the " +
             (p.what == What::SettingsFile ? "file" : "variable") + " is mended.";
    case What::DataFolder: return "Saving is off: " + clause + In(p) + ".";
    case What::SaveFailed:
    case What::UnreadableSaveKept:
    case What::DamagedSaveKept:
    case What::DeleteFailed: break;
  }
  return std::string(kNotSaved) + ": " + clause + In(p) + ".";
}

}  // namespace

std::string SaveStatusText(const SaveSystem::Problems& problems) {
  const SaveSystem::Problem& saving = problems.saving;
  const SaveSystem::Problem& deletion = problems.deletion;
  if (!deletion) return SavingText(saving);
  const std::string deleted = Shown(deletion.Clause()) + In(deletion) + ".";
  if (!saving) return Opening(deleted);
  // Both about one file: it is named once, at the end, and a reason they share is said once.
  if (saving.path == deletion.path) {
    const std::string clause = saving.Clause();
    return std::string(kNotSaved) + (clause == deletion.reason ? "" : ": " + Shown(clause)) + ", and " + deleted;
  }
  return SavingText(saving) + " " + Opening(deleted);
}

void SaveStatusLine::Refresh() {
  if (!text) return;
  std::string line = SaveStatusText(SaveSystem::CurrentProblems());
  // The note names only the file beside the save, so it is shown whole.
  if (line.empty() && showsLoadNote) line = SaveSystem::LoadNote();
  engine::SetText(text, std::move(line));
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
