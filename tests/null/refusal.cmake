# Runs PROGRAM with the one argument ARGUMENT and fails unless it ends with
# exit code 2, nothing on standard output and exactly USAGE and a line end
# on standard error: a crash or any other exit is no refusal.
execute_process(COMMAND ${PROGRAM} ${ARGUMENT} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL "2" OR NOT out STREQUAL "" OR NOT err STREQUAL "${USAGE}\n")
    message(FATAL_ERROR "exit code '${code}', standard output '${out}', standard error '${err}'")
endif()
