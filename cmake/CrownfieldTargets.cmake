include(${CMAKE_CURRENT_LIST_DIR}/CrownfieldFolders.cmake)

# crownfield_add_folders(FOLDERS <folders...> [LABEL_TESTS])
# Adds each folder below the current source folder that has a CMakeLists.txt, in the given order. With
# LABEL_TESTS every test of a folder carries the folder's path as its ctest label (ctest -L engine/core).
function(crownfield_add_folders)
  cmake_parse_arguments(ARG "LABEL_TESTS" "" "FOLDERS" ${ARGN})
  foreach(folder IN LISTS ARG_FOLDERS)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      if(ARG_LABEL_TESTS)
        set(CMAKE_DIRECTORY_LABELS ${folder})
      endif()
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()

# Remembers what a target under src/ may include, for the layer check (crownfield_write_layer_map).
function(crownfield_record_layer name)
  cmake_parse_arguments(ARG "" "" "FILES;DEPS;PRIVATE_DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY CROWNFIELD_LAYER_TARGETS ${name})
  set_property(GLOBAL PROPERTY CROWNFIELD_LAYER_${name}_FOLDER "${folder}")
  set_property(GLOBAL PROPERTY CROWNFIELD_LAYER_${name}_FILES "${ARG_FILES}")
  set_property(GLOBAL PROPERTY CROWNFIELD_LAYER_${name}_DEPS "${ARG_DEPS}")
  set_property(GLOBAL PROPERTY CROWNFIELD_LAYER_${name}_PRIVATE_DEPS "${ARG_PRIVATE_DEPS}")
endfunction()

# crownfield_library(<name> SOURCES <files...> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# One library per source folder; DEPS and PRIVATE_DEPS are its only allowed dependencies. Its users get
# its DEPS too, so a room reaches everything below the rooms it names (src/README.md); PRIVATE_DEPS are
# for what only its .cpp files use, such as a third-party library no header of the folder names. The
# layer check holds the folder's #include lines to the same lists.
function(crownfield_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  crownfield_record_layer(${name} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
endfunction()

# crownfield_executable(<name> SOURCES <files...> DEPS <targets...>)
# A program under src/; the layer check holds its own files to its DEPS.
function(crownfield_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  crownfield_record_layer(${name} FILES ${ARG_SOURCES} PRIVATE_DEPS ${ARG_DEPS})
endfunction()

# Writes what every recorded target may include to <path>, as the map cmake/LayerCheck.cmake reads.
function(crownfield_write_layer_map path)
  get_property(targets GLOBAL PROPERTY CROWNFIELD_LAYER_TARGETS)
  set(text "# Written at configure time from the targets under src/ (cmake/CrownfieldTargets.cmake).\n")
  string(APPEND text "set(LAYER_TARGETS \"${targets}\")\n")
  foreach(target IN LISTS targets)
    foreach(field FOLDER FILES DEPS PRIVATE_DEPS)
      get_property(value GLOBAL PROPERTY CROWNFIELD_LAYER_${target}_${field})
      string(APPEND text "set(LAYER_${target}_${field} \"${value}\")\n")
    endforeach()
  endforeach()
  file(WRITE ${path} "${text}")
endfunction()

# crownfield_test(<name> SOURCES <files...> DEPS <targets...> [ENVIRONMENT <variables...>])
# One GoogleTest binary. Its ctest names are "<name without test_>.<suite>.<test>", exactly the gtest
# names: parameterised cases are named by their suite's name generator, never by a dump of their value.
# ThreadSanitizer slows the game down five to fifteen times: its tests get longer to finish.
set(CROWNFIELD_TEST_TIMEOUT 120)
if(CROWNFIELD_TSAN)
  set(CROWNFIELD_TEST_TIMEOUT 900)
endif()
function(crownfield_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  string(REGEX REPLACE "^test_" "" prefix ${name})
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${name} TEST_PREFIX "${prefix}." NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${CROWNFIELD_TEST_TIMEOUT} ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} TEST_PREFIX "${prefix}." NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${CROWNFIELD_TEST_TIMEOUT})
  endif()
endfunction()
