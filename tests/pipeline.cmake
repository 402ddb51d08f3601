# The level pipeline's checks: the lint (its fixtures, then every level file the build made),
# the level picture, and the generator's determinism over every level source.
orvanta_test(pipeline_tests LIBS orvanta_level_checks SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pipeline/level_lint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pipeline/render_level_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pipeline/level_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pipeline/readings_lint_test.cpp
)
if(TARGET pipeline_tests)
  target_compile_definitions(pipeline_tests PRIVATE ORVANTA_GEN_LEVELS="$<TARGET_FILE:orvanta_gen_levels>")
  add_dependencies(pipeline_tests orvanta_gen_levels)
endif()

# With the level picture sets' manifests the lint also reports pictures drawn for nothing.
get_property(level_picture_sets GLOBAL PROPERTY ORVANTA_LEVEL_PICTURE_SETS)
set(level_picture_manifests)
foreach(set ${level_picture_sets})
  list(APPEND level_picture_manifests ${CMAKE_BINARY_DIR}/content/manifests/${set}.txt)
endforeach()
add_test(NAME level_lint.built_levels COMMAND orvanta_level_lint ${CMAKE_BINARY_DIR}/data/builtin
  ${level_picture_manifests})
add_test(NAME level_lint.readings COMMAND orvanta_level_lint --readings ${PROJECT_SOURCE_DIR}/content)

# Each level picture set's cache key names its theme's sources (a changed theme is drawn again); a
# build that copies another build's content draws nothing to check.
if(CMAKE_GENERATOR MATCHES "Ninja" AND NOT ORVANTA_CONTENT_FROM)
  add_test(NAME level_pipeline.picture_cache_keys
    COMMAND ${CMAKE_COMMAND} -DNINJA_FILE=${CMAKE_BINARY_DIR}/build.ninja
      -DTHEMES_DIR=${PROJECT_SOURCE_DIR}/tools/art/themes "-DSETS=${level_picture_sets}"
      -P ${CMAKE_CURRENT_LIST_DIR}/pipeline/picture_cache_key.cmake)
endif()

# A second build of the content does nothing: every generator step names its inputs and outputs.
# It runs alone, as a build of an out-of-date tree would write files other tests read.
if(CMAKE_GENERATOR MATCHES "Ninja")
  add_test(NAME level_pipeline.content_up_to_date
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target content)
  set_tests_properties(level_pipeline.content_up_to_date PROPERTIES
    PASS_REGULAR_EXPRESSION "no work to do" RUN_SERIAL TRUE)
endif()

