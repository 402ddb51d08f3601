# --- Scroll readings: spoken by espeak-ng in Russian, encoded to MP3 -----------------------------
# Included from content/CMakeLists.txt (uses ORVANTA_BUILTIN, LAME_EXECUTABLE and adds to
# CONTENT_FILES). Each scroll of a level file that names a "voice" under sounds/scrolls/ gets its
# title and text read aloud into that file.

find_program(ESPEAK_NG_EXECUTABLE espeak-ng REQUIRED)

set(VOICE_LEVELS levels/level1.json)
set(VOICE_TEXT_DIR ${CMAKE_CURRENT_BINARY_DIR}/voice_texts)
set(VOICE_WAV_DIR ${CMAKE_CURRENT_BINARY_DIR}/voice_wav)

foreach(rel ${VOICE_LEVELS})
  set(level_src ${CMAKE_CURRENT_SOURCE_DIR}/${rel})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${level_src})
  file(READ ${level_src} level_json)
  string(JSON scroll_count ERROR_VARIABLE no_scrolls LENGTH "${level_json}" scrolls)
  if(no_scrolls OR scroll_count EQUAL 0)
    continue()
  endif()
  math(EXPR scroll_last "${scroll_count} - 1")
  foreach(i RANGE ${scroll_last})
    string(JSON voice ERROR_VARIABLE no_voice GET "${level_json}" scrolls ${i} voice)
    if(no_voice OR NOT voice MATCHES "^sounds/scrolls/[A-Za-z0-9_]+\\.mp3$")
      continue()
    endif()
    string(JSON title ERROR_VARIABLE no_title GET "${level_json}" scrolls ${i} title)
    string(JSON text ERROR_VARIABLE no_text GET "${level_json}" scrolls ${i} text)
    if(no_title)
      set(title "")
    endif()
    if(no_text)
      set(text "")
    endif()
    get_filename_component(name ${voice} NAME_WE)
    # Written only when the words change, so the reading is made again only then.
    set(text_file ${VOICE_TEXT_DIR}/${name}.txt)
    file(CONFIGURE OUTPUT ${text_file} CONTENT "${title}.\n\n${text}\n" @ONLY)
    set(mp3 ${ORVANTA_BUILTIN}/assets/${voice})
    get_filename_component(mp3_dir ${mp3} DIRECTORY)
    add_custom_command(OUTPUT ${mp3}
      BYPRODUCTS ${VOICE_WAV_DIR}/${name}.wav
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VOICE_WAV_DIR} ${mp3_dir}
      COMMAND ${ESPEAK_NG_EXECUTABLE} -v ru -f ${text_file} -w ${VOICE_WAV_DIR}/${name}.wav
      COMMAND ${LAME_EXECUTABLE} --silent -m m -b 64 ${VOICE_WAV_DIR}/${name}.wav ${mp3}
      DEPENDS ${text_file}
      COMMENT "Scroll reading ${voice}" VERBATIM)
    list(APPEND CONTENT_FILES ${mp3})
  endforeach()
endforeach()
