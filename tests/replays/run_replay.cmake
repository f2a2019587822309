# Runs one replay and compares its trace with the expected one (see CMakeLists.txt here).
# Inputs: SIM (the simulator), REPLAYS (this folder), OUT (where the trace goes), NAME.
file(READ ${REPLAYS}/${NAME}.args args)
string(STRIP "${args}" args)
separate_arguments(args UNIX_COMMAND "${args}")
set(actual ${OUT}/${NAME}.trace)
execute_process(
  COMMAND ${SIM} --input ${NAME}.input ${args} --trace ${actual}
  WORKING_DIRECTORY ${REPLAYS}
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "starvolley-sim exited with ${status}: ${errors}")
endif()

if(EXISTS ${REPLAYS}/${NAME}.trace)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${REPLAYS}/${NAME}.trace ${actual}
                  RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff -u ${REPLAYS}/${NAME}.trace ${actual} OUTPUT_VARIABLE diff)
    string(SUBSTRING "${diff}" 0 6000 diff)
    message(FATAL_ERROR "the trace of ${NAME} differs from the expected one "
                        "(actual: ${actual}); the first differences:\n${diff}")
  endif()
elseif(EXISTS ${REPLAYS}/${NAME}.sha256)
  file(READ ${REPLAYS}/${NAME}.sha256 expected)
  string(REGEX MATCH "^[0-9a-f]+" expected "${expected}")
  file(SHA256 ${actual} hash)
  if(NOT hash STREQUAL expected)
    message(FATAL_ERROR "the trace of ${NAME} differs from the expected one: sha256 ${hash}, "
                        "expected ${expected}. The whole trace is ${actual}: diff it against "
                        "the trace of a build known to be right (./regenerate writes one).")
  endif()
else()
  message(FATAL_ERROR "no expected trace for ${NAME}: ${NAME}.trace or ${NAME}.sha256")
endif()
