# Renders the manual page PAGE with every troff warning on; fails on any output at all.
execute_process(
  COMMAND groff -man -ww -z ${PAGE}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${PAGE} (status ${status}):\n${output}")
endif()

# man -l is how a reader opens a page not yet installed; it must render it without complaint.
execute_process(
  COMMAND man --warnings=w -l ${PAGE}
  RESULT_VARIABLE status
  OUTPUT_QUIET
  ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "man -l ${PAGE} (status ${status}):\n${output}")
endif()
