#pragma once
// The font faces the renderer lays text out with.

#include <string>

namespace platform {

struct FontFiles {
  /// The default faces (DejaVu from Debian's fonts-dejavu-core); a setting, not a constant.
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

}  // namespace platform
