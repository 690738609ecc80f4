# Install rules and the Debian package. The package carries the one program
# and the documents Debian expects beside it; nothing of the tests or the
# benchmarks is ever installed.

include(GNUInstallDirs)

# Debian's packagers name themselves in DEBFULLNAME and DEBEMAIL, which win
# over the setting here; the placeholder is the last resort.
set(BLOCKHOP_MAINTAINER "" CACHE STRING "Maintainer of the Debian package, as \"Name <email>\"")
if(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(BLOCKHOP_PACKAGE_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
elseif(NOT BLOCKHOP_MAINTAINER STREQUAL "")
    set(BLOCKHOP_PACKAGE_MAINTAINER "${BLOCKHOP_MAINTAINER}")
else()
    set(BLOCKHOP_PACKAGE_MAINTAINER "blockhop developers <blockhop@localhost>")
endif()

install(TARGETS blockhop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripping install (as CPack's) also drops the .comment and .note
# sections, as Debian's dh_strip does: they are of no use to a user.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(
            COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/blockhop\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")

# Configures TEMPLATE into NAME in the build folder, and gzips that into
# NAME.gz, as Debian wants its documents; gzip -n keeps the name and time out
# of the header.
function(configure_gzipped template name)
    configure_file(${template} ${name} @ONLY)
    execute_process(
        COMMAND gzip -9n
        INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/${name}
        OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/Desktop.cmake)

# Debian's machine-readable copyright file, made from LICENSE: the licence's
# paragraphs indented by a space, an empty line as a lone full stop.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
set(BLOCKHOP_LICENSE_TEXT "")
foreach(line IN LISTS license_lines)
    if(line MATCHES "^Copyright (.*)$")
        set(BLOCKHOP_COPYRIGHT "${CMAKE_MATCH_1}")
        set(BLOCKHOP_LICENSE_TEXT "")
    elseif(line STREQUAL "")
        string(APPEND BLOCKHOP_LICENSE_TEXT " .\n")
    else()
        string(APPEND BLOCKHOP_LICENSE_TEXT " ${line}\n")
    endif()
endforeach()
string(REGEX REPLACE "^ \\.\n|\n$" "" BLOCKHOP_LICENSE_TEXT "${BLOCKHOP_LICENSE_TEXT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in copyright @ONLY)

# Debian wants a gzipped changelog in the doc dir, named changelog.gz because
# the packaging lives in the game's own tree (a native package). The date
# honours SOURCE_DATE_EPOCH.
string(TIMESTAMP BLOCKHOP_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_gzipped(${CMAKE_CURRENT_LIST_DIR}/changelog.in changelog)
install(FILES README.md ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    ${CMAKE_CURRENT_BINARY_DIR}/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blockhop)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small 2-D platform game")
set(CPACK_PACKAGE_DESCRIPTION
"A block drops into a sky-blue window with four green platforms. The arrow
keys move it left and right and make it jump from platform to platform; it
is orange in the air and yellow while it stands. Escape or closing the window
ends the game, and so does a fall below the window.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BLOCKHOP_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends comes from the libraries the binary really links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
