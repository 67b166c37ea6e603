#include "engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include <date/date.h>

#include "engine/settings.h"
#include "engine/text_bytes.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, LogSink> sinks;
  int nextId = 1;
  bool toStderr = true;
  // Unset: the default file in the data folder, chosen when the first line is written.
  std::optional<std::string> filePath;
  bool fileTried = false;
  int fd = -1;
  std::string openPath;           // the file in use now
  std::uintmax_t fileBytes = 0;   // the bytes it holds, for the rotation: only what was written
  LogFileWriter writer;           // empty: write(2)
  // A write failed (a full disk): each later line reopens the file once and tries again, and the first line that
  // goes through is preceded by the count of the lines lost meanwhile.
  bool failing = false;
  long long lostLines = 0;
  bool torn = false;      // the file ends inside a line that could not be written whole
  bool lastLost = false;  // the last line did not reach the file, so neither do its repeats
  bool saidUnusable = false;  // why the file could not be opened was said (once for the file chosen)
  bool saidRotation = false;  // that it could not move aside was said to stderr (once for the file chosen)
  // The last line written and how many times it came again since (written as one count, not line by line).
  std::string lastText;
  LogLevel lastLevel = LogLevel::Debug;
  long long repeats = 0;
};

constexpr std::uintmax_t kMaxLogBytes = 1u << 20;
constexpr std::string_view kTornMark = " [cut: the disk refused the rest]";

// Never destroyed: worker threads may still log while the process exits.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

std::string Stamp() {
  auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  return date::format("%Y-%m-%d %H:%M:%S", now);
}

long WriteSome(LogState& s, const char* data, std::size_t size) {
  errno = 0;
  return s.writer ? s.writer(s.fd, data, size) : static_cast<long>(::write(s.fd, data, size));
}

