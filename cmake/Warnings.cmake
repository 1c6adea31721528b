# Warnings are errors for our own code; third-party headers come in as SYSTEM includes.
add_library(sr_warnings INTERFACE)
target_compile_options(sr_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(sr_warnings INTERFACE -Wno-unused-command-line-argument)
endif()

if(SR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
