# Run by CPack on its staging tree before it builds the package: Debian keeps games in
# /usr/games, with their manual pages in section 6, so the program moves there from the bin/
# folder that `make install` uses.
set(prefix "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs "${prefix}/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no program staged in ${prefix}/bin")
endif()
file(MAKE_DIRECTORY "${prefix}/games")
foreach(program IN LISTS programs)
  get_filename_component(name "${program}" NAME)
  file(RENAME "${program}" "${prefix}/games/${name}")
endforeach()
file(GLOB left "${prefix}/bin/*")
if(left)
  message(FATAL_ERROR "${prefix}/bin still holds ${left}")
endif()
file(REMOVE_RECURSE "${prefix}/bin")
