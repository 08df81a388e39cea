# KORVEL_SANITIZE: everything built for AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer, plus the fuzz targets of fuzz/. It needs clang, whose libFuzzer
# runs the fuzz targets; scripts/run-sanitized-tests.sh configures it (Debug, build-sanitize/).
# Every library of ours is also built with libFuzzer's coverage hooks, so that a fuzz target
# sees which paths of the code it links an input reaches.
option(KORVEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets" OFF)

# The sanitizers' settings for every test of a sanitized build (see korvel_add_test).
set(KORVEL_SANITIZER_DIR "${CMAKE_SOURCE_DIR}/tests/sanitizers")
set(KORVEL_ASAN_OPTIONS "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1")
set(KORVEL_SANITIZER_ENV)

if(KORVEL_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KORVEL_SANITIZE needs clang (CMAKE_CXX_COMPILER=clang++-14): its libFuzzer "
                        "builds the fuzz targets")
  endif()
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    message(WARNING "KORVEL_SANITIZE is meant for a Debug build; this one is ${CMAKE_BUILD_TYPE}")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
                      -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
  set(KORVEL_SANITIZER_ENV
      "LSAN_OPTIONS=suppressions=${KORVEL_SANITIZER_DIR}/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
