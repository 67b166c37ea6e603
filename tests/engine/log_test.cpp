#include "engine/log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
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

int CountContaining(const std::vector<std::string>& lines, std::string_view part) {
  int n = 0;
  for (const auto& line : lines) n += line.find(part) != std::string::npos;
  return n;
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

TEST(Log, ALongLineIsCutAtACharacterAndSaysSo) {
  LogCapture log;
  // "é" is two bytes; the cut would fall inside one of them.
  const std::string line = "x" + [] {
    std::string s;
    for (int i = 0; i < 5000; ++i) s += "\xC3\xA9";
    return s;
  }();
  LogDebug(line);
  LogDebug(std::string(kMaxLogLineBytes, 'y'));  // exactly at the cap: kept whole
  const auto lines = log.Debugs();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], line.substr(0, kMaxLogLineBytes - 1) + " [cut: 10001 bytes in all]");
  EXPECT_EQ(lines[1], std::string(kMaxLogLineBytes, 'y'));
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

TEST(Log, AtOneMegabyteTheFileMovesAsideAndStartsAgain) {
  testing_support::TempDir dir;
  const auto file = dir / "kestrovane.log";
  std::ofstream(file.string() + ".1") << "an older rotation\n";
  SetLogFile(file.string());
  SetLogToStderr(false);
  const std::string filler(1000, 'x');
  constexpr int kLines = 1100;  // about 1.1 MB
  for (int i = 0; i < kLines; ++i) LogDebug("line ", i, " ", filler);
  SetLogToStderr(true);
  SetLogFile("");

  const auto older = ReadLines(file.string() + ".1");
  const auto current = ReadLines(file);
  EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), 1u << 20);
  EXPECT_EQ(older.size() + current.size(), static_cast<std::size_t>(kLines));  // the older rotation was replaced
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(current.empty());
  EXPECT_NE(older.front().find("line 0 "), std::string::npos);
  EXPECT_NE(current.back().find("line 1099 "), std::string::npos);
}

TEST(Log, AFileThatCannotMoveAsideStartsAgainAtOneMegabyteAndSaysSoOnce) {
  testing_support::TempDir dir;
  const auto file = dir / "kestrovane.log";
  std::filesystem::create_directory(file.string() + ".1");  // the rename fails
  SetLogFile(file.string());
  SetLogToStderr(false);
  LogCapture capture;
  const std::string filler(1000, 'x');
  constexpr int kLines = 2500;  // about 2.5 MB: the file reaches its cap twice
  for (int i = 0; i < kLines; ++i) LogDebug("line ", i, " ", filler);
  SetLogToStderr(true);
  SetLogFile("");

  EXPECT_LE(std::filesystem::file_size(file), 1u << 20);
  EXPECT_TRUE(std::filesystem::is_empty(file.string() + ".1"));  // the folder is left as it was
  const std::string note = file.string() + " cannot move to " + file.string() + ".1";
  EXPECT_EQ(CountContaining(capture.Errors(), note), 1) << ::testing::PrintToString(capture.Errors());
  // The file says first why its older lines are gone, then holds every line since, the last one too.
  const auto lines = ReadLines(file);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find("[error] The log file " + note), std::string::npos) << lines[0];
  EXPECT_EQ(CountContaining(lines, note), 1);
  const int firstKept = kLines - static_cast<int>(lines.size() - 1);
  for (std::size_t i = 1; i < lines.size(); ++i)
    ASSERT_NE(lines[i].find("[debug] line " + std::to_string(firstKept + static_cast<int>(i) - 1) + " "),
              std::string::npos)
        << i;
}

TEST(Log, ALineRepeatedInARowIsWrittenOnceWithItsCount) {
  testing_support::TempDir dir;
  const auto file = dir / "game.log";
  SetLogFile(file.string());
  SetLogToStderr(false);
  LogCapture capture;
  for (int i = 0; i < 920; ++i) LogError("No item template InventoryItems/Old; the item is kept as saved");
  LogDebug("loaded");
  LogDebug("again");
  LogDebug("again");
  FlushLog();
  SetLogToStderr(true);
  SetLogFile("");

  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find("[error] No item template InventoryItems/Old"), std::string::npos);
  EXPECT_NE(lines[1].find("[error] (the line above came 919 more times)"), std::string::npos);
  EXPECT_NE(lines[2].find("[debug] loaded"), std::string::npos);
  EXPECT_NE(lines[4].find("[debug] (the line above came once more)"), std::string::npos);
  EXPECT_EQ(capture.Lines().size(), 923u);  // sinks see every line
}

// A disk with a given room: writes take what fits and then fail with ENOSPC, as a full disk's do.
class SmallDisk {
 public:
  explicit SmallDisk(std::size_t room) : room_(room) {
    SetLogFileWriter([this](int fd, const char* data, std::size_t size) -> long {
      ++writes_;
      if (room_ == 0) {
        errno = ENOSPC;
        return -1;
      }
      const long n = static_cast<long>(::write(fd, data, std::min(size, room_)));
      if (n > 0) room_ -= static_cast<std::size_t>(n);
      return n;
    });
  }
  ~SmallDisk() { SetLogFileWriter({}); }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  void Free() { room_ = 1u << 30; }
  int Writes() const { return writes_; }

