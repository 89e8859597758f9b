# The README's table of the desktop program's mouse, keys and menu items is
# the table the Help window shows (data/controls.md), character for
# character, so that the two never disagree. Run with -DREADME= and -DTABLE=.
file(READ ${README} readme)
file(READ ${TABLE} table)
set(begin "<!-- controls table: begin -->\n")
set(end "<!-- controls table: end -->")
string(FIND "${readme}" "${begin}" first)
string(FIND "${readme}" "${end}" last)
if(first EQUAL -1 OR last EQUAL -1 OR last LESS first)
  message(FATAL_ERROR "README.md has no section between \"${begin}\" and \"${end}\"")
endif()
string(LENGTH "${begin}" beginLength)
math(EXPR start "${first} + ${beginLength}")
math(EXPR length "${last} - ${start}")
string(SUBSTRING "${readme}" ${start} ${length} section)
if(NOT section STREQUAL table)
  message(FATAL_ERROR "README.md's controls table differs from ${TABLE}; copy the file between the markers.\n"
                      "README:\n${section}\nTable:\n${table}")
endif()
