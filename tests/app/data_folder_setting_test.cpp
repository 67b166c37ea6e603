// The data folder as the settings file gives it, seen from the outside: a setting the game refuses leaves the run
// without a data folder, saying so, and it touches no other folder in its place.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "binary_fixture.h"
#include "core/title/title_scene_builders.h"

namespace {

using namespace binary_testing;

TEST_F(BinaryTest, ADataFolderSettingHoldingANulTurnsSavingOffAndTouchesNoFolder) {
  // What the system would read of the value is dir_/data; the default folder is dir_/share/kestrovane.
  dir_.Write("config/kestrovane/settings.json",
             R"({"dataFolder": ")" + (dir_ / "data").string() + R"(\u0000/elsewhere"})");
  const auto script = dir_.Write("steps.txt", std::string("click ") + first_scene_paths::kStartButton +
                                                  "\nexpect-scene " + title_paths::kScene + "\nwait 0.1\ndump\n");
  const std::string ownFolders = "env -u KESTROVANE_DATA_DIR HOME=" + Quoted((dir_ / "home").string()) +
                                 " XDG_CONFIG_HOME=" + Quoted((dir_ / "config").string()) +
                                 " XDG_DATA_HOME=" + Quoted((dir_ / "share").string());
  const Result r = Run({"--headless", "--script", script.string()}, ownFolders);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("\"dataFolder\" \"" + (dir_ / "data").string() + "\\x00/elsewhere\" holds a NUL character"),
            std::string::npos)
      << r.err;
  // The title's save line says why nothing is kept.
  EXPECT_NE(r.out.find("Saving is off: the data folder setting holds a NUL character"), std::string::npos) << r.out;
  // Neither folder was made or written: each would be another account's.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "share"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "home"));
}

}  // namespace
