#pragma once
// A stream of a video that cannot be decoded at all: failed from the start, no picture. What
// a backend hands back when it has no decoder (a module that did not load, a build without
// one), so the player fails it in one line like an undecodable file.

#include <memory>
#include <string>

#include "engine/video/video_backend.h"

namespace engine {

/// A stream that reads Failed with `error` from the start.
std::unique_ptr<VideoStream> FailedVideoStream(std::string error);

}  // namespace engine
