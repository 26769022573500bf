# Writes the game's version into a C++ file, rewriting it only when the version changed:
#   cmake -DSOURCE_DIR=<repository> -DOUTPUT=<file.cpp> -P GameVersion.cmake
# The version is the repository's commit (git describe), with "-dirty" while files differ from it; a
# session record carries it, so a replay can tell when the game has changed since the recording.
execute_process(
  COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE version
  ERROR_QUIET
  RESULT_VARIABLE result
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR version STREQUAL "")
  set(version "unknown")
endif()
set(text "// Written by cmake/GameVersion.cmake at build time.\nnamespace crownfield {\nextern const char kBuiltGameVersion[];\nconst char kBuiltGameVersion[] = \"${version}\";\n}  // namespace crownfield\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
