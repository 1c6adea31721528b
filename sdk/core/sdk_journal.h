#pragma once
// SdkJournal: what the game asked of each outside SDK, and what each SDK answered. Every call
// and event is one JSON line appended to sdk-journal.jsonl in the data folder:
//
//   {"time":12.5,"sdk":"ads","operation":"ShowInterstitial","arguments":{"placement":"bPlay"}}
//
// "time" is the engine's game time in seconds. Each stand-in keeps its own journal object;
// they all append to the same file, line by line, on the main thread, so the file reads in
// the order things happened. Lines are flushed as written, so a crash keeps them. Like the log,
// a journal grown past ROTATE_BYTES is moved to sdk-journal.jsonl.1 when a run opens it.
//
// Keys, tokens and ids that the configuration holds as secrets never go in as they are: pass
// them through Mask, which keeps only whether one was given.

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/log_file.h"

namespace engine {
class Engine;
class Time;
}  // namespace engine

namespace sdk {

class SdkJournal {
 public:
  static constexpr const char* FILE_NAME = "sdk-journal.jsonl";
  static constexpr std::uintmax_t ROTATE_BYTES = engine::kLogRotateBytes;

  /// Appends to `dataFolder`/sdk-journal.jsonl, stamping lines with `time`, which must outlive
  /// the journal. With an empty folder nothing is written (runs that keep nothing on disk).
  /// A file larger than `rotateAboveBytes` is moved aside first.
  SdkJournal(const std::filesystem::path& dataFolder, const engine::Time& time,
             std::uintmax_t rotateAboveBytes = ROTATE_BYTES);
  /// The journal of `engine`'s data folder and game clock; `engine` must outlive it.
  explicit SdkJournal(engine::Engine& engine);
  ~SdkJournal();
  SdkJournal(const SdkJournal&) = delete;
  SdkJournal& operator=(const SdkJournal&) = delete;

  /// Appends one line: game time, `sdk` (the stand-in's folder name), `operation` and its
  /// `arguments` (a JSON object; values are written as given).
  void Write(std::string_view sdk, std::string_view operation,
             const nlohmann::json& arguments = nlohmann::json::object());

  /// What a secret is journaled as: "<set>" or "<empty>", never the value.
  static std::string Mask(std::string_view secret);

  /// The journal file ("" when nothing is written).
  const std::filesystem::path& path() const { return _path; }
  /// Lines written by this object.
  int lineCount() const { return _lines; }

 private:
  const engine::Time& _time;
  std::filesystem::path _path;
  std::FILE* _file = nullptr;
  int _lines = 0;
};

}  // namespace sdk
