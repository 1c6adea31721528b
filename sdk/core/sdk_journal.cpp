#include "sdk/core/sdk_journal.h"

#include "engine/core/log.h"
#include "engine/engine.h"

namespace sdk {

SdkJournal::SdkJournal(const std::filesystem::path& dataFolder, const engine::Time& time,
                       std::uintmax_t rotateAboveBytes)
    : _time(time) {
  if (dataFolder.empty()) return;
  _path = dataFolder / FILE_NAME;
  // Before opening: every journal of a run then appends to the same, current file.
  engine::RotateFileIfLarger(_path, rotateAboveBytes);
  _file = std::fopen(_path.c_str(), "a");
  if (!_file) {
    engine::log::Error("[SDK] cannot open the journal " + _path.string() + "; SDK calls are not journaled");
    _path.clear();
  }
}

// In a folder that cannot be written the saves have already said that nothing of this run is
// kept; each stand-in's journal does not say it again.
SdkJournal::SdkJournal(engine::Engine& engine)
    : SdkJournal(engine.dataFolderWritable() ? engine.dataFolder() : std::filesystem::path(), engine.time()) {}

SdkJournal::~SdkJournal() {
  if (_file) std::fclose(_file);
}

void SdkJournal::Write(std::string_view sdk, std::string_view operation, const nlohmann::json& arguments) {
  if (!_file) return;
  // The ordered type keeps the members in insertion order; plain nlohmann::json would sort them by
  // name.
  nlohmann::ordered_json line;
  line["time"] = _time.time();
  line["sdk"] = sdk;
  line["operation"] = operation;
  line["arguments"] = arguments.is_null() ? nlohmann::json::object() : arguments;
  // Text from outside (ids, deep links) may hold broken UTF-8; it must not stop the line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::fputs(text.c_str(), _file);
  // Pushes the line out of the stdio buffer at once, so it is not lost if the process crashes.
  std::fflush(_file);
  ++_lines;
}

std::string SdkJournal::Mask(std::string_view secret) { return secret.empty() ? "<empty>" : "<set>"; }

}  // namespace sdk
