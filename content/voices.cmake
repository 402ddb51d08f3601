# --- Scroll readings: spoken by espeak-ng in Russian, encoded to MP3 -----------------------------
# Included from content/CMakeLists.txt (uses ORVANTA_BUILTIN, LAME_EXECUTABLE and adds to
# CONTENT_FILES, LEVEL_NAMES). Each scroll of every level gets its title and text read aloud into
# sounds/scrolls/l<level>_s<k>.mp3, the voice the level generator gives it.

find_program(ESPEAK_NG_EXECUTABLE espeak-ng REQUIRED)

set(VOICE_TEXT_DIR ${CMAKE_CURRENT_BINARY_DIR}/voice_texts)
set(VOICE_WAV_DIR ${CMAKE_CURRENT_BINARY_DIR}/voice_wav)

# Every level folder found by level_files.cmake; its scrolls are counted in text.txt and the words
# of each are taken from it by the level generator.
foreach(level ${LEVEL_NAMES})
  set(text_src ${CMAKE_CURRENT_SOURCE_DIR}/levels/${level}/text.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${text_src})
  file(STRINGS ${text_src} scroll_lines REGEX "^==[ \t]*scroll[ \t]*$")
  list(LENGTH scroll_lines scroll_count)
  if(scroll_count EQUAL 0)
    continue()
  endif()
  string(REGEX REPLACE "^level" "" level_id ${level})
  foreach(k RANGE 1 ${scroll_count})
    set(name l${level_id}_s${k})
    set(text_file ${VOICE_TEXT_DIR}/${name}.txt)
    set(mp3 ${ORVANTA_BUILTIN}/assets/sounds/scrolls/${name}.mp3)
    add_custom_command(OUTPUT ${mp3}
      BYPRODUCTS ${text_file} ${VOICE_WAV_DIR}/${name}.wav
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VOICE_TEXT_DIR} ${VOICE_WAV_DIR} ${ORVANTA_BUILTIN}/assets/sounds/scrolls
      COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_levels> --scroll-text ${CMAKE_CURRENT_SOURCE_DIR}/levels/${level} ${k} ${text_file}
      COMMAND ${ESPEAK_NG_EXECUTABLE} -v ru -f ${text_file} -w ${VOICE_WAV_DIR}/${name}.wav
      COMMAND ${LAME_EXECUTABLE} --silent -m m -b 64 ${VOICE_WAV_DIR}/${name}.wav ${mp3}
      DEPENDS orvanta_gen_levels ${text_src}
      COMMENT "Scroll reading sounds/scrolls/${name}.mp3" VERBATIM)
    list(APPEND CONTENT_FILES ${mp3})
  endforeach()
endforeach()
