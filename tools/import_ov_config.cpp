// import_ov_config: fills the game's configuration asset from the publisher's web service
// (the ad unit ids, the social app id, the attribution switches and token, the store ids),
// by the game key and the package id. Authoring only: the game never runs it.
//
//   import_ov_config [ASSET]      (default: assets/OVConfigData.json)
//
// The asset is rewritten only when the import succeeds; the reason of a failure is one line.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/backends/desktop/desktop_backends.h"
#include "engine/core/log.h"
#include "engine/resources/json_asset.h"
#include "engine/web/web_requests.h"
#include "game/game_product.h"
#include "gameutils/root/ov_config.h"

int main(int argc, char** argv) {
  const std::string file = argc > 1 ? argv[1] : "assets/OVConfigData.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "import_ov_config: cannot read %s\n", file.c_str());
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json document;
  std::string error;
  if (!engine::ParseJsonText(text.str(), document, error)) {
    std::fprintf(stderr, "import_ov_config: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  Orvane::GameUtils::OVConfig config = Orvane::GameUtils::OVConfig::FromJson(document, file);
  engine::WebRequests web(engine::DesktopWebBackend());
  if (!config.EditorImportConfig(web, Orvane::GameProduct().packageId)) return 1;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << config.ToJson().dump(2) << "\n";
  std::printf("import_ov_config: %s updated for %s\n", file.c_str(), config.Name.c_str());
  return 0;
}
