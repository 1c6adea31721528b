# The browser build's dependencies (the `web` preset, scripts/web): Debian's emscripten and the
# Debian packages that are source or header-only. Each header-only library reaches em++
# through a folder of its own, never the whole /usr/include, whose other headers are the
# desktop's. The desktop's SQLite, libcurl, FFmpeg and SDL2 have browser counterparts in
# platform/web instead.
# The engine and the services catch the JSON reader's exceptions; emscripten ignores them
# unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(SR_WEB_HEADERS ${CMAKE_BINARY_DIR}/headers)
file(MAKE_DIRECTORY ${SR_WEB_HEADERS})

# sr_web_header_library(TARGET FOLDER [DEFINITIONS...]): /usr/include/FOLDER as the include
# folder of an imported target, under the name the desktop's find_package gives it.
function(sr_web_header_library target folder)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/bootstrap")
  endif()
  file(MAKE_DIRECTORY ${SR_WEB_HEADERS}/${folder})
  if(NOT IS_SYMLINK ${SR_WEB_HEADERS}/${folder}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${SR_WEB_HEADERS}/${folder}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${SR_WEB_HEADERS}/${folder}
    INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()

sr_web_header_library(nlohmann_json::nlohmann_json nlohmann)
sr_web_header_library(fmt::fmt-header-only fmt FMT_HEADER_ONLY=1)
sr_web_header_library(FastFloat::fast_float fast_float)

# stb: Debian ships the sources as headers (its libstb is those compiled); the browser build
# compiles them itself.
if(NOT EXISTS /usr/include/stb/stb_image.h)
  message(FATAL_ERROR "/usr/include/stb is missing: run scripts/bootstrap")
endif()
add_library(sr_web_stb STATIC ${CMAKE_SOURCE_DIR}/cmake/web/stb.c)
target_include_directories(sr_web_stb SYSTEM PUBLIC /usr/include/stb)
add_library(PkgConfig::STB ALIAS sr_web_stb)

add_library(Threads::Threads INTERFACE IMPORTED)
