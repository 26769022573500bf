# Runs the layer check on a tree and expects it to fail with exactly the violations listed in a file:
#   cmake -DCHECK=<LayerCheck.cmake> -DTREE=<folder with layers.cmake, src/ and expected.txt> -P ExpectViolations.cmake
# A check that passes, finds fewer or more violations, or words one differently fails this test.
execute_process(
  COMMAND ${CMAKE_COMMAND} -DLAYER_MAP=${TREE}/layers.cmake -DSOURCE_DIR=${TREE}/src -P ${CHECK}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "\nstdout: ${out}\nstderr: ${err}")
if(code EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree that breaks its layers${report}")
endif()
# The violations are the lines before CMake's own error report.
string(FIND "${err}" "CMake Error" end)
if(end EQUAL -1)
  message(FATAL_ERROR "the layer check failed without its closing error${report}")
endif()
string(SUBSTRING "${err}" 0 ${end} found)
file(READ ${TREE}/expected.txt expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "expected these violations:\n${expected}\nthe layer check reported:\n${found}${report}")
endif()
