# Run by CPack on its staging tree before it builds the package: the files Debian wants in
# /usr/share/doc/<package>, the copyright file and the changelog, gzipped with `gzip -9n` so
# that no name or time stamp goes into it.
set(docs "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${docs}")
file(COPY_FILE "${CPACK_CELLARITHMICS_COPYRIGHT}" "${docs}/copyright")
file(COPY_FILE "${CPACK_CELLARITHMICS_CHANGELOG}" "${docs}/changelog")
execute_process(COMMAND gzip -9nf "${docs}/changelog" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip -9n ${docs}/changelog failed (status ${status})")
endif()
file(CHMOD "${docs}/copyright" "${docs}/changelog.gz"
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(CHMOD "${docs}" "${docs}/.."
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
