// Sanitizer builds only: keeps Mesa's driver loaded for the whole test run, so that its own
// leftovers at exit are still named after it (and suppressed in mesa.supp) instead of being
// reported from an unloaded, unknown module. See tests/CMakeLists.txt.

#ifdef SR_KEEP_GL_DRIVER
#include <dlfcn.h>

namespace {
const bool kDriverKept = dlopen(SR_KEEP_GL_DRIVER, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE) != nullptr;
}  // namespace
#endif
