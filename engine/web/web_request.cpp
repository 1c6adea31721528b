#include "engine/web/web_request.h"

namespace engine {

const WebResult& WebRequest::result() const {
  static const WebResult kNeverDone;  // immutable: what every empty handle reads
  return state_ ? state_->result : kNeverDone;
}

}  // namespace engine