// Writes the bytes whole, counting what reached the file; false when the file refused the rest.
bool WriteAllLocked(LogState& s, std::string_view bytes) {
  while (!bytes.empty()) {
    const long n = WriteSome(s, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    const auto written = std::min<std::size_t>(static_cast<std::size_t>(n), bytes.size());
    s.fileBytes += written;
    s.torn = bytes[written - 1] != '\n';
    bytes.remove_prefix(written);
  }
  return true;
}

void CloseFileLocked(LogState& s) {
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
}

void ToSinksLocked(LogState& s, LogLevel level, const std::string& text) {
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

void ToStderrLocked(const LogState& s, const std::string& line) {
  if (!s.toStderr) return;
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

std::string FullLine(LogLevel level, std::string_view text) {
  return Stamp() + (level == LogLevel::Error ? " [error] " : " [debug] ") + std::string(text) + "\n";
}

// An error line about the log file itself, to stderr and the sinks (the file is what failed). The line is as
// AsLogLine gives it: the rotation note goes to the file too, made once.
void SayLocked(LogState& s, const std::string& line) {
  ToStderrLocked(s, FullLine(LogLevel::Error, line));
  ToSinksLocked(s, LogLevel::Error, line);
}

// Opens the file in use for appending; its size is what it holds now. Never waits: a FIFO in its place would
// block the open until something reads it, so the open is non-blocking and anything but a regular file (or a
// link to one) is let go. Why it cannot be used is said once for the file chosen.
void OpenForAppendLocked(LogState& s, int extraFlags) {
  CloseFileLocked(s);
  s.fileBytes = 0;
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | extraFlags;
  const int fd = ::open(s.openPath.c_str(), flags, 0644);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) {
    s.fd = fd;
    s.fileBytes = static_cast<std::uintmax_t>(st.st_size);
    if (s.fileBytes == 0) s.torn = false;  // a new file has no line to end
    return;
  }
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (s.saidUnusable) return;
  s.saidUnusable = true;
  // A FIFO without a reader fails the open (ENXIO), one with a reader does not: neither is used.
  const bool notRegular = ::stat(s.openPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  const std::string why = notRegular ? "it is not a regular file" : std::strerror(error);
  SayLocked(s, AsLogLine("The log file " + s.openPath + " cannot be used (" + why + "); the log goes to stderr"));
}

std::string LostLinesLine(long long lost) {
  const std::string count = lost == 1 ? "1 line was" : std::to_string(lost) + " lines were";
  return FullLine(LogLevel::Error, "(" + count + " lost here: the log file could not be written)");
}

// Puts one finished line out: stderr, then the file, which moves to "<name>.1" (replacing an older one) and
// starts again before it would pass 1 MB. `lines` is how many logged lines it stands for (a repeat count
// stands for the repeats). False when the file is in use and the line did not reach it.
bool EmitLocked(LogState& s, const std::string& full, long long lines = 1) {
  ToStderrLocked(s, full);
  if (s.fd < 0 && !s.failing) return true;
  const auto lost = [&] {
    s.failing = true;
    s.lostLines += lines;
    return false;
  };
  // While writes fail, one fresh open a line: the disk may have room again, or the file may be back.
  if (s.failing) OpenForAppendLocked(s, 0);
  if (s.fd < 0) return lost();
  if (s.fileBytes > 0 && s.fileBytes + full.size() > kMaxLogBytes) {
    CloseFileLocked(s);
    std::error_code ec;
    std::filesystem::rename(s.openPath, s.openPath + ".1", ec);
    // A file that cannot move aside (a folder in the way) starts again all the same, so that it keeps to its
    // cap; each fresh start says why the older lines are gone, stderr hears it once.
    OpenForAppendLocked(s, O_TRUNC);
    if (s.fd < 0) return lost();
    if (ec) {
      const std::string note = AsLogLine("The log file " + s.openPath + " cannot move to " + s.openPath + ".1 (" +
                                         ec.message() + "): it starts again here, and its older lines are gone");
      if (!s.saidRotation) SayLocked(s, note);
      s.saidRotation = true;
      if (!WriteAllLocked(s, FullLine(LogLevel::Error, note))) return lost();
    }
  }
  if (s.failing) {
    // A torn last line is ended first, marked as cut, so that the count and what follows stand on lines of their
    // own and the torn start is not read as the whole line.
    if (!WriteAllLocked(s, (s.torn ? std::string(kTornMark) + "\n" : "") + LostLinesLine(s.lostLines))) return lost();
    s.failing = false;
    s.lostLines = 0;
  }
  return WriteAllLocked(s, full) || lost();
}

// The count of a repeated line, once something else comes (or the log is flushed).
void FlushRepeatsLocked(LogState& s) {
  if (s.repeats == 0) return;
  const std::string count = s.repeats == 1 ? "once more" : std::to_string(s.repeats) + " more times";
  const std::string line = FullLine(s.lastLevel, "(the line above came " + count + ")");
  if (s.lastLost) {
    // The line they repeat is not in the file: they are lost with it, and only stderr gets their count.
    ToStderrLocked(s, line);
    s.lostLines += s.repeats;
  } else {
    s.lastLost = !EmitLocked(s, line, s.repeats);
  }
  s.repeats = 0;
}

void OpenFileLocked(LogState& s, const std::string& path) {
  FlushRepeatsLocked(s);
  s.lastText.clear();
  s.fileTried = true;
  CloseFileLocked(s);
  s.openPath = path;
  s.fileBytes = 0;
  s.failing = false;
  s.lostLines = 0;
  s.torn = false;
  s.lastLost = false;
  s.saidUnusable = false;
  s.saidRotation = false;
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  OpenForAppendLocked(s, 0);
}

}  // namespace

// A reply or a setting of any size must not fill the log (or the memory of those who read it).
std::string AsLogLine(std::string_view raw) {
  std::string line = EscapeControlBytes(raw);
  if (line.size() <= kMaxLogLineBytes) return line;
  return std::string(CutAtCharacter(line, kMaxLogLineBytes)) + " [cut: " + std::to_string(line.size()) + " bytes in all]";
}

void WriteLog(LogLevel level, std::string_view whole) {
  const std::string line = AsLogLine(whole);
  LogState& s = State();
  // The default file's folder comes from the settings, which may log while they load: ask before locking.
  std::string defaultPath;
  bool needPath = false;
  {
    std::lock_guard lock(s.mutex);
    needPath = !s.fileTried && !s.filePath;
  }
  if (needPath) {
    std::string folder = GetSettings().dataFolder;
    if (!folder.empty()) defaultPath = (std::filesystem::path(folder) / "kestrovane.log").string();
  }

  std::lock_guard lock(s.mutex);
  if (!s.fileTried) OpenFileLocked(s, s.filePath ? *s.filePath : defaultPath);
  if (level == s.lastLevel && line == s.lastText) {
    ++s.repeats;
  } else {
    FlushRepeatsLocked(s);
    s.lastText = line;
    s.lastLevel = level;
    s.lastLost = !EmitLocked(s, FullLine(level, line));
  }
  if (!s.sinks.empty()) ToSinksLocked(s, level, line);
}

int AddLogSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveLogSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void SetLogFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.filePath = path;
  OpenFileLocked(s, path);
}

void UseDefaultLogFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  FlushRepeatsLocked(s);
  s.lastText.clear();
  s.filePath.reset();
  s.fileTried = false;
  CloseFileLocked(s);
  s.failing = false;
}

void SetLogFileWriter(LogFileWriter writer) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.writer = std::move(writer);
}

void FlushLog() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  FlushRepeatsLocked(s);
}

void SetLogToStderr(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  FlushRepeatsLocked(s);
  s.toStderr = on;
}

LogCapture::LogCapture() {
  id_ = AddLogSink([this](LogLevel level, const std::string& text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, text});
  });
}

LogCapture::~LogCapture() { RemoveLogSink(id_); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Errors() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}

std::vector<std::string> LogCapture::Debugs() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == LogLevel::Debug) out.push_back(l.text);
  return out;
}

bool LogCapture::HasError(std::string_view part) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
  return false;
}

bool LogCapture::HasDebug(std::string_view part) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.level == LogLevel::Debug && l.text.find(part) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
