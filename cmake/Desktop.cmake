# What a desktop needs to offer and explain the game: its menu entry, its
# icon in the hicolor theme, its manual page and its listing in software
# centres, in the player's language. All of it is installed with the game,
# and so lands in the Debian package too.

set(BLOCKHOP_ICON_SIZES 16 32 48 64 128 256)

# The icons are drawn by the game's own icon code, the one the window carries,
# through the icon tool (tools/icon). It draws in memory and needs no X
# server, so it is kept from any.
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(draw_icon ${CMAKE_COMMAND} -E env --unset=DISPLAY $<TARGET_FILE:blockhop_draw_icon>)
set(icon_files)
foreach(size IN LISTS BLOCKHOP_ICON_SIZES)
    set(png ${icon_dir}/blockhop-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${draw_icon} ${size} ${png}
        DEPENDS blockhop_draw_icon
        COMMENT "Drawing the ${size}-pixel icon"
        VERBATIM)
    install(FILES ${png} RENAME blockhop.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND icon_files ${png})
endforeach()
set(svg ${icon_dir}/blockhop.svg)
add_custom_command(OUTPUT ${svg}
    COMMAND ${draw_icon} svg ${svg}
    DEPENDS blockhop_draw_icon
    COMMENT "Drawing the scalable icon"
    VERBATIM)
install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(blockhop_icons ALL DEPENDS ${icon_files} ${svg})
file(MAKE_DIRECTORY ${icon_dir})

# The menu entry and the software centres' listing speak the player's
# language: po/ holds one translation a language, those named in po/LINGUAS,
# and gettext's msgfmt merges them all into each English template.
# AppStream's own rules for gettext (of the appstream package) say which of
# the listing's texts are translated; the older ones gettext carries leave
# its keywords out.
find_package(Gettext 0.19.8 REQUIRED)
find_file(BLOCKHOP_METAINFO_ITS_RULES metainfo.its
    PATHS ${CMAKE_SYSTEM_PREFIX_PATH} PATH_SUFFIXES share/gettext/its
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT BLOCKHOP_METAINFO_ITS_RULES)
    message(FATAL_ERROR "AppStream's translation rules (share/gettext/its/metainfo.its, "
        "in Debian's appstream package) are needed to translate the listing's keywords")
endif()
# LINGUAS is read as gettext reads it: languages parted by blanks or lines,
# a hash beginning a comment.
set(po_dir ${PROJECT_SOURCE_DIR}/po)
file(READ ${po_dir}/LINGUAS linguas)
string(REGEX REPLACE "#[^\n]*" "" linguas "${linguas}")
string(REGEX MATCHALL "[^ \t\r\n]+" BLOCKHOP_LANGUAGES "${linguas}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${po_dir}/LINGUAS)
list(TRANSFORM BLOCKHOP_LANGUAGES PREPEND ${po_dir}/ OUTPUT_VARIABLE po_files)
list(TRANSFORM po_files APPEND .po)

# Writes OUTPUT, the translated file of the kind KIND (desktop or xml) whose
# English template is TEMPLATE.
function(blockhop_merge_translations kind template output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${GETTEXT_MSGFMT_EXECUTABLE} --${kind} --template=${template}
            -d ${po_dir} -o ${output}
        DEPENDS ${template} ${po_dir}/LINGUAS ${po_files}
        COMMENT "Merging the translations into ${output}"
        VERBATIM)
endfunction()

# The menu entry starts the game by the full path it is installed at.
set(BLOCKHOP_INSTALLED_GAME ${CMAKE_INSTALL_FULL_BINDIR}/blockhop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/blockhop.desktop.in blockhop.desktop.in @ONLY)
set(desktop_entry ${CMAKE_CURRENT_BINARY_DIR}/blockhop.desktop)
blockhop_merge_translations(desktop ${CMAKE_CURRENT_BINARY_DIR}/blockhop.desktop.in ${desktop_entry})
install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Games have their manual pages in section 6. The date honours
# SOURCE_DATE_EPOCH, which a package build takes from debian/changelog.
string(TIMESTAMP BLOCKHOP_MANUAL_DATE "%Y-%m-%d" UTC)
configure_file(${PROJECT_SOURCE_DIR}/docs/blockhop.6.in blockhop.6 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/blockhop.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# What software centres list of the game, under its AppStream id.
set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/org.example.blockhop.metainfo.xml)
blockhop_merge_translations(xml ${CMAKE_CURRENT_LIST_DIR}/org.example.blockhop.metainfo.xml.in ${metainfo})
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
add_custom_target(blockhop_translated ALL DEPENDS ${desktop_entry} ${metainfo})

# For whoever changes an English text: blockhop_update_po takes the
# templates' texts into po/blockhop.pot, the list a new translation starts
# from, and then into every translation, where the changed ones wait for
# their translator.
find_program(BLOCKHOP_XGETTEXT xgettext REQUIRED)
set(pot ${po_dir}/blockhop.pot)
set(update_po_commands)
foreach(po IN LISTS po_files)
    list(APPEND update_po_commands
        COMMAND ${GETTEXT_MSGMERGE_EXECUTABLE} --quiet --update --backup=none --previous ${po} ${pot})
endforeach()
add_custom_target(blockhop_update_po
    COMMAND ${BLOCKHOP_XGETTEXT} --from-code=UTF-8 --add-comments=TRANSLATORS:
        --package-name=${PROJECT_NAME} --package-version=${PROJECT_VERSION}
        --msgid-bugs-address=blockhop@example.org
        "--copyright-holder=the blockhop developers"
        -o ${pot} cmake/org.example.blockhop.metainfo.xml.in cmake/blockhop.desktop.in
    ${update_po_commands}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Taking the English texts into po/"
    VERBATIM)
