# Writes the gallery's scene files into a C++ source, so that the programs
# carry their examples and need no data files when they run.
# Script mode: cmake -DOutput=FILE.cpp -DFiles="a.parasurf.json|b.parasurf.json" -P embedexamples.cmake
string(REPLACE "|" ";" Files "${Files}")
list(SORT Files)
set(Entries "")
foreach(File IN LISTS Files)
  get_filename_component(Name "${File}" NAME)
  string(REGEX REPLACE "\\.parasurf\\.json$" "" Name "${Name}")
  file(READ "${File}" Hex HEX)
  string(LENGTH "${Hex}" HexLength)
  math(EXPR Length "${HexLength} / 2")
  # Every byte as its own escape, so no byte can end or bend the literal.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" Escaped "${Hex}")
  string(APPEND Entries "    {\"${Name}\", std::string_view(\"${Escaped}\", ${Length})},\n")
endforeach()
list(LENGTH Files Count)
file(WRITE "${Output}.new"
  "// Generated from examples/*.parasurf.json by src/embedexamples.cmake.\n"
  "#include \"scene/gallery.h\"\n\n"
  "const TExampleFile ExampleFiles[] = {\n${Entries}};\n"
  "const size_t ExampleFileCount = ${Count};\n")
file(COPY_FILE "${Output}.new" "${Output}" ONLY_IF_DIFFERENT)
file(REMOVE "${Output}.new")
