# Fails when an include crosses the plan of the source folders:
# - base/ is the ground floor: it includes no other folder of src/;
# - the engine (the spacing calculation, the batch evaluation of points, the
#   photometric geometry and the file readers) takes only what it needs and
#   never includes the session in app/.
set(found "")

file(GLOB_RECURSE base_sources ${SRC}/base/*)
foreach(source ${base_sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line ${lines})
    if(NOT line MATCHES "\"base/")
      list(APPEND found "${source}: ${line}")
    endif()
  endforeach()
endforeach()

file(GLOB engine_sources
  ${SRC}/design/spacing_calc.* ${SRC}/design/light_batch.* ${SRC}/design/photometric.*
  ${SRC}/exchange/*_reader.* ${SRC}/photometry/itable_reader.*)
foreach(source ${engine_sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"app/")
  foreach(line ${lines})
    list(APPEND found "${source}: ${line}")
  endforeach()
endforeach()

list(LENGTH base_sources base_count)
list(LENGTH engine_sources engine_count)
if(base_count EQUAL 0 OR engine_count EQUAL 0)
  message(FATAL_ERROR "No sources found under ${SRC}/base or of the engine")
endif()
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "Includes against the plan of the folders:\n${found}")
endif()
message(STATUS "Includes follow the plan (${base_count} files of base, ${engine_count} of the engine read)")
