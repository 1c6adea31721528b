#pragma once
// The log: levelled lines sent to sinks (stderr, a file in the data folder, a capture for tests).
//
// The log is process-wide, like stderr itself: every layer writes to it without being handed
// an object. Sinks are added and removed by the owner of their lifetime (the app adds stderr
// and the file; a test adds a LogCapture for its own scope). Debug lines are dropped unless
// the build is a developer build or they are switched on.

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Receives every line that passes the level filter. Called on the thread that logged.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

namespace log {

/// Writes one line. Lines never need a trailing newline.
void Write(LogLevel level, std::string_view line);
inline void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
inline void Info(std::string_view line) { Write(LogLevel::Info, line); }
inline void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
inline void Error(std::string_view line) { Write(LogLevel::Error, line); }

/// Debug lines pass only when this is on; it starts on in developer builds.
void SetDebugEnabled(bool on);
bool DebugEnabled();
/// True in developer builds (the Debug build type or SR_DEVELOPER), false in shipped builds.
bool IsDeveloperBuild();

/// Adds a sink; the log keeps it until RemoveSink. The caller owns it.
void AddSink(LogSink* sink);
void RemoveSink(LogSink* sink);
/// Whether stderr gets lines (on by default). Tests turn it off through LogCapture.
void SetStderrEnabled(bool on);

const char* LevelName(LogLevel level);

}  // namespace log

/// Appends lines to a file, flushed after every line so a crash keeps them.
class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;
  bool IsOpen() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view line) override;

 private:
  std::FILE* file_ = nullptr;
};

/// Collects lines for the lifetime of the object (tests). Optionally silences stderr meanwhile.
class LogCapture final : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  explicit LogCapture(bool silenceStderr = true);
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(LogLevel level, std::string_view line) override;
  std::vector<Line> Lines() const;
  /// Number of lines that contain `fragment`, at any level.
  int Count(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
  /// Lines at Error or Warning level.
  int Problems() const;
  std::string Joined() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  bool silenced_;
  bool stderrWas_ = true;
};

}  // namespace engine
