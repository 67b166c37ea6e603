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
};

// Never destroyed: worker threads may still log while the process exits.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

std::string Stamp() {
  auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  return date::format("%Y-%m-%d %H:%M:%S", now);
}

void OpenFileLocked(LogState& s, const std::string& path) {
  s.fileTried = true;
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  s.file.open(p, std::ios::app);
}

}  // namespace

void WriteLog(LogLevel level, std::string_view line) {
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
  const char* tag = level == LogLevel::Error ? "error" : "debug";
  std::string full = Stamp() + " [" + tag + "] " + std::string(line) + "\n";
  if (s.toStderr) {
    std::fwrite(full.data(), 1, full.size(), stderr);
    std::fflush(stderr);
  }
  if (s.file.is_open()) {
    s.file << full;
    s.file.flush();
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
  s.filePath.reset();
  s.fileTried = false;
  if (s.file.is_open()) s.file.close();
}

void SetLogToStderr(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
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
