// Scene names are written once, in Constants: a retyped one elsewhere would go on loading or testing the old
// name after the list changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = KESTROVANE_SOURCE_DIR;
const char* kConstants = "base/constants.h";

// The quoted texts of a line, up to a "//" that stands outside quotes.
std::vector<std::string> QuotedTexts(const std::string& line) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, 2, "//") == 0) break;
    if (line[i] == '\'') {
      if (i > 0 && std::isalnum(static_cast<unsigned char>(line[i - 1]))) continue;  // a digit separator
      // A character literal, which may be a quote or an escaped one.
      i = line.find('\'', i + (i + 1 < line.size() && line[i + 1] == '\\' ? 3 : 2));
      if (i == std::string::npos) break;
      continue;
    }
    if (line[i] != '"') continue;
    std::string text;
    for (++i; i < line.size() && line[i] != '"'; ++i) text += line[i] == '\\' && i + 1 < line.size() ? line[++i] : line[i];
    texts.push_back(text);
  }
  return texts;
}

// The values of the scene-name block of the constants header.
std::set<std::string> SceneNames(const fs::path& root) {
  std::ifstream in(root / kConstants);
  std::set<std::string> names;
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("// ---- ") != std::string::npos) inBlock = line.find("scene names") != std::string::npos;
    if (!inBlock) continue;
    for (const std::string& text : QuotedTexts(line)) names.insert(text);
  }
  return names;
}

// "path:line: ..." for each scene name written out in code outside the constants header.
std::vector<std::string> RetypedSceneNames(const fs::path& root) {
  const std::set<std::string> names = SceneNames(root);
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> found;
  for (const fs::path& path : files) {
    const std::string rel = fs::relative(path, root).generic_string();
    if (rel == kConstants) continue;
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      for (const std::string& text : QuotedTexts(line))
        if (names.count(text))
          found.push_back(rel + ":" + std::to_string(n) + ": retypes the scene name \"" + text +
                          "\": scene names are read from Constants");
    }
  }
  return found;
}

TEST(SceneNames, AreWrittenOnlyInConstants) {
  ASSERT_GT(SceneNames(kSource).size(), 30u);  // a moved block would find nothing and pass
  for (const std::string& f : RetypedSceneNames(kSource)) ADD_FAILURE() << "src/" << f;
}

TEST(SceneNames, ARetypedNameIsFoundInCodeButNotInComments) {
  testing_support::TempDir dir;
  dir.Write(kConstants,
            "  // ---- scene names ----\n  static inline const std::string LobbyScene = \"LobbyScene\";\n"
            "  // ---- shop tabs ----\n  static inline const std::string GemShop = \"GemShop\";\n");
  dir.Write("heroes/pieces/card.cpp",
            "// Opens \"LobbyScene\".\n"
            "if (scene == \"GemShop\" || c == '\"') Load(\"Lobby\" \"Scene\");  // not \"LobbyScene\"\n"
            "int n = 10'000; char q = '\\''; Load(\"Lobby\" \"Scene\");\n"
            "  if (scene == \"LobbyScene\") return;\n");
  const std::vector<std::string> found = RetypedSceneNames(dir.path());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].starts_with("heroes/pieces/card.cpp:4: retypes the scene name \"LobbyScene\"")) << found[0];
}

}  // namespace
