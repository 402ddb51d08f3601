# cmake -DNINJA=<build.ninja> -DSRC=<source folder> -DSETS=<level picture sets> -P picture_cache_keys.cmake
# The rule that draws a level picture set keys the content cache on the theme's own files and the
# art kit's, which the generator program's sources never include: otherwise an edited theme is
# served its old pictures from the cache.
file(STRINGS ${NINJA} rules REGEX "--salt \"picture set ")
foreach(set ${SETS})
  set(rule "")
  foreach(line ${rules})
    if(line MATCHES "--salt \"picture set ${set}\"")
      set(rule "${line}")
    endif()
  endforeach()
  if(rule STREQUAL "")
    message(FATAL_ERROR "no rule draws the picture set ${set}")
  endif()
  file(GLOB theme_sources ${SRC}/tools/art/themes/${set}/*.cpp)
  foreach(src ${theme_sources} ${SRC}/tools/art/kit/figure.cpp)
    string(FIND "${rule}" "--source ${src} " at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the picture set ${set} is cached without ${src} in its key")
    endif()
  endforeach()
endforeach()
