#pragma once
// AttributionRecord: an attribution manager that keeps what the services ask of it, standing
// where an attribution SDK's wiring stands below the root, so tests see which milestones
// leave and when.

#include <string>
#include <vector>

#include "gameutils/attribution/mmp_base_manager.h"

namespace Orvane::GameUtils::testing {

class AttributionRecord : public MmpBaseManager {
 public:
  void Init() override { ++starts; }
  void SendEvent(const std::string& eventName) override { events.push_back(eventName); }
  int starts = 0;
  std::vector<std::string> events;
};

}  // namespace Orvane::GameUtils::testing
