#pragma once
// The game's two logs: debug lines (free text about what happened) and error lines (something failed). Both go
// to stderr and to kestrovane.log in the data folder. Thread-safe: uploads log from worker threads.
// The file stays small: before it would pass 1 MB it moves to kestrovane.log.1 and starts again; when it cannot
// move (a folder in the way) it starts again all the same, its first line saying why, and stderr hears it once.
// A line that comes again and again in a row (one per record of a large account) is written once, followed by
// one line with the count when something else is logged or the log is flushed. Sinks still see every line.
// A write the file refuses (a full disk) is not retried at once: each later line opens the file afresh once and
// tries again, and the first line that gets through is preceded by one line with the count of the lost ones
// (a torn last line is ended first, with " [cut: the disk refused the rest]"). The 1 MB count holds only what
// reached the file.
// The file is never waited for: a path that is not a regular file (or a link to one), a FIFO say, is not used
// and the log goes to stderr, with one error line saying why.
// Every line is kept as AsLogLine gives it, for file and sinks alike.
// Never pass a secret (the envelope key) to these functions.
#include <cstddef>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Error };

inline constexpr std::size_t kMaxLogLineBytes = 4096;

// The line as the log keeps it: its control bytes as \xNN (a path or a reply may hold any byte: a newline would
// split the line, an ESC sequence colour the terminal), then whole, or cut at kMaxLogLineBytes (at a character
// boundary) with " [cut: N bytes in all]". For a line written to stderr on its own, when the log cannot be used.
std::string AsLogLine(std::string_view line);

// Writes one line; the variadic forms below stream their parts together first.
void WriteLog(LogLevel level, std::string_view line);

template <class... Parts>
void LogDebug(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  WriteLog(LogLevel::Debug, out.str());
}

template <class... Parts>
void LogError(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  WriteLog(LogLevel::Error, out.str());
}

// A sink sees every line (without time stamp or level prefix) after it is written. Sinks run under the log's
// lock, on the thread that logged: keep them short and never log from inside one.
using LogSink = std::function<void(LogLevel, const std::string&)>;
int AddLogSink(LogSink sink);  // returns an id for RemoveLogSink
void RemoveLogSink(int id);

// Where the log file goes; by default kestrovane.log in the settings' data folder, opened on the first line.
// An empty path turns the file off. Echo to stderr can be turned off (quiet tools).
void SetLogFile(const std::string& path);
void UseDefaultLogFile();  // back to the data folder's file, reopened on the next line
void SetLogToStderr(bool on);
// What writes the file's bytes: returns how many it wrote, or -1 (errno set). Empty: the system's write(2).
// Tests put in one that fails as a full disk does.
using LogFileWriter = std::function<long(int fd, const char* data, std::size_t size)>;
void SetLogFileWriter(LogFileWriter writer);
// Writes the count of a line still repeating (at exit).
void FlushLog();

// Collects the lines logged while it lives, for tests: `LogCapture log; ...; EXPECT_TRUE(log.HasError("x"));`
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> Lines() const;
  std::vector<std::string> Errors() const;
  std::vector<std::string> Debugs() const;
  // True when some line of that level contains the given text.
  bool HasError(std::string_view part) const;
  bool HasDebug(std::string_view part) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int id_ = 0;
};

}  // namespace engine
