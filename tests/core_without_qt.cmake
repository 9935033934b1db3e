# Fails when a source of the core library includes a Qt header: the core must
# build and run without Qt (the desktop program is the only part that uses it).
file(GLOB_RECURSE sources ${SRC}/base/* ${SRC}/app/* ${SRC}/photometry/* ${SRC}/design/* ${SRC}/tools/* ${SRC}/reports/*
  ${SRC}/exchange/* ${SRC}/pictures/*)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
  if(lines)
    list(APPEND found "${source}: ${lines}")
  endif()
endforeach()
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "The core includes Qt:\n${found}")
endif()
list(LENGTH sources count)
message(STATUS "The core includes no Qt header (${count} files read)")
