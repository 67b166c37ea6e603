/*
 * Reads the #include lines of a source tree and checks them against seven floors, numbered 0 to 6,
 * where a file may include only its own floor or a lower one. ReadIncludes turns the tree into a
 * sorted list of includes with their resolved targets, and the checks on includes take that list
 * and return one text per finding, so an empty result means nothing was found. Floors come from
 * the path text alone, but telling a screen builder means opening the header again, so
 * BuilderIncludes needs the same root the list was read from. Nothing but constant tables is kept
 * between calls.
 */
#include "floors/include_floors.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace floors {

namespace {

// A file directly inside one of these folders is on floor 2, unless its name ends in "_rules", and
// has to be listed in KnotFiles.
const std::set<std::string> kSubsystems{"core", "heroes", "content", "battle", "economy"};
// Folders of records below a subsystem: they stand with the knot.
const std::set<std::string> kRecordFolders{"battle/modes"};
// The one place that includes every builder: the scene list (app/scenes.cpp, whose header names the first scene).
const char* kSceneList = "app/scenes";

// The file name counts as a part, so "core/player_script.cpp" gives two. An empty path gives none,
// which FloorOf checks before it reads the first.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream in(path);
  for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
  return parts;
}

// The whole folder path, so core/lobby and core/pieces/menu differ though both lie in core. A file
// in the root gives an empty folder.
std::string Folder(const std::string& file) {
  const auto slash = file.rfind('/');
  return slash == std::string::npos ? "" : file.substr(0, slash);
}

// A file pair x.h / x.cpp is one unit.
std::string Unit(const std::string& file) { return fs::path(file).replace_extension().generic_string(); }

std::string Where(const IncludeLine& inc) { return inc.file + ":" + std::to_string(inc.line) + ": "; }

// The target of a line `#include "target"` or `#include <target>` (spaces allowed around the '#'), or empty;
// angled says which. Read by hand: GCC's <regex> does not build warning-free under the sanitizers.
std::string IncludedTarget(const std::string& text, bool& angled) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos || text[i] != '#') return "";
  i = text.find_first_not_of(" \t", i + 1);
  // Only seven letters are compared, so #include_next passes here; it fails at the next check,
  // where '_' is neither a quote nor '<'.
  if (i == std::string::npos || text.compare(i, 7, "include") != 0) return "";
  i = text.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (text[i] != '"' && text[i] != '<')) return "";
  angled = text[i] == '<';
  // In #include "a.h" the opening quote is at 9 and the closing one at 13, so 13 - 9 - 1 = 3
  // characters are taken from 10. A line without the closing mark gives an empty target.
  const std::size_t end = text.find(angled ? '>' : '"', i + 1);
  return end == std::string::npos ? "" : text.substr(i + 1, end - i - 1);
}

// The file under root that an include names, relative to root, or empty. As the compiler looks: a quoted target
// first beside the including file, then from root (the include path); an angled one from root only.
std::string Resolve(const fs::path& root, const std::string& file, const std::string& written, bool angled) {
  // The first hit wins, so a quoted name found beside its includer hides the same path under the
  // root.
  std::vector<fs::path> tries;
  if (!angled) tries.push_back(fs::path(Folder(file)) / written);
  tries.push_back(fs::path(written));
  for (const fs::path& rel : tries) {
    // Folds ".." as text: "../../lobby/lobby_manager.h" written in core/pieces/menu becomes
    // "core/lobby/lobby_manager.h". The later comparisons of targets, units and folders need this
    // single spelling.
    const fs::path normal = rel.lexically_normal();
    // In a folded relative path a ".." can be left only at the front, so looking at the first step
    // is enough.
    if (normal.empty() || *normal.begin() == "..") continue;  // outside the tree
    if (fs::is_regular_file(root / normal)) return normal.generic_string();
  }
  return "";
}

// Needs the text as written, since a resolved target has its parent steps folded away. Whole steps
// are compared, so a name that merely contains two dots does not count.
bool HasParentStep(const std::string& written) {
  const fs::path path(written);
  return std::any_of(path.begin(), path.end(), [](const fs::path& step) { return step == ".."; });
}

