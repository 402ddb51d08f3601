# The content pipeline: generator manifests, the pack from manifests, the content cache.
orvanta_test(content_pipeline_tests LIBS orvanta_pak_writer orvanta_content_cache_lib PkgConfig::CAIRO
  PkgConfig::PANGOCAIRO PkgConfig::FONTCONFIG SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/content/manifest_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/content_cache_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/merge_catalog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/reading_lexicon_test.cpp
  ${PROJECT_SOURCE_DIR}/tools/draw_kit.cpp
)
if(TARGET content_pipeline_tests)
  target_compile_definitions(content_pipeline_tests PRIVATE
    ORVANTA_MERGE_CATALOG="$<TARGET_FILE:orvanta_merge_catalog>"
    ORVANTA_SPEAK_SCROLLS="$<TARGET_FILE:orvanta_speak_scrolls>")
  add_dependencies(content_pipeline_tests orvanta_merge_catalog orvanta_speak_scrolls)
endif()
