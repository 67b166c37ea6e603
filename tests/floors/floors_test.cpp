// The floors of src/, kept by the build: each finding names the file, the line and the rule it breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "floors/include_floors.h"
#include "support/temp_dir.h"

namespace {

// The real tree, whose path comes from a macro set outside this code. The tests on fixtures
// further down read a temporary folder instead.
const std::filesystem::path kSource = KESTROVANE_SOURCE_DIR;

// Findings carry paths relative to the root, so "src/" is put back for the reader. ADD_FAILURE
// does not end the test, so one run reports every breach of a rule.
void ExpectNone(const std::vector<std::string>& findings) {
  for (const std::string& f : findings) ADD_FAILURE() << "src/" << f;
}

TEST(Floors, ReadsTheSourceTree) {
  const std::vector<floors::IncludeLine> includes = floors::ReadIncludes(kSource);
  // A wrong folder would find nothing and pass every check below.
  EXPECT_GT(includes.size(), 500u);
  // One include known to exist checks more than the count can: paths are relative to the root, use
  // forward slashes, and the target was found on disk.
  EXPECT_TRUE(std::any_of(includes.begin(), includes.end(), [](const floors::IncludeLine& inc) {
    return inc.file == "app/scenes.cpp" && inc.target == "app/scenes.h";
  }));
}

TEST(Floors, NoFileIncludesAHigherFloor) { ExpectNone(floors::HigherFloorIncludes(floors::ReadIncludes(kSource))); }

TEST(Floors, OnlyTheSceneListIncludesScreenBuilders) {
  // The root is passed beside the includes because a header has to be opened to tell whether it
  // declares a builder.
  ExpectNone(floors::BuilderIncludes(kSource, floors::ReadIncludes(kSource), floors::DocumentedReuse()));
}

TEST(Floors, IncludeCirclesStayInOneFolderOrInTheKnot) {
  ExpectNone(floors::CirclesAcrossFolders(floors::ReadIncludes(kSource)));
}

TEST(Floors, ProjectHeadersAreIncludedByTheirPathInQuotes) {
  ExpectNone(floors::IndirectIncludes(floors::ReadIncludes(kSource)));
}

TEST(Floors, EveryFileDirectlyInASubsystemFolderIsAListedKnotFile) {
  ExpectNone(floors::UnlistedKnotFiles(kSource, floors::KnotFiles()));
}

TEST(Floors, PathsGiveFloors) {
  // FloorOf judges the path text alone, so these files need not exist. The rows also pin the order
  // of its tests: battle/modes/arena_rules.h gives 3 because the "_rules" ending is looked at
  // before the folder of records, which gives 2 to event_info_class.h beside it.
  const struct {
    const char* file;
    int floor;
  } cases[] = {{"engine/object.h", 0},
               {"base/constants.h", 1},
               {"core/player_script.cpp", 2},
               {"battle/modes/arena_rules.h", 3},
               {"battle/modes/event_info_class.h", 2},
               {"heroes/formation/party_rules.cpp", 3},
               {"core/pieces/menu/menu_builders.h", 4},
               {"core/lobby/lobby_scene.cpp", 5},
               {"app/scenes.cpp", 6}};
  for (const auto& c : cases) EXPECT_EQ(floors::FloorOf(c.file), c.floor) << c.file;
}

// A small source tree of a case's own.
class SourceTree : public ::testing::Test {
 protected:
  // Reads the disk afresh on each call, so it must come after SetUp has written the files.
  std::vector<floors::IncludeLine> Includes() const { return floors::ReadIncludes(dir_.path()); }
  testing_support::TempDir dir_;
};

// A small tree with one fault of each kind, and the same kinds done right.
class FloorsOnATree : public SourceTree {
 protected:
  // The tests expect exact counts and line numbers, so adding or moving an include here changes
  // them. The order of writing does not matter, since ReadIncludes sorts the paths.
  void SetUp() override {
    dir_.Write("engine/object.h", "#pragma once\n");
    dir_.Write("core/player_script.h", "#pragma once\n#include \"engine/object.h\"\n");
    // Neither header includes the other. The circle with game_manager exists only because a .h and
    // its .cpp count as one unit: player_script.cpp includes game_manager.h, and game_manager.cpp
    // includes player_script.h.
    dir_.Write("core/player_script.cpp", "#include \"core/player_script.h\"\n#include \"core/game_manager.h\"\n");
    dir_.Write("core/game_manager.h", "#pragma once\n");
    dir_.Write("core/game_manager.cpp", "#include \"core/game_manager.h\"\n#include \"core/player_script.h\"\n");
    // The comment names the builder too, but only the third line, which starts with a letter,
    // counts as its declaration.
    dir_.Write("core/lobby/lobby_scene.h", "#pragma once\n// BuildLobbyScene() below.\nvoid BuildLobbyScene();\n");
    dir_.Write("core/lobby/lobby_manager.h", "#pragma once\nclass LobbyManager {\n  void BuildLater();\n};\n");
    dir_.Write("core/lobby/lobby_manager.cpp",
               "#include \"core/lobby/lobby_manager.h\"\n#include \"core/pieces/menu/menu.h\"\n");
    dir_.Write("core/pieces/menu/menu.h", "#pragma once\n");
    dir_.Write("core/pieces/menu/menu.cpp",
               "#include \"core/pieces/menu/menu.h\"\n#include \"core/player_script.h\"\n"
               "#include \"core/lobby/lobby_manager.h\"\n");
    dir_.Write("heroes/album/album_scene.cpp", "#include \"core/lobby/lobby_scene.h\"\n");
    dir_.Write("battle/tutorial/tutorial_scenes.cpp", "#include \"core/lobby/lobby_scene.h\"\n");
    // The scene list may include any builder, so its first line is no finding. The second names no
    // file in the tree.
    dir_.Write("app/scenes.cpp", "#include \"core/lobby/lobby_scene.h\"\n#include \"missing/elsewhere.h\"\n");
  }
};

TEST_F(FloorsOnATree, ReadsOnlyIncludesOfFilesInTheTree) {
  const auto includes = Includes();
  // SetUp writes fourteen include lines; the one that resolves to nothing is dropped, which leaves
  // 13.
  EXPECT_EQ(includes.size(), 13u);
  for (const auto& inc : includes) EXPECT_NE(inc.target, "missing/elsewhere.h");
}

TEST_F(FloorsOnATree, NamesAPieceIncludingAScreen) {
  const std::vector<std::string> found = floors::HigherFloorIncludes(Includes());
  // ASSERT_EQ ends the test on a wrong count, since reading found[0] of an empty vector would be
  // undefined.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].starts_with("core/pieces/menu/menu.cpp:3: includes \"core/lobby/lobby_manager.h\" of floor 5 "
                           "(screens) from floor 4 (pieces)"))
      << found[0];
}

