# cmake -DBUILD=<build folder> -P upward_includes.cmake
# Builds the probes of CMakeLists.txt, each a target linking korvel_core that includes a header
# of the sites family (or, for "linked", of layers it links), and fails when a probe is judged
# otherwise than expected: the compiler itself misses the header of a layer that is not linked,
# and the include check of the build refuses the path through parent folders that it would find.
cmake_minimum_required(VERSION 3.25)

# Each probe, whether it builds, and what a refusal must say.
set(probes linked quoted angled parent)
set(expected_linked pass)
set(expected_quoted fail)
set(cause_quoted "sites/Main_Page\\.h'?:? (No such file or directory|file not found)")
set(expected_angled fail)
set(cause_angled "${cause_quoted}")
set(expected_parent fail)
set(cause_parent "does not link the layer of \"sites\"")

set(failures)
foreach(probe IN LISTS probes)
  set(expected "${expected_${probe}}")
  set(cause "${cause_${probe}}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" --target layers_probe_${probe}
                  RESULT_VARIABLE status OUTPUT_VARIABLE told ERROR_VARIABLE told)
  if(status EQUAL 0)
    set(judged pass)
  else()
    set(judged fail)
  endif()
  if(NOT judged STREQUAL expected)
    list(APPEND failures "${probe}: expected ${expected}, judged ${judged}:\n${told}")
  elseif(judged STREQUAL fail AND NOT told MATCHES "${cause}")
    list(APPEND failures "${probe}: refused, but not because \"${cause}\":\n${told}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "${report}")
endif()
