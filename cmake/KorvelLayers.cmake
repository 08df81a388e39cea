# The layers of the code (see "How the code is laid out" in README.md). Every folder of
# platform/ and every family of app/ is one static library, made by korvel_add_layer() from the
# .cpp and .h files of its folder. A layer may include headers ("<folder>/<Header>.h") only from
# its own folder and from the layers it links, directly or through another layer, and links
# only downward. The build enforces both:
#  - configuring fails when layers link each other in a circle;
#  - the compiler finds only the headers of the layers a target links (each layer's include
#    root holds that layer alone), so "<folder>/<Header>.h" of any other layer is not found;
#  - building a layer (or another target given to korvel_check_layer_includes) fails when one of
#    its files names a layer it does not link in any form the compiler could still follow
#    ("folder/Header.h", <folder/Header.h>, "../folder/Header.h").
# korvel_check_layers() settles what each target may include; the top CMakeLists.txt calls it
# once every target is declared.

set(KORVEL_LAYER_DIR "${CMAKE_BINARY_DIR}/layers")

# korvel_add_layer(<target> [LINKS <targets...>] [PRIVATE_LINKS <targets...>])
# The static library of the calling folder. Its headers are included as "<folder>/<Header>.h"
# everywhere but in its own folder. Its include root is a folder of the build tree that holds
# one link only, named after the layer and leading to its sources: so a target finds the
# headers of the layers it links, and the compiler does not find those of any other layer.
function(korvel_add_layer target)
  cmake_parse_arguments(L "" "" "LINKS;PRIVATE_LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  _korvel_layer_root("${folder}" root)
  get_property(layers GLOBAL PROPERTY KORVEL_LAYERS)
  foreach(other IN LISTS layers)
    get_target_property(other_folder ${other} KORVEL_LAYER_FOLDER)
    if(other_folder STREQUAL folder)
      message(FATAL_ERROR "${target} and ${other} both take the folder name \"${folder}\": "
                          "includes of \"${folder}/...\" could not tell them apart")
    endif()
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${root}")
  target_link_libraries(${target} PUBLIC korvel_common_cfg ${L_LINKS} PRIVATE ${L_PRIVATE_LINKS})
  set_target_properties(${target} PROPERTIES KORVEL_LAYER_FOLDER "${folder}")
  set_property(GLOBAL APPEND PROPERTY KORVEL_LAYERS ${target})
  korvel_check_layer_includes(${target})
endfunction()

# The include root of the layer in the calling folder, named <folder>, into <out>.
function(_korvel_layer_root folder out)
  set(root "${KORVEL_LAYER_DIR}/roots/${folder}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" RESULT failure SYMBOLIC)
  if(failure)
    # Where links cannot be made (Windows without the right to make them) the folder's parent
    # serves; the include check of the build then stands alone between the layers.
    message(STATUS "No link for the include root of ${folder} (${failure}); using its parent folder")
    get_filename_component(root "${CMAKE_CURRENT_SOURCE_DIR}" DIRECTORY)
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# korvel_check_layer_includes(<target>)
# Makes building <target>, declared in the calling folder, check the includes of its sources.
function(korvel_check_layer_includes target)
  get_target_property(sources ${target} SOURCES)
  set(checked)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(cpp|h)$")
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      list(APPEND checked "${source}")
    endif()
  endforeach()
  set(allowed "${KORVEL_LAYER_DIR}/${target}.allowed")
  set(listed "${KORVEL_LAYER_DIR}/${target}.sources")
  list(JOIN checked "\n" listed_lines)
  file(CONFIGURE OUTPUT "${listed}" CONTENT "${listed_lines}\n" @ONLY)
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.includes-checked")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -DTARGET=${target} "-DALLOWED=${allowed}" "-DSOURCES=${listed}"
            "-DSTAMP=${stamp}" -P "${CMAKE_SOURCE_DIR}/cmake/KorvelCheckIncludes.cmake"
    DEPENDS ${checked} "${allowed}" "${listed}" "${CMAKE_SOURCE_DIR}/cmake/KorvelCheckIncludes.cmake"
    COMMENT "Checking that ${target} includes only the layers it links"
    VERBATIM)
  # A target of its own, which waits for nothing: the check comes before any compiling.
  add_custom_target(${target}_includes DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_includes)
  set_property(GLOBAL APPEND PROPERTY KORVEL_CHECKED_TARGETS ${target})
endfunction()

# The layers <target> links, directly or through other layers, into <out>.
function(_korvel_linked_layers target out)
  get_property(layers GLOBAL PROPERTY KORVEL_LAYERS)
  set(found)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(links ${current} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link IN_LIST layers AND NOT link IN_LIST found)
        list(APPEND found ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Refuses circles of links between layers, and writes for every checked target the folders of
# all layers and those it may include.
function(korvel_check_layers)
  get_property(layers GLOBAL PROPERTY KORVEL_LAYERS)
  set(known)
  foreach(layer IN LISTS layers)
    get_target_property(folder ${layer} KORVEL_LAYER_FOLDER)
    list(APPEND known ${folder})
    _korvel_linked_layers(${layer} below)
    if(layer IN_LIST below)
      list(JOIN below ", " below_text)
      message(FATAL_ERROR "${layer} links itself again through the layers it links (${below_text}): "
                          "layers link only downward")
    endif()
  endforeach()
  get_property(checked GLOBAL PROPERTY KORVEL_CHECKED_TARGETS)
  foreach(target IN LISTS checked)
    _korvel_linked_layers(${target} below)
    set(allowed)
    if(target IN_LIST layers)
      get_target_property(own ${target} KORVEL_LAYER_FOLDER)
      list(APPEND allowed ${own})
    endif()
    foreach(layer IN LISTS below)
      get_target_property(folder ${layer} KORVEL_LAYER_FOLDER)
      list(APPEND allowed ${folder})
    endforeach()
    list(JOIN known " " known_line)
    list(JOIN allowed " " allowed_line)
    file(CONFIGURE OUTPUT "${KORVEL_LAYER_DIR}/${target}.allowed"
         CONTENT "known ${known_line}\nallowed ${allowed_line}\n" @ONLY)
  endforeach()
endfunction()