TEST_F(FloorsOnATree, NamesABuilderIncludedOutsideTheReuseList) {
  EXPECT_TRUE(floors::IsScreenBuilder(dir_.path(), "core/lobby/lobby_scene.h"));
  EXPECT_FALSE(floors::IsScreenBuilder(dir_.path(), "core/lobby/lobby_manager.h"));  // a member, not a builder
  // An entry pairs one header with one including folder, so this one excuses the tutorial and
  // leaves the album as the only finding.
  const std::vector<floors::Reuse> reuse{{"core/lobby/lobby_scene.h", "battle/tutorial"}};
  const std::vector<std::string> found = floors::BuilderIncludes(dir_.path(), Includes(), reuse);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].starts_with("heroes/album/album_scene.cpp:1: includes the screen builder \"core/lobby/lobby_scene.h\""))
      << found[0];
  EXPECT_EQ(floors::BuilderIncludes(dir_.path(), Includes(), {}).size(), 2u);  // the tutorial too, without its entry
}

TEST_F(FloorsOnATree, NamesACircleAcrossFoldersButNotTheKnot) {
  // A circle gives one finding, at its first crossing include in path order:
  // core/lobby/lobby_manager.cpp sorts before core/pieces/menu/menu.cpp. The latter also includes
  // core/player_script.h, but nothing leads back from there, so player_script stays out of this
  // circle.
  const std::vector<std::string> found = floors::CirclesAcrossFolders(Includes());
  ASSERT_EQ(found.size(), 1u);  // core/player_script <-> core/game_manager is the knot's
  EXPECT_TRUE(found[0].starts_with("core/lobby/lobby_manager.cpp:2: includes \"core/pieces/menu/menu.h\", which leads back "
                           "here: an include circle across core/lobby, core/pieces/menu"))
      << found[0];
}

