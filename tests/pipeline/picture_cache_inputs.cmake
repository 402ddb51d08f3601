# cmake -DNINJA=<ninja> -DBUILD=<build folder> -DSET=<picture set> -DFILES=<files;...> -P picture_cache_inputs.cmake
# Fails unless the command that draws the picture set gives the content cache every one of FILES as a
# source, so that editing any file a picture is drawn from draws it again instead of taking a stale copy.
execute_process(COMMAND ${NINJA} -C ${BUILD} -t commands content/manifests/${SET}.txt
  OUTPUT_VARIABLE commands RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ninja cannot list the commands of the ${SET} pictures")
endif()
string(REGEX MATCH "[^\n]*--salt \"picture set ${SET}\"[^\n]*" draw "${commands}")
if(NOT draw)
  message(FATAL_ERROR "no command draws the ${SET} pictures")
endif()
foreach(file ${FILES})
  string(FIND "${draw}" "--source ${file}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the ${SET} pictures are cached without ${file}")
  endif()
endforeach()
