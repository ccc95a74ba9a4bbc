# Run by CPack on its staging tree before it builds the package, after CPack has stripped the
# program: removes the compiler's .comment and .note sections as well, as Debian's dh_strip does,
# since nothing reads them at run time.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/games/*")
foreach(program IN LISTS programs)
  execute_process(
    COMMAND "${CPACK_CELLARITHMICS_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CPACK_CELLARITHMICS_STRIP} could not strip ${program} (status ${status})")
  endif()
endforeach()
