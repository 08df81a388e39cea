# korvel_add_fuzzer(NAME <name> SOURCES <files...> LIBS <targets...> [SECONDS <s>])
# A libFuzzer target for a parser of outside input, built only by KORVEL_SANITIZE (clang).
# The suite runs it as the test fuzz_<name> (label "fuzz") for SECONDS (KORVEL_FUZZ_SECONDS
# by default) over the seeds of fuzz/corpus/<name>/, under both sanitizers; an input that
# crashes it is kept as build-sanitize/fuzz-crashes/<name>-crash-<hash> and fails the test.
#
# To add a fuzz target:
#  1. Write fuzz/<name>.cpp defining
#       extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
#     which hands the bytes to the parser, and calls FuzzCheck(condition, what) (FuzzCheck.h)
#     for every property that any input must keep (a round trip gives back what was read,
#     a result stays inside its bounds...), so that wrong results are found, not only crashes.
#     Code that needs a QGuiApplication (fonts, pictures) calls StartFuzzGui() from
#     LLVMFuzzerInitialize.
#  2. Put a few small valid inputs, one per file, into fuzz/corpus/<name>/.
#  3. Add korvel_add_fuzzer(NAME <name> SOURCES <name>.cpp LIBS <the unit's library>) to
#     fuzz/CMakeLists.txt.
# Run one longer by hand from build-sanitize/:
#     fuzz-bin/<name> fuzz-corpus/<name> ../fuzz/corpus/<name> -max_total_time=600
# (new inputs it finds go to the first folder; the seeds in the repository stay as they are).
# A crash found becomes a row of the unit's Qt Test table, then its fix.
set(KORVEL_FUZZ_SECONDS 25 CACHE STRING "How long the suite runs each fuzz target, in seconds")
set(KORVEL_FUZZ_BIN_DIR "${CMAKE_BINARY_DIR}/fuzz-bin")

function(korvel_add_fuzzer)
  if(NOT KORVEL_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(F "" "NAME;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS ${KORVEL_FUZZ_SECONDS})
  endif()
  set(seeds "${CMAKE_SOURCE_DIR}/fuzz/corpus/${F_NAME}")
  if(NOT IS_DIRECTORY "${seeds}")
    message(FATAL_ERROR "fuzz target ${F_NAME} has no seed folder fuzz/corpus/${F_NAME}")
  endif()
  set(found "${CMAKE_BINARY_DIR}/fuzz-corpus/${F_NAME}")
  set(crashes "${CMAKE_BINARY_DIR}/fuzz-crashes")
  file(MAKE_DIRECTORY "${found}" "${crashes}")

  add_executable(fuzz_${F_NAME} ${F_SOURCES})
  target_link_libraries(fuzz_${F_NAME} PRIVATE korvel_common_cfg korvel_fuzz_support ${F_LIBS})
  target_compile_options(fuzz_${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${F_NAME} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${F_NAME} PROPERTIES OUTPUT_NAME ${F_NAME} RUNTIME_OUTPUT_DIRECTORY
                                                                        "${KORVEL_FUZZ_BIN_DIR}")

  add_test(NAME fuzz_${F_NAME}
           COMMAND fuzz_${F_NAME} -max_total_time=${F_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -print_final_stats=1 "-artifact_prefix=${crashes}/${F_NAME}-" "${found}" "${seeds}")
  math(EXPR limit "${F_SECONDS} + 120")
  set_tests_properties(fuzz_${F_NAME} PROPERTIES
    LABELS fuzz TIMEOUT ${limit}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=${KORVEL_ASAN_OPTIONS};${KORVEL_SANITIZER_ENV}")
endfunction()
