# cmake -DBUILD=<build folder> -P upward_includes.cmake
# Builds the probes of CMakeLists.txt, each a target linking korvel_core that includes a header
# of the sites family (or, for "linked", of layers it links), and fails when a probe is judged
# otherwise than expected: the compiler itself misses the header of a layer that is not linked,
# and the include check of the build refuses the path through parent folders that it would find.
cmake_minimum_required(VERSION 3.25)

# probe | expected | what the refusal must say
set(cases
  "linked|pass|"
  "quoted|fail|sites/Main_Page\\.h'?:? (No such file or directory|file not found)"
  "angled|fail|sites/Main_Page\\.h'?:? (No such file or directory|file not found)"
  "parent|fail|does not link the layer of \"sites\"")

set(failures)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 probe)
  list(GET fields 1 expected)
  list(GET fields 2 cause)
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
