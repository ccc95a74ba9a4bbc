# Run by CPack on its staging tree before it builds the package: gzips every manual page in
# place with `gzip -9n`, as Debian's own tools do, so that no name or time stamp goes into it.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man[1-9]/*.[1-9]")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9n "${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -9n ${page} failed (status ${status})")
  endif()
endforeach()
