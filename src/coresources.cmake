# The one list of the Qt-free core's sources, for the main build (src/) and the
# fuzz build (fuzz/), which compiles them again with its own compiler and flags.
file(GLOB ParasurfCoreSources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/platform/*.cpp ${CMAKE_CURRENT_LIST_DIR}/view/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formula/*.cpp ${CMAKE_CURRENT_LIST_DIR}/app/*.cpp)

# The gallery: every examples/NAME.parasurf.json compiled into the core.
file(GLOB ParasurfExampleFiles CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../examples/*.parasurf.json)
string(REPLACE ";" "|" ParasurfExampleList "${ParasurfExampleFiles}")
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/examples.cpp
  COMMAND ${CMAKE_COMMAND} -DOutput=${CMAKE_CURRENT_BINARY_DIR}/examples.cpp
          -DFiles=${ParasurfExampleList} -P ${CMAKE_CURRENT_LIST_DIR}/embedexamples.cmake
  DEPENDS ${ParasurfExampleFiles} ${CMAKE_CURRENT_LIST_DIR}/embedexamples.cmake
  VERBATIM)
list(APPEND ParasurfCoreSources ${CMAKE_CURRENT_BINARY_DIR}/examples.cpp)
