# The source lists of the Qt-free rooms, for the main build (src/) and the
# fuzz build (fuzz/), which compiles them again with its own compiler and
# flags. Each room is one library that links only the rooms below it:
# platform -> view, formula -> scene -> pass -> front and files. The front
# room is what the three fronts (command line, desktop, page) share.
foreach(room platform view formula scene pass front files)
  file(GLOB ParasurfSources_${room} CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${room}/*.cpp)
endforeach()

# The gallery: every examples/NAME.parasurf.json compiled into the scene room.
file(GLOB ParasurfExampleFiles CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../examples/*.parasurf.json)
string(REPLACE ";" "|" ParasurfExampleList "${ParasurfExampleFiles}")
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/examples.cpp
  COMMAND ${CMAKE_COMMAND} -DOutput=${CMAKE_CURRENT_BINARY_DIR}/examples.cpp
          -DFiles=${ParasurfExampleList} -P ${CMAKE_CURRENT_LIST_DIR}/embedexamples.cmake
  DEPENDS ${ParasurfExampleFiles} ${CMAKE_CURRENT_LIST_DIR}/embedexamples.cmake
  VERBATIM)
list(APPEND ParasurfSources_scene ${CMAKE_CURRENT_BINARY_DIR}/examples.cpp)

# Makes the rooms the pass needs (platform, view, formula, scene, pass) and
# the front room over them as libraries named PREFIX_ROOM, each linking the
# rooms below it, with the sources' folder as their include root. The web page
# links these alone.
function(parasurf_add_core_rooms prefix)
  set(below_platform "")
  set(below_view platform)
  set(below_formula view platform)
  set(below_scene platform)
  set(below_pass scene formula view platform)
  set(below_front pass scene formula view platform)
  foreach(room platform view formula scene pass front)
    if(ParasurfSources_${room})
      add_library(${prefix}_${room} STATIC ${ParasurfSources_${room}})
      set(scope PUBLIC)
    else()
      # A room of headers alone.
      add_library(${prefix}_${room} INTERFACE)
      set(scope INTERFACE)
    endif()
    target_include_directories(${prefix}_${room} ${scope} ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    foreach(lower IN LISTS below_${room})
      target_link_libraries(${prefix}_${room} ${scope} ${prefix}_${lower})
    endforeach()
  endforeach()

  # The pass evaluates the corners of a new sampling on two threads.
  if(NOT EMSCRIPTEN)
    find_package(Threads REQUIRED)
    target_link_libraries(${prefix}_pass PUBLIC Threads::Threads)
  endif()

  # Scene files are JSON; only the scene room reads and writes it. The web
  # build's compiler has its own system headers, so it sees only the JSON
  # library's folder, not the whole of this machine's include folder.
  if(EMSCRIPTEN)
    set(jsonRoot ${CMAKE_BINARY_DIR}/jsoninclude)
    file(MAKE_DIRECTORY ${jsonRoot})
    file(CREATE_LINK /usr/include/nlohmann ${jsonRoot}/nlohmann SYMBOLIC)
    target_include_directories(${prefix}_scene SYSTEM PRIVATE ${jsonRoot})
  else()
    find_package(nlohmann_json 3 REQUIRED)
    target_link_libraries(${prefix}_scene PRIVATE nlohmann_json::nlohmann_json)
  endif()
endfunction()

# The core rooms and the files room on top of them, which writes the pictures.
function(parasurf_add_rooms prefix)
  parasurf_add_core_rooms(${prefix})
  add_library(${prefix}_files STATIC ${ParasurfSources_files})
  target_include_directories(${prefix}_files PUBLIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  foreach(lower pass view platform)
    target_link_libraries(${prefix}_files PUBLIC ${prefix}_${lower})
  endforeach()

  # libpng and libwebp by name, with zlib named after libpng (the PDF writer
  # deflates with it too), so that the same line links the shared libraries
  # or, in a static program, their archives.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PNG REQUIRED libpng)
  pkg_check_modules(WEBP REQUIRED libwebp libwebpmux libwebpdemux)
  target_include_directories(${prefix}_files PUBLIC ${PNG_INCLUDE_DIRS} ${WEBP_INCLUDE_DIRS})
  target_link_directories(${prefix}_files PUBLIC ${PNG_STATIC_LIBRARY_DIRS} ${WEBP_STATIC_LIBRARY_DIRS})
  target_link_libraries(${prefix}_files PUBLIC ${WEBP_STATIC_LIBRARIES} ${PNG_STATIC_LIBRARIES})

  # cairo draws a frame's lines and texts into pixel pictures, with the font
  # fontconfig finds; by the same names, shared or static.
  pkg_check_modules(CAIRO REQUIRED cairo fontconfig)
  target_include_directories(${prefix}_files PRIVATE ${CAIRO_INCLUDE_DIRS})
  target_link_directories(${prefix}_files PUBLIC ${CAIRO_STATIC_LIBRARY_DIRS})
  target_link_libraries(${prefix}_files PUBLIC ${CAIRO_STATIC_LIBRARIES})
endfunction()
