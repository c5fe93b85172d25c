# Runs the command given after "--" and checks both its exit code and what it printed. CTest's
# PASS_REGULAR_EXPRESSION alone ignores the exit code, and WILL_FAIL alone passes a crash.
#   cmake -DEXIT_CODE=N -DOUTPUT=REGEX [-DFRESH_DIR=DIR] -P expect_run.cmake -- PROGRAM ARGS...
# OUTPUT is matched against stdout and stderr together; FRESH_DIR is emptied first. Arguments
# cannot hold a ";", which CMake would split into two.
set(command "")
set(after_dashes FALSE)
foreach(i RANGE 1 ${CMAKE_ARGC})
  if(i EQUAL CMAKE_ARGC)
    break()
  endif()
  if(after_dashes)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(after_dashes TRUE)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "expect_run: no command after --")
endif()
if(DEFINED FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(printed "${out}${err}")
# A signal shows as text ("Segmentation fault", "Child aborted"), never as the number wanted.
if(NOT "${rc}" STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "exit code ${rc}, expected ${EXIT_CODE}; it printed:\n${printed}")
endif()
if(NOT printed MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match \"${OUTPUT}\"; it printed:\n${printed}")
endif()