 private:
  std::size_t room_;
  int writes_ = 0;
};

class LogOnAFullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogFile(file.string());
    SetLogToStderr(false);
  }
  void TearDown() override {
    SetLogToStderr(true);
    SetLogFile("");
  }
  testing_support::TempDir dir;
  std::filesystem::path file = dir / "kestrovane.log";
};

TEST_F(LogOnAFullDisk, TheFileComesBackWithTheTornLineEndedAndTheLostLinesCounted) {
  const std::string first = "before the disk filled";
  // Room for the first line (time stamp 23 bytes, " [debug] ", the text, the line break) and 37 bytes of the next.
  SmallDisk disk(23 + 9 + first.size() + 1 + 37);
  LogDebug(first);
  LogError("Saving the player failed: no space left");  // torn
  int writesWhileFull = disk.Writes();
  for (int i = 0; i < 50; ++i) LogError("Saving the player failed again");  // one line and 49 folded repeats
  LogDebug("a different line");
  writesWhileFull = disk.Writes() - writesWhileFull;
  disk.Free();
  LogDebug("after the disk was freed");
  LogDebug("and one more");

  // No busy retry: one attempt for each line that was tried while the disk was full (the repeats are folded).
  EXPECT_EQ(writesWhileFull, 2);
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find("[debug] " + first), std::string::npos);
  // Torn where the disk filled, and marked so when the file came back.
  EXPECT_TRUE(lines[1].ends_with(" [error] Savin [cut: the disk refused the rest]")) << lines[1];
  EXPECT_NE(lines[2].find("[error] (52 lines were lost here: the log file could not be written)"),
            std::string::npos)
      << lines[2];
  EXPECT_NE(lines[3].find("[debug] after the disk was freed"), std::string::npos);
  EXPECT_NE(lines[4].find("[debug] and one more"), std::string::npos);
}

TEST_F(LogOnAFullDisk, LinesThatNeverReachedTheFileDoNotCountTowardsItsRotation) {
  SmallDisk disk(0);
  const std::string filler(1000, 'x');
  for (int i = 0; i < 1200; ++i) LogDebug("lost line ", i, " ", filler);  // 1.2 MB that never reached the disk
  disk.Free();
  LogDebug("written");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".1"));
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("(1200 lines were lost here"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("[debug] written"), std::string::npos);
}

TEST_F(LogOnAFullDisk, AFileThatCannotBeOpenedAgainKeepsCountingUntilItCan) {
  SmallDisk disk(0);
  LogError("lost while full");
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // the reopen fails now
  LogError("lost while the path is a folder");
  disk.Free();
  LogError("lost too: the file cannot be opened");
  std::filesystem::remove(file);
  LogError("written once the file can be opened");
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("(3 lines were lost here"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("written once the file can be opened"), std::string::npos);
}

// Runs the steps on a thread of their own, so that an open that waits for a reader of the FIFO cannot hang the
// suite: if they are not done within a minute, a reader is opened to let them go, and kept until the log has
// closed the FIFO (a write with no reader left would end the test binary). True when they needed that reader.
bool NeededAReader(const std::filesystem::path& fifo, const std::function<void()>& steps) {
  std::promise<void> done;
  std::thread worker([&] {
    steps();
    done.set_value();
  });
  const bool waited = done.get_future().wait_for(std::chrono::minutes(1)) != std::future_status::ready;
  const int reader = waited ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
  worker.join();
  if (reader >= 0) {
    SetLogFile("");
    ::close(reader);
  }
  return waited;
}

TEST(Log, AFifoInPlaceOfTheFileIsNotWaitedForAndIsSaidOnce) {
  struct Case {
    const char* name;
    bool afterAFailedWrite;  // the FIFO comes while the disk is full, so the reopen meets it
  };
  for (const Case& c : {Case{"the first open", false}, Case{"the reopen after a failed write", true}}) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const auto file = dir / "kestrovane.log";
    SetLogToStderr(false);
    LogCapture capture;
    std::optional<SmallDisk> disk;
    if (c.afterAFailedWrite) {
      SetLogFile(file.string());
      disk.emplace(0);
      LogError("lost while the disk is full");
      std::filesystem::remove(file);
    }
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_FALSE(NeededAReader(file, [&] {
      if (!c.afterAFailedWrite) SetLogFile(file.string());
      for (int i = 0; i < 3; ++i) LogError("line ", i, " while the log file is a FIFO");
    }));
    EXPECT_EQ(CountContaining(capture.Errors(), "kestrovane.log cannot be used (it is not a regular file)"), 1)
        << ::testing::PrintToString(capture.Errors());
    EXPECT_EQ(CountContaining(capture.Errors(), "while the log file is a FIFO"), 3);  // the sinks saw each line

    if (c.afterAFailedWrite) {
      // The FIFO's lines were lost to the file like those of the full disk, and counted once it is back.
      disk->Free();
      std::filesystem::remove(file);
      LogError("written once the file is back");
      const auto lines = ReadLines(file);
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_NE(lines[0].find("(4 lines were lost here"), std::string::npos) << lines[0];
      EXPECT_NE(lines[1].find("written once the file is back"), std::string::npos);
    }
    SetLogToStderr(true);
    SetLogFile("");
  }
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
