/*
 * Filters lines by level and passes them to stderr and the registered sinks through one
 * process-wide LogState. Its mutex covers the sink list and each delivery, so lines from different
 * threads do not mix, while the two switches are atomics read without needing it. A FileLogSink
 * has to be registered with AddSink; a LogCapture registers itself for its lifetime and guards its
 * lines with its own mutex.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

#if defined(SR_DEVELOPER_BUILD)
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif

struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  std::atomic<bool> debug{kDeveloperBuild};
  std::atomic<bool> toStderr{true};
};

LogState& State() {
  // Built on first use, so static constructors in other files can already log.
  static LogState state;
  return state;
}

}  // namespace

namespace log {

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  if (level == LogLevel::Debug && !s.debug.load()) return;
  // Held while the sinks run, so a sink must not log or add or remove sinks from its Write: the
  // mutex is not recursive.
  std::lock_guard lock(s.mutex);
  if (s.toStderr.load()) {
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
  }
  for (LogSink* sink : s.sinks) sink->Write(level, line);
}

void SetDebugEnabled(bool on) { State().debug = on; }
bool DebugEnabled() { return State().debug; }
bool IsDeveloperBuild() { return kDeveloperBuild; }

void AddSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(sink);
}

void RemoveSink(LogSink* sink) {
  // Waits for a delivery in progress, so once this returns the log no longer uses the sink and its
  // owner may destroy it.
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void SetStderrEnabled(bool on) { State().toStderr = on; }

}  // namespace log

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}
FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}
void FileLogSink::Write(LogLevel level, std::string_view line) {
  if (!file_) return;
  std::fprintf(file_, "[%s] %.*s\n", log::LevelName(level), static_cast<int>(line.size()), line.data());
  std::fflush(file_);
}

LogCapture::LogCapture(bool silenceStderr) : silenced_(silenceStderr) {
  if (silenced_) {
    // Saved so that nested captures unwind: an inner one finds stderr off and leaves it off.
    stderrWas_ = State().toStderr;
    log::SetStderrEnabled(false);
  }
  log::AddSink(this);
}

LogCapture::~LogCapture() {
  // Unregisters before the members are destroyed, since another thread may still be logging into
  // lines_.
  log::RemoveSink(this);
  if (silenced_) log::SetStderrEnabled(stderrWas_);
}

void LogCapture::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(line)});
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

int LogCapture::Problems() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const Line& l) {
    return l.level == LogLevel::Error || l.level == LogLevel::Warning;
  }));
}

std::string LogCapture::Joined() const {
  std::lock_guard lock(mutex_);
  std::string out;
  for (const Line& l : lines_) out += l.text + "\n";
  return out;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