// isalnum is undefined for negative values, which a plain char may hold for bytes outside ASCII,
// hence the cast.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A declaration at file level of a function named Build...: the line starts with a letter (members and comments
// are indented or start with "//"), and the name before its first '(' (with no ';' earlier) is Build + a capital.
bool DeclaresBuilder(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  const std::size_t paren = text.find('(');
  // With no ';' in the line, find gives npos, the largest value, so the line goes on.
  if (paren == std::string::npos || text.find(';') < paren) return false;
  std::size_t end = paren;
  while (end > 0 && text[end - 1] == ' ') --end;
  // In "void BuildLobbyScene();" the '(' is at 20 and the walk back stops at 5, just after the
  // space, which leaves BuildLobbyScene.
  std::size_t start = end;
  while (start > 0 && IsWordChar(text[start - 1])) --start;
  const std::string name = text.substr(start, end - start);
  // Builder( is refused here, because its sixth letter is not a capital.
  return name.size() > 5 && name.compare(0, 5, "Build") == 0 && std::isupper(static_cast<unsigned char>(name[5]));
}

}  // namespace

// Lines are read without preprocessing, so an include in a branch that is not compiled counts too.
std::vector<IncludeLine> ReadIncludes(const fs::path& root) {
  std::vector<IncludeLine> found;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
      files.push_back(entry.path());
  // Directory order is unspecified. Sorting makes the order of findings repeatable and settles
  // which include CirclesAcrossFolders names.
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::ifstream in(path);
    // Forward slashes on every platform, since Split and Folder look for '/' alone.
    const std::string rel = fs::relative(path, root).generic_string();
    int n = 0;
    for (std::string text; std::getline(in, text);) {
      ++n;
      bool angled = false;
      const std::string written = IncludedTarget(text, angled);
      if (written.empty()) continue;
      // Standard headers normally resolve to nothing and are left out. The others keep both forms:
      // the target for the floors, the written text for IndirectIncludes.
      const std::string target = Resolve(root, rel, written, angled);
      if (!target.empty()) found.push_back({rel, n, target, written, angled});
    }
  }
  return found;
}

// The first test that matches decides, so their order is part of the rule. A name without its
// extension gives the same floor, which CirclesAcrossFolders relies on when it passes units.
int FloorOf(const std::string& file) {
  const std::vector<std::string> parts = Split(file);
  if (parts.empty()) return 5;
  if (parts[0] == "engine") return 0;
  if (parts[0] == "base") return 1;
  if (parts[0] == "app") return 6;
  // A rules file below pieces stays on floor 4, as its ending is looked at only afterwards.
  if (parts.size() >= 3 && parts[1] == "pieces") return 4;
  const std::string stem = fs::path(file).stem().string();
  // The ending has six characters, so something must stand before it. Tested ahead of the
  // subsystem folders, it puts core/stray_rules.h on floor 3, not 2.
  if (stem.size() > 6 && stem.ends_with("_rules")) return 3;
  if (parts.size() == 2 && kSubsystems.count(parts[0])) return 2;
  if (kRecordFolders.count(Folder(file))) return 2;
  // Any other place counts as a screen, so a file on floors 0 to 4 may not include it.
  return 5;
}

// The names are indexed by floor number and must keep step with FloorOf.
const char* FloorName(int floor) {
  static const char* const kNames[] = {"engine", "vocabulary", "the knot", "screen rules", "pieces", "screens",
                                       "the game"};
  return floor >= 0 && floor <= 6 ? kNames[floor] : "?";
}

// The path is judged before the file is opened. A header that cannot be opened yields no lines and
// so counts as no builder.
bool IsScreenBuilder(const fs::path& root, const std::string& header) {
  if (FloorOf(header) != 5 || fs::path(header).extension() != ".h") return false;
  std::ifstream in(root / header);
  for (std::string text; std::getline(in, text);)
    if (DeclaresBuilder(text)) return true;
  return false;
}

// The second value is one exact folder, not a branch: a file in a folder below battle/tutorial
// would need its own entry.
const std::vector<Reuse>& DocumentedReuse() {
  static const std::vector<Reuse> kReuse{
      // The stage details popup (and its enemy row and the guided map) serves every mode that starts a stage.
      {"battle/stage_select/stage_select_scenes.h", "battle/arena"},
      {"battle/stage_select/stage_select_scenes.h", "battle/events"},
      {"battle/stage_select/stage_select_scenes.h", "battle/side_modes"},
      {"battle/stage_select/stage_select_scenes.h", "battle/tutorial"},
      // The tutorial plays through the real lobby, battle and summon screens with their exits taken away.
      {"core/lobby/lobby_scene.h", "battle/tutorial"},
      {"battle/battle_scene/battle_scene_builder.h", "battle/tutorial"},
      {"economy/summon/summon_scene.h", "battle/tutorial"},
  };
  return kReuse;
}