// A tree whose faults hide from a reader of quoted paths from src/ alone: a screen reached from a piece through
// ".." and in angle brackets, and a file slipped in beside the knot's.
class FloorsOnAHiddenTree : public SourceTree {
 protected:
  void SetUp() override {
    dir_.Write("core/lobby/lobby_manager.h", "#pragma once\n");
    dir_.Write("core/pieces/menu/menu.h", "#pragma once\n");
    dir_.Write("core/pieces/menu/menu.cpp", "#include \"../../lobby/lobby_manager.h\"\n");
    // The last spelling is first tried beside bar.cpp, where it misses, and is then found from the
    // root once its ".." is folded away.
    dir_.Write("core/pieces/menu/bar.cpp",
               "#include <core/lobby/lobby_manager.h>\n#include \"menu.h\"\n#include <vector>\n"
               "#include \"core/../core/pieces/menu/menu.h\"\n");
    dir_.Write("core/player_script.h", "#pragma once\n");
    dir_.Write("core/player_script.cpp", "#include \"player_script.h\"\n");
    dir_.Write("core/stray.h", "#pragma once\n");
    dir_.Write("core/stray_rules.h", "#pragma once\n");
  }
};

TEST_F(FloorsOnAHiddenTree, FindsEachTargetAsTheCompilerDoes) {
  const struct {
    const char* file;
    int line;
    const char* target;
    bool angled;
  } expected[] = {{"core/pieces/menu/bar.cpp", 1, "core/lobby/lobby_manager.h", true},
                  {"core/pieces/menu/bar.cpp", 2, "core/pieces/menu/menu.h", false},
                  {"core/pieces/menu/bar.cpp", 4, "core/pieces/menu/menu.h", false},
                  {"core/pieces/menu/menu.cpp", 1, "core/lobby/lobby_manager.h", false},
                  {"core/player_script.cpp", 1, "core/player_script.h", false}};
  const auto includes = Includes();
  ASSERT_EQ(includes.size(), std::size(expected));  // <vector> is not the tree's
  for (std::size_t i = 0; i < includes.size(); ++i) {
    EXPECT_EQ(includes[i].file, expected[i].file) << i;
    EXPECT_EQ(includes[i].line, expected[i].line) << i;
    EXPECT_EQ(includes[i].target, expected[i].target) << i;
    EXPECT_EQ(includes[i].angled, expected[i].angled) << i;
  }
}

TEST_F(FloorsOnAHiddenTree, NamesAScreenReachedThroughParentStepsOrAngleBrackets) {
  const std::vector<std::string> higher = floors::HigherFloorIncludes(Includes());
  ASSERT_EQ(higher.size(), 2u);
  EXPECT_TRUE(higher[0].starts_with("core/pieces/menu/bar.cpp:1: includes \"core/lobby/lobby_manager.h\" of floor 5"))
      << higher[0];
  EXPECT_TRUE(higher[1].starts_with("core/pieces/menu/menu.cpp:1: includes \"core/lobby/lobby_manager.h\" of floor 5"))
      << higher[1];

  const std::vector<std::string> indirect = floors::IndirectIncludes(Includes());
  ASSERT_EQ(indirect.size(), 3u);  // the plain "menu.h" beside its includer is fine
  EXPECT_TRUE(indirect[0].starts_with("core/pieces/menu/bar.cpp:1: reaches the project header "
                                      "\"core/lobby/lobby_manager.h\" as <core/lobby/lobby_manager.h>"))
      << indirect[0];
  EXPECT_TRUE(indirect[1].starts_with("core/pieces/menu/bar.cpp:4: reaches the project header "
                                      "\"core/pieces/menu/menu.h\" as \"core/../core/pieces/menu/menu.h\""))
      << indirect[1];
  EXPECT_TRUE(indirect[2].starts_with("core/pieces/menu/menu.cpp:1: reaches the project header "
                                      "\"core/lobby/lobby_manager.h\" as \"../../lobby/lobby_manager.h\""))
      << indirect[2];
}

TEST_F(FloorsOnAHiddenTree, NamesAFileBesideTheKnotThatIsNotListed) {
  // One entry without an extension covers both core/player_script.h and core/player_script.cpp.
  const std::vector<std::string> found = floors::UnlistedKnotFiles(dir_.path(), {"core/player_script"});
  ASSERT_EQ(found.size(), 1u);  // a rules file beside the knot stands on its own floor
  EXPECT_TRUE(found[0].starts_with("core/stray.h: not a listed knot file")) << found[0];
  EXPECT_TRUE(floors::UnlistedKnotFiles(dir_.path(), {"core/player_script", "core/stray"}).empty());
}

}  // namespace
