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

const std::set<std::string> kSubsystems{"core", "heroes", "content", "battle", "economy"};
// Folders of records below a subsystem: they stand with the knot.
const std::set<std::string> kRecordFolders{"battle/modes"};
// The one place that includes every builder: the scene list (app/scenes.cpp, whose header names the first scene).
const char* kSceneList = "app/scenes";

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream in(path);
  for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
  return parts;
}

std::string Folder(const std::string& file) {
  const auto slash = file.rfind('/');
  return slash == std::string::npos ? "" : file.substr(0, slash);
}

// A file pair x.h / x.cpp is one unit.
std::string Unit(const std::string& file) { return fs::path(file).replace_extension().generic_string(); }

std::string Where(const IncludeLine& inc) { return inc.file + ":" + std::to_string(inc.line) + ": "; }

// The target of a line `#include "target"` (spaces allowed around the '#'), or empty. Read by hand: GCC's
// <regex> does not build warning-free under the sanitizers.
std::string QuotedInclude(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos || text[i] != '#') return "";
  i = text.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || text.compare(i, 7, "include") != 0) return "";
  i = text.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || text[i] != '"') return "";
  const std::size_t end = text.find('"', i + 1);
  return end == std::string::npos ? "" : text.substr(i + 1, end - i - 1);
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A declaration at file level of a function named Build...: the line starts with a letter (members and comments
// are indented or start with "//"), and the name before its first '(' (with no ';' earlier) is Build + a capital.
bool DeclaresBuilder(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  const std::size_t paren = text.find('(');
  if (paren == std::string::npos || text.find(';') < paren) return false;
  std::size_t end = paren;
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t start = end;
  while (start > 0 && IsWordChar(text[start - 1])) --start;
  const std::string name = text.substr(start, end - start);
  return name.size() > 5 && name.compare(0, 5, "Build") == 0 && std::isupper(static_cast<unsigned char>(name[5]));
}

}  // namespace

std::vector<IncludeLine> ReadIncludes(const fs::path& root) {
  std::vector<IncludeLine> found;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::ifstream in(path);
    const std::string rel = fs::relative(path, root).generic_string();
    int n = 0;
    for (std::string text; std::getline(in, text);) {
      ++n;
      const std::string target = QuotedInclude(text);
      if (!target.empty() && fs::is_regular_file(root / target)) found.push_back({rel, n, target});
    }
  }
  return found;
}

int FloorOf(const std::string& file) {
  const std::vector<std::string> parts = Split(file);
  if (parts.empty()) return 5;
  if (parts[0] == "engine") return 0;
  if (parts[0] == "base") return 1;
  if (parts[0] == "app") return 6;
  if (parts.size() >= 3 && parts[1] == "pieces") return 4;
  const std::string stem = fs::path(file).stem().string();
  if (stem.size() > 6 && stem.ends_with("_rules")) return 3;
  if (parts.size() == 2 && kSubsystems.count(parts[0])) return 2;
  if (kRecordFolders.count(Folder(file))) return 2;
  return 5;
}

const char* FloorName(int floor) {
  static const char* const kNames[] = {"engine", "vocabulary", "the knot", "screen rules", "pieces", "screens",
                                       "the game"};
  return floor >= 0 && floor <= 6 ? kNames[floor] : "?";
}

bool IsScreenBuilder(const fs::path& root, const std::string& header) {
  if (FloorOf(header) != 5 || fs::path(header).extension() != ".h") return false;
  std::ifstream in(root / header);
  for (std::string text; std::getline(in, text);)
    if (DeclaresBuilder(text)) return true;
  return false;
}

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

std::vector<std::string> HigherFloorIncludes(const std::vector<IncludeLine>& includes) {
  std::vector<std::string> found;
  for (const IncludeLine& inc : includes) {
    const int from = FloorOf(inc.file), to = FloorOf(inc.target);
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
  std::map<std::string, std::set<std::string>> edges;
  for (const IncludeLine& inc : includes)
    if (Unit(inc.file) != Unit(inc.target)) edges[Unit(inc.file)].insert(Unit(inc.target));

  // Tarjan's strongly connected components: each one of more than one unit is a circle.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::map<std::string, int> component;
  int next = 0, components = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    for (const std::string& w : edges[v]) {
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack.count(w)) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    if (low[v] != index[v]) return;
    for (std::string w; w != v;) {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component[w] = components;
    }
    ++components;
  };
  std::vector<std::string> units;
  for (const auto& [from, to] : edges) {
    units.push_back(from);
    units.insert(units.end(), to.begin(), to.end());
  }
  for (const std::string& u : units)
    if (!index.count(u)) visit(u);

  std::map<int, std::vector<std::string>> members;
  for (const auto& [unit, c] : component) members[c].push_back(unit);
  std::vector<std::string> found;
  std::set<int> named;
  for (const IncludeLine& inc : includes) {
    const std::string from = Unit(inc.file), to = Unit(inc.target);
    if (from == to || component[from] != component[to] || Folder(inc.file) == Folder(inc.target)) continue;
    const int c = component[from];
    if (named.count(c)) continue;
    const std::vector<std::string>& circle = members[c];
    const bool knot = std::all_of(circle.begin(), circle.end(), [](const std::string& u) { return FloorOf(u) == 2; });
    if (knot) continue;
    named.insert(c);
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