// Entries have no extension, because UnlistedKnotFiles compares them with the unit of each file.
const std::vector<std::string>& KnotFiles() {
  // A file placed directly in a subsystem's folder may call every given service and be called back: adding one
  // here is the review that it belongs there rather than in a screen's or a piece's folder.
  static const std::vector<std::string> kKnot{
      "core/audio_manager_script",
      "core/content_tables",
      "core/game_manager_script",
      "core/level_charts",
      "core/new_player_script",
      "core/player_data",
      "core/player_data_byte_reader",
      "core/player_data_byte_writer",
      "core/player_data_codec",
      "core/player_data_figures",
      "core/player_data_graph_reader",
      "core/player_data_graph_writer",
      "core/player_data_layouts",
      "core/player_data_members",
      "core/player_script",
      "core/player_script_account",
      "core/player_script_clock",
      "core/player_script_level",
      "core/rollovers",
      "core/save_system",
      "core/time_manager_script",
      "core/tooltip_manager_script",
      "core/upload_client",
      "heroes/card_character",
      "heroes/character_card_instance",
      "heroes/consumable_item",
      "heroes/consumable_item_instance",
      "heroes/hero_catalogue",
      "heroes/hero_links",
      "heroes/hero_progression",
      "heroes/inventory_item_instance",
      "heroes/item",
      "heroes/item_manager",
      "heroes/item_stat",
      "content/battle_info_data",
      "content/battle_info_events",
      "content/battle_info_rows",
      "content/battle_info_side",
      "content/battle_info_story",
      "content/event_stories",
      "content/monologue",
      "content/reward_item",
      "content/stage_info",
      "battle/battle_info_script",
      "battle/buff_instance",
      "battle/enemy_card",
      "battle/enemy_card_instance",
      "battle/skill",
      "economy/battle_pass",
      "economy/inbox_item",
      "economy/mission",
      "economy/mission_script",
      "economy/reset_times",
      "economy/shop_item_instance",
      "economy/summon_banner",
      "economy/summon_banner_info",
      "economy/summon_pities",
  };
  return kKnot;
}

std::vector<std::string> UnlistedKnotFiles(const fs::path& root, const std::vector<std::string>& knot) {
  std::vector<std::string> found;
  for (const std::string& subsystem : kSubsystems) {
    // directory_iterator would throw on a missing folder, and a small tree may hold only some of
    // the subsystems.
    if (!fs::is_directory(root / subsystem)) continue;
    std::vector<std::string> files;
    // This does not descend, so the files in battle/modes, though on floor 2, need no entry in the
    // list.
    for (const auto& entry : fs::directory_iterator(root / subsystem))
      if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
        files.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
      if (FloorOf(file) == 2 && std::find(knot.begin(), knot.end(), Unit(file)) == knot.end())
        found.push_back(file + ": not a listed knot file: a file directly in a subsystem's folder joins the knot, "
                               "so it is named in floors::KnotFiles or moves to a folder of its own");
  }
  return found;
}

std::vector<std::string> IndirectIncludes(const std::vector<IncludeLine>& includes) {
  std::vector<std::string> found;
  for (const IncludeLine& inc : includes) {
    // A quoted name without ".." passes, whether it was found from the root or beside its
    // includer.
    if (!inc.angled && !HasParentStep(inc.written)) continue;
    found.push_back(Where(inc) + "reaches the project header \"" + inc.target + "\" as " +
                    (inc.angled ? "<" + inc.written + ">" : "\"" + inc.written + "\"") +
                    ": a project header is included in quotes by its path from src/");
  }
  return found;
}

std::vector<std::string> HigherFloorIncludes(const std::vector<IncludeLine>& includes) {
  std::vector<std::string> found;
  for (const IncludeLine& inc : includes) {
    const int from = FloorOf(inc.file), to = FloorOf(inc.target);
    // Equal floors pass, so one screen including another is left to BuilderIncludes.
    if (to > from)
      found.push_back(Where(inc) + "includes \"" + inc.target + "\" of floor " + std::to_string(to) + " (" +
                      FloorName(to) + ") from floor " + std::to_string(from) + " (" + FloorName(from) +
                      "): a file includes only its own floor or a lower one");
  }
  return found;
}

