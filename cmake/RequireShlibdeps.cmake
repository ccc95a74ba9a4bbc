# Run by CPack before it builds the package: without dpkg-shlibdeps CPack would quietly build
# a package that declares no dependencies at all, so stop instead.
find_program(dpkg_shlibdeps dpkg-shlibdeps)
if(NOT dpkg_shlibdeps)
  message(FATAL_ERROR "dpkg-shlibdeps is missing (Debian package dpkg-dev): without it the "
                      "package would declare none of its runtime dependencies")
endif()
