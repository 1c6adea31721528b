# Our own code builds with a strict warning set; third-party headers come in as SYSTEM
# includes. The presets and CI make the warnings errors; a plain build only reports them, so a
# packager's newer or older compiler cannot stop it.
option(SR_WARNINGS_AS_ERRORS "Treat compiler warnings in our own code as errors" OFF)

add_library(sr_warnings INTERFACE)
target_compile_options(sr_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
if(SR_WARNINGS_AS_ERRORS)
  target_compile_options(sr_warnings INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(sr_warnings INTERFACE -Wno-unused-command-line-argument)
endif()
if(EMSCRIPTEN)
  # Its libc++ has the coroutines only in <experimental/coroutine> (engine/routines/coroutine_names.h).
  target_compile_options(sr_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
endif()

if(SR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