std::vector<std::string> BuilderIncludes(const fs::path& root, const std::vector<IncludeLine>& includes,
                                         const std::vector<Reuse>& reuse) {
  std::vector<std::string> found;
  // Keeps the answer for each header, so a header included many times is read once per call.
  std::map<std::string, bool> builders;
  for (const IncludeLine& inc : includes) {
    if (Unit(inc.file) == kSceneList || Folder(inc.file) == Folder(inc.target)) continue;
    auto known = builders.find(inc.target);
    if (known == builders.end()) known = builders.emplace(inc.target, IsScreenBuilder(root, inc.target)).first;
    if (!known->second) continue;
    const bool documented = std::any_of(reuse.begin(), reuse.end(), [&](const Reuse& r) {
      return inc.target == r.builder && Folder(inc.file) == r.user;
    });
    if (!documented)
      found.push_back(Where(inc) + "includes the screen builder \"" + inc.target +
                      "\": only app/scenes.cpp and the documented reuse include another screen's builder");
  }
  return found;
}

std::vector<std::string> CirclesAcrossFolders(const std::vector<IncludeLine>& includes) {
  // Keyed by unit: a .cpp including its own header adds no edge, and what either of the pair
  // includes counts for both.
  std::map<std::string, std::set<std::string>> edges;
  for (const IncludeLine& inc : includes)
    if (Unit(inc.file) != Unit(inc.target)) edges[Unit(inc.file)].insert(Unit(inc.target));

  // Tarjan's strongly connected components: each one of more than one unit is a circle.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::map<std::string, int> component;
  int next = 0, components = 0;
  // For a -> b -> a, a gets index 0 and b gets 1. b finds a still on the stack, so its low falls
  // to 0; a takes that over and closes with low equal to index, and both are popped as one
  // component.
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    for (const std::string& w : edges[v]) {
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack.count(w)) {
        // A unit already off the stack belongs to a closed component and must not lower this one,
        // or separate circles would merge.
        low[v] = std::min(low[v], index[w]);
      }
    }
    // A lower value means an earlier unit on the stack can be reached, so v stays there until that
    // unit closes the component.
    if (low[v] != index[v]) return;
    for (std::string w; w != v;) {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component[w] = components;
    }
    ++components;
  };
  // The starting units are copied out first, because edges[v] in visit adds an entry for a unit
  // that includes nothing and would grow the map during the walk.
  std::vector<std::string> units;
  for (const auto& [from, to] : edges) {
    units.push_back(from);
    units.insert(units.end(), to.begin(), to.end());
  }
  for (const std::string& u : units)
    if (!index.count(u)) visit(u);

  // The component map runs in name order, so each member list comes out sorted.
  std::map<int, std::vector<std::string>> members;
  for (const auto& [unit, c] : component) members[c].push_back(unit);
  std::vector<std::string> found;
  std::set<int> named;
  // Walks the includes rather than the components, so that a finding can point at a real line.
  for (const IncludeLine& inc : includes) {
    const std::string from = Unit(inc.file), to = Unit(inc.target);
    // Comparing the units first matters: two different units always have an edge and so a
    // component, while a lone pair may have none and [] would add a 0 for it. An include within
    // one folder is passed over, but another of the same circle may still name it.
    if (from == to || component[from] != component[to] || Folder(inc.file) == Folder(inc.target)) continue;
    const int c = component[from];
    if (named.count(c)) continue;
    const std::vector<std::string>& circle = members[c];
    // One member off floor 2 is enough to have the circle reported.
    const bool knot = std::all_of(circle.begin(), circle.end(), [](const std::string& u) { return FloorOf(u) == 2; });
    if (knot) continue;
    named.insert(c);
    // A set, so each folder is named once and in sorted order, however many members it has.
    std::set<std::string> folders;
    std::string list;
    for (const std::string& u : circle) {
      folders.insert(Folder(u));
      list += (list.empty() ? "" : ", ") + u;
    }
    std::string folderList;
    for (const std::string& f : folders) folderList += (folderList.empty() ? "" : ", ") + f;
    found.push_back(Where(inc) + "includes \"" + inc.target + "\", which leads back here: an include circle across " +
                    folderList + " (" + list + "); circles across folders belong to the knot alone");
  }
  return found;
}

}  // namespace floors
