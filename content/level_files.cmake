# --- Level files: every content/levels/<name>/ folder (text.txt + layout.json) becomes
# assets/levels/<name>.json; the parts of the objects catalogue are joined into one.
# Included from content/CMakeLists.txt (uses ORVANTA_BUILTIN, RUN_TOOL and adds to CONTENT_FILES).
# Sets LEVEL_NAMES (folder names) and LEVEL_FILES (the generated files) for the other fragments.

file(GLOB level_texts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels/*/text.txt)
file(GLOB level_layouts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels/*/layout.json)
set(LEVEL_NAMES)
foreach(src ${level_texts} ${level_layouts})
  get_filename_component(dir ${src} DIRECTORY)
  get_filename_component(name ${dir} NAME)
  list(APPEND LEVEL_NAMES ${name})
endforeach()
list(REMOVE_DUPLICATES LEVEL_NAMES)
list(SORT LEVEL_NAMES COMPARE NATURAL)

# A folder with only one of its two sources is work in progress: it is left out until both exist.
set(complete)
foreach(name ${LEVEL_NAMES})
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/levels/${name})
  if(EXISTS ${src}/text.txt AND EXISTS ${src}/layout.json)
    list(APPEND complete ${name})
  else()
    message(WARNING "content/levels/${name} needs both text.txt and layout.json; left out of the build until then")
  endif()
endforeach()
set(LEVEL_NAMES ${complete})

set(LEVEL_DIR ${ORVANTA_BUILTIN}/assets/levels)
set(LEVEL_FILES)
foreach(name ${LEVEL_NAMES})
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/levels/${name})
  add_custom_command(OUTPUT ${LEVEL_DIR}/${name}.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LEVEL_DIR}
    COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_levels> ${src} ${LEVEL_DIR}/${name}.json
    DEPENDS orvanta_gen_levels ${src}/text.txt ${src}/layout.json
    COMMENT "Level file ${name}.json" VERBATIM)
  list(APPEND LEVEL_FILES ${LEVEL_DIR}/${name}.json)
endforeach()
list(APPEND CONTENT_FILES ${LEVEL_FILES})

# The catalogue may be split into parts (a theme's actors and props in a file of their own):
# objects.json first, then the other content/catalog/*.json by name, joined into the one the game reads.
file(GLOB catalog_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/catalog/*.json)
list(SORT catalog_parts)
set(catalog_main ${CMAKE_CURRENT_SOURCE_DIR}/catalog/objects.json)
list(REMOVE_ITEM catalog_parts ${catalog_main})
list(PREPEND catalog_parts ${catalog_main})
set(catalog_dst ${ORVANTA_BUILTIN}/assets/catalog/objects.json)
add_custom_command(OUTPUT ${catalog_dst}
  COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_merge_catalog> ${catalog_dst} ${catalog_parts}
  DEPENDS orvanta_merge_catalog ${catalog_parts}
  COMMENT "Joining the objects catalogue" VERBATIM)
list(APPEND CONTENT_FILES ${catalog_dst})
