# Read by cpack before it makes each package. The Debian package's
# dependencies come from dpkg-shlibdeps, which needs the file utility; without
# either, CPack would make a package that claims no dependencies at all, so
# it stops here instead.
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(TAVRIN_SHLIBDEPS dpkg-shlibdeps)
    find_program(TAVRIN_FILE file)
    if(NOT TAVRIN_SHLIBDEPS OR NOT TAVRIN_FILE)
        message(FATAL_ERROR "cpack -G DEB finds the package's dependencies with dpkg-shlibdeps and file: install dpkg-dev and file")
    endif()
endif()
