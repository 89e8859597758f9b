# What `cmake --install` puts under the prefix: the programs, their manual
# pages, and for the desktop program its menu entry, icons and the scene
# file's type. Nothing installed refers back to the source or build tree.
include(GNUInstallDirs)

install(TARGETS parasurf-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the change log go in compressed, as Debian keeps them;
# -n leaves the name and time out of the gzip header so the bytes repeat.
find_program(ParasurfGzip gzip REQUIRED)
function(ParasurfPacked source packed destination)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packed/${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packed
    COMMAND ${ParasurfGzip} -9 -n -c ${PROJECT_SOURCE_DIR}/${source} > ${PROJECT_BINARY_DIR}/packed/${packed}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    COMMENT "Compressing ${source}")
  add_custom_target(packed_${packed} ALL DEPENDS ${PROJECT_BINARY_DIR}/packed/${packed})
  install(FILES ${PROJECT_BINARY_DIR}/packed/${packed} DESTINATION ${destination})
endfunction()

ParasurfPacked(man/parasurf-cli.1 parasurf-cli.1.gz ${CMAKE_INSTALL_MANDIR}/man1)
ParasurfPacked(data/changelog changelog.gz ${CMAKE_INSTALL_DOCDIR})
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(PARASURF_GUI)
  install(TARGETS parasurf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  ParasurfPacked(man/parasurf.1 parasurf.1.gz ${CMAKE_INSTALL_MANDIR}/man1)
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
