# The layers of the sources, from top to bottom, and what each may include:
#
#   app/              composition root and main window     anything
#   <subsystem>/gui/  windows, views, their controllers    core/, core/gui/, <subsystem>/, <subsystem>/gui/
#   cli/              the command-line tool                core/, <subsystem>/, cli/
#   <subsystem>/      every rule without a widget          core/, <subsystem>/
#   core/gui/         the foundation's widgets             core/, core/gui/
#   core/             the foundation                       core/
#
# (<subsystem> is any other folder of the source tree.) Every quoted include
# that names a file of a layer its file may not use is reported, and the check
# fails when there is one. Includes of files beside the including one (no
# folder of the source tree in front) are not layer crossings.
#
#   cmake -DSOURCE_DIR=<source tree> [-DEXPECTED=<file>] -P checklayers.cmake
#
# With EXPECTED the reported lines must be exactly those of the file, in any
# order: the check's own test, on a tree with known crossings.

cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a folder: ${SOURCE_DIR}")
endif()

file(GLOB top_entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(folders)
foreach(entry IN LISTS top_entries)
  if(IS_DIRECTORY "${SOURCE_DIR}/${entry}")
    list(APPEND folders "${entry}")
  endif()
endforeach()

# The layer of a path inside the source tree; empty when it names no folder of it.
function(layer_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  list(GET parts 0 top)
  set(layer "")
  if(count GREATER 1 AND top IN_LIST folders)
    list(GET parts 1 second)
    set(gui FALSE)
    if(count GREATER 2 AND second STREQUAL "gui")
      set(gui TRUE)
    endif()
    if(top STREQUAL "app")
      set(layer app)
    elseif(top STREQUAL "cli")
      set(layer cli)
    elseif(top STREQUAL "core")
      if(gui)
        set(layer coregui)
      else()
        set(layer core)
      endif()
    elseif(gui)
      set(layer gui)
    else()
      set(layer rules)
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

set(may_app app cli gui rules coregui core)
set(may_gui gui rules coregui core)
set(may_cli cli rules core)
set(may_rules rules core)
set(may_coregui coregui core)
set(may_core core)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
set(crossings)
foreach(source IN LISTS sources)
  layer_of("${source}" from)
  if(from STREQUAL "")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    layer_of("${included}" to)
    if(to STREQUAL "" OR to IN_LIST may_${from})
      continue()
    endif()
    list(APPEND crossings "${source} (${from}) includes ${included} (${to})")
  endforeach()
endforeach()

if(DEFINED EXPECTED)
  file(STRINGS "${EXPECTED}" expected REGEX ".")
  list(SORT expected)
  set(found ${crossings})
  list(SORT found)
  if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n  " found_text "${found}")
    string(REPLACE ";" "\n  " expected_text "${expected}")
    message(FATAL_ERROR "The layer check reported\n  ${found_text}\nbut should have reported\n  ${expected_text}")
  endif()
  list(LENGTH found count)
  message(STATUS "The layer check reported the ${count} expected crossings")
  return()
endif()

if(crossings)
  string(REPLACE ";" "\n  " text "${crossings}")
  message(FATAL_ERROR "Includes of a higher layer:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, no include of a higher layer")
