# Project code builds with warnings as errors; dependencies' headers are SYSTEM includes.
function(apphost_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

if(APPHOST_SANITIZE)
  add_library(sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cc)
endif()

# Every executable of ours: warnings as errors and the sanitizer build's defaults.
function(apphost_executable target)
  apphost_warnings(${target})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  if(APPHOST_SANITIZE)
    target_link_libraries(${target} PRIVATE sanitizer_defaults)
  endif()
endfunction()

# apphost_library(name [SUBDIRS ...] DEPS ...): a static library of every .cc in the calling
# folder and in the listed subfolders (an interface library while there are headers only). A
# folder that grows keeps one target and lists its subfolders by concern, lowest first: a
# subfolder includes only from itself and those listed before it.
function(apphost_library name)
  cmake_parse_arguments(ARG "" "" "SUBDIRS;DEPS" ${ARGN})
  set(_globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  foreach(_dir ${ARG_SUBDIRS})
    list(APPEND _globs ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/*.cc)
  endforeach()
  file(GLOB _sources CONFIGURE_DEPENDS ${_globs})
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    apphost_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Every test has a time limit, so that a hang (a lost wake-up) fails the test within seconds
# instead of stalling the suite; a test that needs longer sets its own.
set(APPHOST_TEST_TIMEOUT 30)

# apphost_test(name DEPS ... [TIMEOUT seconds]): one gtest executable of every .cc in the
# calling folder; each of its tests gets TIMEOUT (default APPHOST_TEST_TIMEOUT).
function(apphost_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${APPHOST_TEST_TIMEOUT})
  endif()
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  apphost_executable(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# apphost_fuzz_test(name SOURCES ... DEPS ... SEEDS dir): a libFuzzer executable (clang builds
# only; elsewhere it does nothing) and a test that runs it for 30 s from the committed seeds in
# `dir`. New inputs go to a corpus folder in the build tree; a crash fails the test and leaves
# its input beside the corpus. The sources are the target's own and any library code that
# should give coverage feedback; DEPS are linked unchanged.
function(apphost_fuzz_test name)
  cmake_parse_arguments(ARG "" "SEEDS" "SOURCES;DEPS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  apphost_executable(${name})
  set(_corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${_corpus})
  add_test(NAME ${name}_run
    COMMAND ${name} -max_total_time=30 -timeout=10 -rss_limit_mb=2048
      -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/ ${_corpus} ${ARG_SEEDS})
  set_tests_properties(${name}_run PROPERTIES TIMEOUT 120)
endfunction()
