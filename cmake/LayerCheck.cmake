# Checks that every source file under SOURCE_DIR includes only what its target may use:
#   cmake -DLAYER_MAP=<map> -DSOURCE_DIR=<src folder> [-DREPORT_ROOT=<folder>] -P LayerCheck.cmake
#
# The map (written at configure time by crownfield_write_layer_map) gives each target its folder under
# SOURCE_DIR, its public DEPS, its PRIVATE_DEPS and, for an executable, the FILES it is built from; every
# other file of a folder belongs to the folder's library. A target may include its own folder, the folders
# of its direct dependencies, and what those expose through their public DEPS, transitively. A private
# dependency of a dependency stays hidden, as a per-library include path would hide it. Dependencies that
# are not in the map (system and third-party libraries) are ignored.
#
# Only quoted includes are checked. Each is resolved against the including file's folder, then against
# SOURCE_DIR; one that resolves to neither is a system or library header and not ours to judge.
# Every violation prints one line naming file and line (paths relative to REPORT_ROOT, by default the
# folder holding SOURCE_DIR); the check fails if there is any.
cmake_minimum_required(VERSION 3.25)

foreach(required LAYER_MAP SOURCE_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "layer check: -D${required}=... is missing")
  endif()
endforeach()
if(NOT EXISTS "${LAYER_MAP}")
  message(FATAL_ERROR "layer check: no layer map at '${LAYER_MAP}' (configure the build first)")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT DEFINED REPORT_ROOT)
  get_filename_component(REPORT_ROOT "${SOURCE_DIR}" DIRECTORY)
endif()
include("${LAYER_MAP}")

# Sets <out> to the given targets plus everything they expose through public DEPS, transitively.
function(layer_exposed out)
  set(queue ${ARGN})
  set(seen)
  while(queue)
    list(POP_FRONT queue target)
    if(target IN_LIST seen OR NOT target IN_LIST LAYER_TARGETS)
      continue()
    endif()
    list(APPEND seen ${target})
    list(APPEND queue ${LAYER_${target}_DEPS})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Sets <out> to the longest mapped folder holding <path> (relative to SOURCE_DIR), or to "".
function(layer_folder_of path out)
  get_filename_component(dir "${path}" DIRECTORY)
  while(NOT dir STREQUAL "")
    if(DEFINED layer_known_${dir})
      set(${out} "${dir}" PARENT_SCOPE)
      return()
    endif()
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Sets <out> to <include> as a path relative to SOURCE_DIR, or to "" when it is not one of our files.
function(layer_resolve include including_dir out)
  foreach(base "${SOURCE_DIR}/${including_dir}" "${SOURCE_DIR}")
    get_filename_component(candidate "${base}/${include}" ABSOLUTE)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      file(RELATIVE_PATH relative "${SOURCE_DIR}" "${candidate}")
      if(NOT relative MATCHES "^\\.\\./")
        set(${out} "${relative}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Who owns which file, and which folders each target may include.
foreach(target IN LISTS LAYER_TARGETS)
  set(folder "${LAYER_${target}_FOLDER}")
  set(layer_known_${folder} TRUE)
  if(LAYER_${target}_FILES)
    foreach(file IN LISTS LAYER_${target}_FILES)
      set(layer_owner_of_${folder}/${file} ${target})
    endforeach()
  else()
    set(layer_library_of_${folder} ${target})
  endif()
  layer_exposed(reachable ${target} ${LAYER_${target}_PRIVATE_DEPS})
  set(layer_allowed_${target})
  foreach(dependency IN LISTS reachable)
    list(APPEND layer_allowed_${target} "${LAYER_${dependency}_FOLDER}")
  endforeach()
endforeach()

set(violations)
set(checked_includes 0)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
foreach(source IN LISTS sources)
  file(RELATIVE_PATH shown "${REPORT_ROOT}" "${SOURCE_DIR}/${source}")
  layer_folder_of("${source}" folder)
  set(owner "${layer_owner_of_${source}}")
  if(owner STREQUAL "" AND NOT folder STREQUAL "")
    set(owner "${layer_library_of_${folder}}")
  endif()
  if(owner STREQUAL "")
    list(APPEND violations "${shown}: belongs to no library (is its folder missing from the folder list?)")
    continue()
  endif()
  get_filename_component(source_dir "${source}" DIRECTORY)

  # One list element per line. Semicolons, brackets and backslashes would split or join list elements,
  # and none of them matters to an include line.
  file(READ "${SOURCE_DIR}/${source}" text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(include "${CMAKE_MATCH_1}")
    layer_resolve("${include}" "${source_dir}" included)
    if(included STREQUAL "")
      continue()
    endif()
    math(EXPR checked_includes "${checked_includes} + 1")
    layer_folder_of("${included}" included_folder)
    if(included_folder STREQUAL "" OR included_folder IN_LIST layer_allowed_${owner})
      continue()
    endif()
    set(included_target "${layer_library_of_${included_folder}}")
    if(included_target STREQUAL "")
      set(included_target "${included_folder}")
    endif()
    list(APPEND violations
      "${shown}:${number}: ${folder} may not include ${included} (${owner} does not depend on ${included_target})")
  endforeach()
endforeach()

list(LENGTH sources file_count)
if(violations)
  foreach(violation IN LISTS violations)
    message(NOTICE "${violation}")
  endforeach()
  list(LENGTH violations violation_count)
  message(FATAL_ERROR "layer check: ${violation_count} violation(s) in ${file_count} files; "
                      "state the dependency in the folder's CMakeLists.txt or move the code to a layer that may use it")
endif()
message(STATUS "layer check: ${file_count} files, ${checked_includes} includes of our own, all within their layers")
