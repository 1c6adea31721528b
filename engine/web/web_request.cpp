#include "engine/web/web_request.h"

#include <utility>

namespace engine {

const WebResult& WebRequest::result() const {
  static const WebResult kNeverDone;  // immutable: what every empty handle reads
  return state_ ? state_->result : kNeverDone;
}

std::string WebRequest::TakeBody() { return state_ ? std::exchange(state_->result.body, {}) : std::string(); }

}  // namespace engine
