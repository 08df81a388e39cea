# cmake -DCHECK=<KorvelCheckIncludes.cmake> -DWORK=<folder> -P check_includes.cmake
# Runs the include check over one small source per case, as korvel_signin would be checked
# (it links core and db, not sites), and fails when a case is judged otherwise than expected.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/signin.allowed" "known core signin sites db ui\nallowed signin core db\n")

# name | expected (pass/fail) | the source's include lines (a comma between lines)
set(cases
  "own, linked and outside headers|pass|#include \"Login.h\",#include \"signin/Pass.h\",#include \"core/Buttons.h\",#include \"db/Connection.h\",#include <QWidget>,#include \"qt6keychain/keychain.h\""
  "a family above|fail|#include \"core/Buttons.h\",#include \"sites/Main_Page.h\""
  "a platform layer not linked|fail|#include \"ui/MessageBoxes.h\""
  "spaced directive|fail|  #  include \"sites/Main_Page.h\""
  "in a comment or text|pass|// see \"sites/Main_Page.h\",const char *name = \"sites/Main_Page.h\""
  "angle brackets|fail|#include <sites/Main_Page.h>"
  "through the parent folder|fail|#include \"../sites/Main_Page.h\""
  "through folders further up|fail|#include \"../../app/sites/Main_Page.h\""
  "linked layers in other forms|pass|#include <core/Buttons.h>,#include \"../../platform/db/Connection.h\",#include <libxml/tree.h>")

set(failures)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 expected)
  list(GET fields 2 lines)
  string(REPLACE "," "\n" text "${lines}")
  string(MAKE_C_IDENTIFIER "${name}" file_name)
  set(source "${WORK}/${file_name}.cpp")
  file(WRITE "${source}" "${text}\n")
  file(WRITE "${WORK}/${file_name}.sources" "${source}\n")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DTARGET=korvel_signin "-DALLOWED=${WORK}/signin.allowed"
            "-DSOURCES=${WORK}/${file_name}.sources" -P "${CHECK}"
    RESULT_VARIABLE status ERROR_VARIABLE told)
  if(status EQUAL 0)
    set(judged pass)
  else()
    set(judged fail)
    # A refusal names the file and the include that reached too far.
    if(NOT told MATCHES "${file_name}\\.cpp" OR NOT told MATCHES "korvel_signin does not link")
      list(APPEND failures "${name}: the refusal does not name the file and the layer: ${told}")
    endif()
  endif()
  if(NOT judged STREQUAL expected)
    list(APPEND failures "${name}: expected ${expected}, judged ${judged}: ${told}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "${report}")
endif()
