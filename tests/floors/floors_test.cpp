// The floors of src/, kept by the build: each finding names the file, the line and the rule it breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "floors/include_floors.h"
#include "support/temp_dir.h"

namespace {

const std::filesystem::path kSource = KESTROVANE_SOURCE_DIR;

void ExpectNone(const std::vector<std::string>& findings) {
  for (const std::string& f : findings) ADD_FAILURE() << "src/" << f;
}

TEST(Floors, ReadsTheSourceTree) {
  const std::vector<floors::IncludeLine> includes = floors::ReadIncludes(kSource);
  // A wrong folder would find nothing and pass every check below.
  EXPECT_GT(includes.size(), 500u);
  EXPECT_TRUE(std::any_of(includes.begin(), includes.end(), [](const floors::IncludeLine& inc) {
    return inc.file == "app/scenes.cpp" && inc.target == "app/scenes.h";
  }));
}

TEST(Floors, NoFileIncludesAHigherFloor) { ExpectNone(floors::HigherFloorIncludes(floors::ReadIncludes(kSource))); }

TEST(Floors, OnlyTheSceneListIncludesScreenBuilders) {
  ExpectNone(floors::BuilderIncludes(kSource, floors::ReadIncludes(kSource), floors::DocumentedReuse()));
}

TEST(Floors, IncludeCirclesStayInOneFolderOrInTheKnot) {
  ExpectNone(floors::CirclesAcrossFolders(floors::ReadIncludes(kSource)));
}

TEST(Floors, PathsGiveFloors) {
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

// A small tree with one fault of each kind, and the same kinds done right.
class FloorsOnATree : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("engine/object.h", "#pragma once\n");
    dir_.Write("core/player_script.h", "#pragma once\n#include \"engine/object.h\"\n");
    dir_.Write("core/player_script.cpp", "#include \"core/player_script.h\"\n#include \"core/game_manager.h\"\n");
    dir_.Write("core/game_manager.h", "#pragma once\n");
    dir_.Write("core/game_manager.cpp", "#include \"core/game_manager.h\"\n#include \"core/player_script.h\"\n");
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
    dir_.Write("app/scenes.cpp", "#include \"core/lobby/lobby_scene.h\"\n#include \"missing/elsewhere.h\"\n");
  }
  std::vector<floors::IncludeLine> Includes() const { return floors::ReadIncludes(dir_.path()); }
  testing_support::TempDir dir_;
};

TEST_F(FloorsOnATree, ReadsOnlyIncludesOfFilesInTheTree) {
  const auto includes = Includes();
  EXPECT_EQ(includes.size(), 13u);
  for (const auto& inc : includes) EXPECT_NE(inc.target, "missing/elsewhere.h");
}

TEST_F(FloorsOnATree, NamesAPieceIncludingAScreen) {
  const std::vector<std::string> found = floors::HigherFloorIncludes(Includes());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].starts_with("core/pieces/menu/menu.cpp:3: includes \"core/lobby/lobby_manager.h\" of floor 5 "
                           "(screens) from floor 4 (pieces)"))
      << found[0];
}

TEST_F(FloorsOnATree, NamesABuilderIncludedOutsideTheReuseList) {
  EXPECT_TRUE(floors::IsScreenBuilder(dir_.path(), "core/lobby/lobby_scene.h"));
  EXPECT_FALSE(floors::IsScreenBuilder(dir_.path(), "core/lobby/lobby_manager.h"));  // a member, not a builder
  const std::vector<floors::Reuse> reuse{{"core/lobby/lobby_scene.h", "battle/tutorial"}};
  const std::vector<std::string> found = floors::BuilderIncludes(dir_.path(), Includes(), reuse);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].starts_with("heroes/album/album_scene.cpp:1: includes the screen builder \"core/lobby/lobby_scene.h\""))
      << found[0];
  EXPECT_EQ(floors::BuilderIncludes(dir_.path(), Includes(), {}).size(), 2u);  // the tutorial too, without its entry
}

TEST_F(FloorsOnATree, NamesACircleAcrossFoldersButNotTheKnot) {
  const std::vector<std::string> found = floors::CirclesAcrossFolders(Includes());
  ASSERT_EQ(found.size(), 1u);  // core/player_script <-> core/game_manager is the knot's
  EXPECT_TRUE(found[0].starts_with("core/lobby/lobby_manager.cpp:2: includes \"core/pieces/menu/menu.h\", which leads back "
                           "here: an include circle across core/lobby, core/pieces/menu"))
      << found[0];
}

}  // namespace
