# What a desktop needs to offer and explain the game: its menu entry, its
# icon in the hicolor theme and its manual page. All of it is installed with
# the game, and so lands in the Debian package too.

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

# The menu entry starts the game by the full path it is installed at.
set(BLOCKHOP_INSTALLED_GAME ${CMAKE_INSTALL_FULL_BINDIR}/blockhop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/blockhop.desktop.in blockhop.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/blockhop.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Games have their manual pages in section 6. The date honours
# SOURCE_DATE_EPOCH, which a package build takes from debian/changelog.
string(TIMESTAMP BLOCKHOP_MANUAL_DATE "%Y-%m-%d" UTC)
configure_file(${PROJECT_SOURCE_DIR}/docs/blockhop.6.in blockhop.6 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/blockhop.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# What software centres list of the game, under its AppStream id.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.example.blockhop.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
