# Install rules: the one list of what a user gets, in a prefix of their own or
# in the Debian package that debian/ builds from them. debhelper adds Debian's
# copyright and changelog, compresses the documents and strips the game;
# nothing of the tests or the benchmarks is ever installed.

include(GNUInstallDirs)

install(TARGETS blockhop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${CMAKE_CURRENT_LIST_DIR}/Desktop.cmake)
