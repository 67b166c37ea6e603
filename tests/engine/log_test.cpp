#include "engine/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Log, CaptureSeesLevelsAndText) {
  LogCapture log;
  LogDebug("loaded ", 3, " heroes");
  LogError("save failed: ", "disk full");
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Debugs(), std::vector<std::string>{"loaded 3 heroes"});
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"save failed: disk full"});
  EXPECT_TRUE(log.HasError("disk full"));
  EXPECT_FALSE(log.HasError("heroes"));  // a debug line is not an error
  EXPECT_TRUE(log.HasDebug("heroes"));
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Log, CaptureEndsWithItsScope) {
  LogCapture outer;
  {
    LogCapture inner;
    LogDebug("both");
    EXPECT_TRUE(inner.HasDebug("both"));
  }
  LogDebug("outer only");
  EXPECT_EQ(outer.Debugs(), (std::vector<std::string>{"both", "outer only"}));
}

TEST(Log, WritesWholeLinesToTheFileFromManyThreads) {
  testing_support::TempDir dir;
  const auto file = dir / "game.log";
  SetLogFile(file.string());
  SetLogToStderr(false);
  constexpr int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        if (i % 2) {
          LogError("thread ", t, " line ", i);
        } else {
          LogDebug("thread ", t, " line ", i);
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  SetLogToStderr(true);
  SetLogFile("");

  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  int errors = 0;
  for (const auto& line : lines) {
    bool error = line.find(" [error] thread ") != std::string::npos;
    bool debug = line.find(" [debug] thread ") != std::string::npos;
    ASSERT_TRUE(error != debug) << line;
    errors += error;
  }
  EXPECT_EQ(errors, kThreads * kLines / 2);
}

TEST(Log, DefaultFileIsInTheDataFolder) {
  testing_support::TempDir dir;
  Settings s;
  s.dataFolder = (dir / "not-yet-made").string();
  ScopedSettings scoped(s);
  UseDefaultLogFile();
  LogError("written to the data folder");
  SetLogFile("");  // close it before the folder goes
  auto lines = ReadLines(dir / "not-yet-made" / "kestrovane.log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[error] written to the data folder"), std::string::npos);
}

}  // namespace
}  // namespace engine
