# What `cmake --install` puts under the prefix: the programs, their manual
# pages, and for the desktop program its menu entry, icons and the scene
# file's type. Nothing installed refers back to the source or build tree.
include(GNUInstallDirs)

install(TARGETS parasurf-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages share one description of the formula language and take the
# project's version.
file(READ ${PROJECT_SOURCE_DIR}/man/formula-language.roff FormulaLanguage)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/formula-language.roff)
include(${CMAKE_CURRENT_LIST_DIR}/messagesroff.cmake)
ParasurfMessagesRoff(${PROJECT_SOURCE_DIR}/data/messages.md MessagesTable)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/messages.md)
foreach(page parasurf parasurf-cli)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.1.in ${PROJECT_BINARY_DIR}/man/${page}.1 @ONLY)
endforeach()

# Manual pages and the change log go in compressed, as Debian keeps them;
# -n leaves the name and time out of the gzip header so the bytes repeat.
find_program(ParasurfGzip gzip REQUIRED)
function(ParasurfPacked source packed destination)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packed/${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packed
    COMMAND ${ParasurfGzip} -9 -n -c ${source} > ${PROJECT_BINARY_DIR}/packed/${packed}
    DEPENDS ${source}
    COMMENT "Compressing ${packed}")
  add_custom_target(packed_${packed} ALL DEPENDS ${PROJECT_BINARY_DIR}/packed/${packed})
  install(FILES ${PROJECT_BINARY_DIR}/packed/${packed} DESTINATION ${destination})
endfunction()

ParasurfPacked(${PROJECT_BINARY_DIR}/man/parasurf-cli.1 parasurf-cli.1.gz ${CMAKE_INSTALL_MANDIR}/man1)
ParasurfPacked(${PROJECT_SOURCE_DIR}/data/changelog changelog.gz ${CMAKE_INSTALL_DOCDIR})
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(PARASURF_GUI)
  install(TARGETS parasurf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  ParasurfPacked(${PROJECT_BINARY_DIR}/man/parasurf.1 parasurf.1.gz ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES data/parasurf.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/parasurf.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES data/parasurf.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
  install(FILES data/parasurf.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
endif()

# The gallery of scenes, when the repository has one.
if(EXISTS ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/parasurf/examples
    FILES_MATCHING PATTERN "*.parasurf.json")
endif()
