# The level pipeline's checks: the lint (its fixtures, then every level file the build made),
# the level picture, and the generator's determinism over every level source.
orvanta_test(pipeline_tests LIBS orvanta_level_checks SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pipeline/level_lint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pipeline/render_level_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pipeline/level_files_test.cpp
)
if(TARGET pipeline_tests)
  target_compile_definitions(pipeline_tests PRIVATE ORVANTA_GEN_LEVELS="$<TARGET_FILE:orvanta_gen_levels>")
  add_dependencies(pipeline_tests orvanta_gen_levels)
endif()

add_test(NAME level_lint.built_levels COMMAND orvanta_level_lint ${CMAKE_BINARY_DIR}/data/builtin)
