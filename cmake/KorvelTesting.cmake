# korvel_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [DISPLAY] [WEB_ENGINE] [THREADS] [TIMEOUT <s>])
# One Qt Test executable per unit. Plain tests run offscreen; DISPLAY tests need the
# X display and D-Bus session that scripts/run-tests.sh provides. WEB_ENGINE marks a test
# that runs the web engine (see the sanitized build below); THREADS one that runs work on more
# than one thread (label "threads", the ThreadSanitizer build's tests).
set(KORVEL_TEST_BIN_DIR "${CMAKE_BINARY_DIR}/tests-bin")

function(korvel_add_test)
  cmake_parse_arguments(T "DISPLAY;WEB_ENGINE;THREADS" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  # The time-out guards against a test that hangs; it measures nothing. Every wait of a test
  # ends when what it waits for has happened (tests/support/Patience.h), so a generous time-out
  # costs nothing, while a busy shared machine may make a test several times slower.
  if(NOT T_TIMEOUT OR T_TIMEOUT LESS 300)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE korvel_common_cfg Qt6::Test korvel_test_support ${T_LIBS})
  # Every wait of a test is patient (tests/support/Patience.h), its own code included.
  target_compile_options(${T_NAME} PRIVATE "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/support/Patience.h")
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KORVEL_TEST_BIN_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "KORVEL_SHIPPED_PROGRAM_FOLDER=${KORVEL_PROGRAM_DIR}" "LC_ALL=fa_IR.UTF-8")
  set(labels)
  if(T_THREADS)
    list(APPEND labels threads)
  endif()
  if(T_DISPLAY)
    list(APPEND labels display)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
  else()
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(KORVEL_SANITIZE_THREAD)
    # Our code runs many times slower under ThreadSanitizer.
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 5")
    list(APPEND env ${KORVEL_SANITIZER_ENV})
  endif()
  if(KORVEL_SANITIZE)
    # Our code runs some times slower under the sanitizers.
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
    set(asan_options "${KORVEL_ASAN_OPTIONS}")
    if(T_WEB_ENGINE)
      # The web engine's own library deletes its WebContentsAdapter with another size than it
      # was made with (not our code): only that report is silenced, only for its tests.
      string(APPEND asan_options ":new_delete_type_mismatch=0")
      # The system's GL driver, which Qt's GLX check loads and unloads again, leaks memory
      # that can no longer be traced to it when the leaks are counted: these tests draw the
      # web view in software instead.
      list(APPEND env "QT_XCB_GL_INTEGRATION=none" "QT_QUICK_BACKEND=software")
    endif()
    list(APPEND env "ASAN_OPTIONS=${asan_options}" ${KORVEL_SANITIZER_ENV})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
  if(labels)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${labels}")
  endif()
endfunction()

# korvel_add_tests_in_folder(LIBS <targets...>)
# Makes one test of every tst_*.cpp of the calling folder. A source holding the line
# "// korvel-test: display" needs the X display; "// korvel-test: web-engine" runs the web
# engine; "// korvel-test: threads" runs work on more than one thread (the ThreadSanitizer
# build runs these); "// korvel-test: timeout N" sets its time-out.
function(korvel_add_tests_in_folder)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  foreach(source IN LISTS tests)
    get_filename_component(name "${source}" NAME_WE)
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    file(STRINGS "${source}" display_marker REGEX "korvel-test: display")
    file(STRINGS "${source}" web_engine_marker REGEX "korvel-test: web-engine")
    file(STRINGS "${source}" timeout_marker REGEX "korvel-test: timeout [0-9]+")
    file(STRINGS "${source}" threads_marker REGEX "korvel-test: threads")
    set(extra)
    if(display_marker)
      list(APPEND extra DISPLAY)
    endif()
    if(web_engine_marker)
      list(APPEND extra WEB_ENGINE)
    endif()
    if(timeout_marker)
      string(REGEX MATCH "[0-9]+" seconds "${timeout_marker}")
      list(APPEND extra TIMEOUT ${seconds})
    endif()
    if(threads_marker)
      list(APPEND extra THREADS)
    endif()
    korvel_add_test(NAME ${folder}_${name} SOURCES "${source}" LIBS ${F_LIBS} ${extra})
  endforeach()
endfunction()
