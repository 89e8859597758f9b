# The README's table of the desktop program's mouse, keys and menu items is
# the table the Help window shows (data/controls.md), character for
# character, so that the two never disagree; so is its formula language
# (data/formulas.md, with -DMARK="formula language"). Run with -DREADME= and
# -DTABLE=, and -DMARK= for a section other than the controls table.
file(READ ${README} readme)
file(READ ${TABLE} table)
if(NOT DEFINED MARK)
  set(MARK "controls table")
endif()
set(begin "<!-- ${MARK}: begin -->\n")
set(end "<!-- ${MARK}: end -->")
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
  message(FATAL_ERROR "README.md's ${MARK} differs from ${TABLE}; copy the file between the markers.\n"
                      "README:\n${section}\nTable:\n${table}")
endif()
