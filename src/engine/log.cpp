#include "engine/log.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

#include <date/date.h>

#include "engine/settings.h"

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
  std::ofstream file;
  std::string openPath;           // the file open now
  std::uintmax_t fileBytes = 0;   // its size, for the rotation
  // The last line written and how many times it came again since (written as one count, not line by line).
  std::string lastText;
  LogLevel lastLevel = LogLevel::Debug;
  long long repeats = 0;
};

constexpr std::uintmax_t kMaxLogBytes = 1u << 20;

// A line longer than this is cut, at a character boundary, and says so: a reply or a setting of any size must
// not fill the log (or the memory of those who read it).
std::string_view CutLine(std::string_view line, std::string& storage) {
  if (line.size() <= kMaxLogLineBytes) return line;
  std::size_t keep = kMaxLogLineBytes;
  while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;  // not inside a character
  storage.assign(line.substr(0, keep));
  storage += " [cut: " + std::to_string(line.size()) + " bytes in all]";
  return storage;
}

// Never destroyed: worker threads may still log while the process exits.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

std::string Stamp() {
  auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  return date::format("%Y-%m-%d %H:%M:%S", now);
}

// Puts one finished line out: stderr, then the file, which moves to "<name>.1" (replacing an older one) and
// starts again before it would pass 1 MB.
void EmitLocked(LogState& s, const std::string& full) {
  if (s.toStderr) {
    std::fwrite(full.data(), 1, full.size(), stderr);
    std::fflush(stderr);
  }
  if (!s.file.is_open()) return;
  if (s.fileBytes > 0 && s.fileBytes + full.size() > kMaxLogBytes) {
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.openPath, s.openPath + ".1", ec);
    s.file.open(s.openPath, ec ? std::ios::app : std::ios::trunc);
    s.fileBytes = ec ? std::filesystem::file_size(s.openPath, ec) : 0;
    if (!s.file.is_open()) return;
  }
  s.file << full;
  s.file.flush();
  s.fileBytes += full.size();
}

// The count of a repeated line, once something else comes (or the log is flushed).
void FlushRepeatsLocked(LogState& s) {
  if (s.repeats == 0) return;
  const char* tag = s.lastLevel == LogLevel::Error ? "error" : "debug";
  const std::string count = s.repeats == 1 ? "once more" : std::to_string(s.repeats) + " more times";
  EmitLocked(s, Stamp() + " [" + tag + "] (the line above came " + count + ")\n");
  s.repeats = 0;
}

void OpenFileLocked(LogState& s, const std::string& path) {
  FlushRepeatsLocked(s);
  s.lastText.clear();
  s.fileTried = true;
  if (s.file.is_open()) s.file.close();
  s.openPath = path;
  s.fileBytes = 0;
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  s.file.open(p, std::ios::app);
  if (s.file.is_open()) {
    const auto size = std::filesystem::file_size(p, ec);
    s.fileBytes = ec ? 0 : size;
  }
}

}  // namespace

void WriteLog(LogLevel level, std::string_view whole) {
  std::string cut;
  const std::string_view line = CutLine(whole, cut);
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
    s.lastText = std::string(line);
    s.lastLevel = level;
    const char* tag = level == LogLevel::Error ? "error" : "debug";
    EmitLocked(s, Stamp() + " [" + tag + "] " + std::string(line) + "\n");
  }
  if (!s.sinks.empty()) {
    std::string text(line);
    for (auto& [id, sink] : s.sinks) sink(level, text);
  }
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
  if (s.file.is_open()) s.file.close();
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
