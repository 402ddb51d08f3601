# cmake -DGEN=<generator> -DBUILTIN=<built-in folder> -DMANIFEST=<its manifest> -DSCRATCH=<folder>
#   -P pictures_fresh.cmake
# Draws a picture set again into a scratch folder and compares every picture of its manifest with
# the built one: a picture the build took from a stale cache entry differs from what its generator
# draws now.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    ${GEN} ${BUILTIN}/assets/fonts/theme ${SCRATCH} ${SCRATCH}/manifest.txt RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GEN} failed: ${rc}")
endif()
file(STRINGS ${MANIFEST} keys)
set(stale)
foreach(key ${keys})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BUILTIN}/${key} ${SCRATCH}/${key} RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    list(APPEND stale ${key})
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
if(stale)
  list(JOIN stale "\n  " stale)
  message(FATAL_ERROR "built pictures differ from what the generator draws now:\n  ${stale}")
endif()
list(LENGTH keys n)
message(STATUS "${n} pictures as drawn now")
