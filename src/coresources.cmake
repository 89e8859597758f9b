# The one list of the Qt-free core's sources, for the main build (src/) and the
# fuzz build (fuzz/), which compiles them again with its own compiler and flags.
file(GLOB ParasurfCoreSources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/platform/*.cpp ${CMAKE_CURRENT_LIST_DIR}/view/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formula/*.cpp ${CMAKE_CURRENT_LIST_DIR}/app/*.cpp)
