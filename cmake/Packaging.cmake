# Install rules and the Debian package. The package carries the one program
# and the documents Debian expects beside it; nothing of the tests or the
# benchmarks is ever installed.

include(GNUInstallDirs)

set(BLOCKHOP_MAINTAINER "blockhop developers <blockhop@localhost>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <email>\"")

install(TARGETS blockhop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian wants a gzipped changelog in the doc dir, named changelog.gz because
# the packaging lives in the game's own tree (a native package). gzip -n keeps
# the timestamp out of the header; the date honours SOURCE_DATE_EPOCH.
string(TIMESTAMP BLOCKHOP_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in changelog @ONLY)
execute_process(
    COMMAND gzip -9n
    INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog
    OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    COMMAND_ERROR_IS_FATAL ANY)
install(FILES README.md ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blockhop)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small 2-D platform game")
set(CPACK_PACKAGE_DESCRIPTION
"A block drops into a sky-blue window with four green platforms. The arrow
keys move it left and right and make it jump from platform to platform; it
is orange in the air and yellow while it stands. Escape or closing the window
ends the game, and so does a fall below the window.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BLOCKHOP_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends comes from the libraries the binary really links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
