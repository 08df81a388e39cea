# KORVEL_SANITIZE: everything built for AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer, plus the fuzz targets of fuzz/. It needs clang, whose libFuzzer
# runs the fuzz targets; scripts/run-sanitized-tests.sh configures it (Debug, build-sanitize/).
# Every library of ours is also built with libFuzzer's coverage hooks, so that a fuzz target
# sees which paths of the code it links an input reaches.
#
# KORVEL_SANITIZE_THREAD: everything built for ThreadSanitizer, for the tests that run work on
# more than one thread (label "threads", see korvel_add_tests_in_folder);
# scripts/run-thread-sanitized-tests.sh configures it (Debug, build-tsan/). Qt and the system's
# libraries are not built for it: tests/sanitizers/tsan.supp silences what they do among
# themselves, never a report that involves our code.
option(KORVEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets" OFF)
option(KORVEL_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)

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

if(KORVEL_SANITIZE_THREAD)
  if(KORVEL_SANITIZE)
    message(FATAL_ERROR "KORVEL_SANITIZE_THREAD and KORVEL_SANITIZE cannot be built together")
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KORVEL_SANITIZE_THREAD is built with clang (CMAKE_CXX_COMPILER=clang++-14)")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # A report fails its test: the process ends with a failure status at its first report. Qt is
  # not built for the sanitizer, so the locks and atomics it synchronises its own threads with
  # are invisible to it: ignore_noninstrumented_modules leaves out what Qt and the system's
  # libraries do among themselves (their allocations on Qt's pooled threads, say), while every
  # access of our own code is still checked.
  set(KORVEL_SANITIZER_ENV
      "TSAN_OPTIONS=suppressions=${KORVEL_SANITIZER_DIR}/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1:print_suppressions=0")
endif()
