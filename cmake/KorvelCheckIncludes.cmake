# cmake -DTARGET=<name> -DALLOWED=<file> -DSOURCES=<file> [-DSTAMP=<file>] -P KorvelCheckIncludes.cmake
# Fails when one of the files listed in SOURCES (one path a line) includes a header of a layer
# that TARGET does not link. The layer of an include is the folder just above its header:
# "sites/Main_Page.h", <sites/Main_Page.h> and "../sites/Main_Page.h" all name "sites". The
# compiler already misses the first two (each layer's include root holds only that layer); a
# path through "../" it would follow, and where links cannot be made the roots are shared, so
# this check looks at every form. ALLOWED (written by korvel_check_layers) holds two lines:
# "known <folders of every layer>" and "allowed <folders TARGET may include>". Includes of other
# folders (Qt, system, test fixtures) and of the file's own folder ("Header.h") are not looked at.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${ALLOWED}" lines)
set(known)
set(allowed)
foreach(line IN LISTS lines)
  if(line MATCHES "^known (.*)$")
    string(REPLACE " " ";" known "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^allowed (.*)$")
    string(REPLACE " " ";" allowed "${CMAKE_MATCH_1}")
  endif()
endforeach()

file(STRINGS "${SOURCES}" sources)
set(problems)
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*/")
  foreach(include IN LISTS includes)
    string(REGEX MATCH "[\"<]([^\">]*)[\">]" named "${include}")
    set(path "${CMAKE_MATCH_1}")
    string(REGEX MATCH "([^/]+)/[^/]+$" folder_and_header "${path}")
    set(folder "${CMAKE_MATCH_1}")
    if(folder IN_LIST known AND NOT folder IN_LIST allowed)
      string(APPEND problems "\n  ${source}: ${named}: ${TARGET} does not link the layer of \"${folder}\"")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "An include reaches a layer that is not linked:${problems}\n"
                      "Link that layer (if it lies below) or hand the call in from above.")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
