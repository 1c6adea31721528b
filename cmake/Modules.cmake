# sr_layer(NAME DIR DEPS... [EXCLUDE FILES...]): one static library per layer, made of every
# .cpp below DIR but the EXCLUDE ones (paths below the source root), which go to modules.
function(sr_layer name dir)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "EXCLUDE")
  set(deps ${layer_UNPARSED_ARGUMENTS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  foreach(excluded IN LISTS layer_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${excluded}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE sr_warnings PUBLIC ${deps})
    sr_speed_up_library(${name})
  else()
    # A layer with headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
endfunction()

# sr_test_folders(NAME ROOT LIBS...): one GoogleTest executable NAME made of every folder below
# ROOT that holds *_test.cpp files (their other .cpp files are the tests' helpers), with its
# tests registered in ctest. One program per layer rather than per folder: each program links
# the same heavy libraries, so fewer programs is less linking and fewer precompiled headers.
# Test files listed in SR_TESTS_NEEDING_MISSING (tests of a desktop backend this build goes
# without) are left out. Every program links the desktop backends, which test engines run on.
function(sr_test_folders name root)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${root}/*_test.cpp")
  if(SR_TESTS_NEEDING_MISSING)
    list(REMOVE_ITEM tests ${SR_TESTS_NEEDING_MISSING})
  endif()
  set(dirs "")
  foreach(t IN LISTS tests)
    get_filename_component(d "${t}" DIRECTORY)
    list(APPEND dirs "${d}")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(sources "")
  foreach(d IN LISTS dirs)
    file(GLOB folder_sources CONFIGURE_DEPENDS "${d}/*.cpp")
    if(SR_TESTS_NEEDING_MISSING)
      list(REMOVE_ITEM folder_sources ${SR_TESTS_NEEDING_MISSING})
    endif()
    list(APPEND sources ${folder_sources})
  endforeach()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/test_process_environment.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE sr_warnings ${ARGN} sr_engine_desktop GTest::gtest_main GTest::gmock)
  sr_speed_up_test_program(${name})
  sr_add_test_definitions(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
