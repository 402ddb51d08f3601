# --- Scroll readings: the text sources normalised for speech, spoken by festival (Russian voice
# msu_ru_nsh), levelled and encoded to MP3 -------------------------------------------------------
# Included from content/CMakeLists.txt (uses ORVANTA_BUILTIN, LAME_EXECUTABLE, RUN_TOOL and adds to
# CONTENT_FILES). Every scroll of every content/levels/<name>/text.txt gets
# sounds/scrolls/l<id>_s<k>.mp3 (id: "1" for level1, "27a" for level27a), the voice the level
# generator names. The words of each scroll go through their own file, rewritten only when they
# change, so a reading is made again only when its words (or the pronunciation list) change.

find_program(FESTIVAL_TEXT2WAVE text2wave)
find_program(SOX_EXECUTABLE sox)
if(NOT FESTIVAL_TEXT2WAVE OR NOT EXISTS /usr/share/festival/voices/russian/msu_ru_nsh_clunits)
  message(FATAL_ERROR "festival's text2wave with its Russian voice is missing: install festival and "
                      "festvox-ru (scripts/deps.sh does)")
endif()
if(NOT SOX_EXECUTABLE)
  message(FATAL_ERROR "sox is missing (scripts/deps.sh installs it)")
endif()

if(NOT TARGET orvanta_speak_scrolls)
  message(WARNING "orvanta_speak_scrolls is not built: no scroll readings")
  return()
endif()

set(VOICE_LIST ${CMAKE_CURRENT_SOURCE_DIR}/voices/pronunciations.txt)
set(VOICE_TEXT_DIR ${CMAKE_CURRENT_BINARY_DIR}/voice_texts)
set(VOICE_WAV_DIR ${CMAKE_CURRENT_BINARY_DIR}/voice_wav)
set(VOICE_LEXICON ${VOICE_TEXT_DIR}/lexicon.scm)

add_custom_command(OUTPUT ${VOICE_TEXT_DIR}/lexicon.stamp
  BYPRODUCTS ${VOICE_LEXICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VOICE_TEXT_DIR}
  COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_speak_scrolls> lexicon ${VOICE_LIST} ${VOICE_LEXICON}
  COMMAND ${CMAKE_COMMAND} -E touch ${VOICE_TEXT_DIR}/lexicon.stamp
  DEPENDS orvanta_speak_scrolls ${VOICE_LIST}
  COMMENT "Scroll readings: the pronunciation list" VERBATIM)
list(APPEND CONTENT_FILES ${VOICE_TEXT_DIR}/lexicon.stamp)

file(GLOB VOICE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels/*/text.txt)
foreach(src ${VOICE_SOURCES})
  get_filename_component(level_dir ${src} DIRECTORY)
  get_filename_component(level ${level_dir} NAME)
  string(REGEX REPLACE "^level" "" level_id ${level})
  # The number of scrolls decides the files; the words are read by the tool at build time.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
  file(STRINGS ${src} scroll_lines REGEX "^==[ \t]*scroll[ \t]*$")
  list(LENGTH scroll_lines scroll_count)
  if(scroll_count EQUAL 0)
    continue()
  endif()
  set(level_texts)
  foreach(k RANGE 1 ${scroll_count})
    list(APPEND level_texts ${VOICE_TEXT_DIR}/l${level_id}_s${k}.txt)
  endforeach()
  add_custom_command(OUTPUT ${VOICE_TEXT_DIR}/${level}.stamp
    BYPRODUCTS ${level_texts}
    COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_speak_scrolls> scrolls ${level_dir} ${VOICE_LIST} ${VOICE_TEXT_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${VOICE_TEXT_DIR}/${level}.stamp
    DEPENDS orvanta_speak_scrolls ${src} ${VOICE_LIST}
    COMMENT "Scroll readings: the words of ${level}" VERBATIM)
  list(APPEND CONTENT_FILES ${VOICE_TEXT_DIR}/${level}.stamp)
  foreach(k RANGE 1 ${scroll_count})
    set(name l${level_id}_s${k})
    set(text_file ${VOICE_TEXT_DIR}/${name}.txt)
    set(mp3 ${ORVANTA_BUILTIN}/assets/sounds/scrolls/${name}.mp3)
    # The text reaches the synthesiser as a file argument, never through a shell.
    add_custom_command(OUTPUT ${mp3}
      BYPRODUCTS ${VOICE_WAV_DIR}/${name}.raw.wav ${VOICE_WAV_DIR}/${name}.wav
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VOICE_WAV_DIR} ${ORVANTA_BUILTIN}/assets/sounds/scrolls
      COMMAND ${FESTIVAL_TEXT2WAVE} -eval ${VOICE_LEXICON} ${text_file} -o ${VOICE_WAV_DIR}/${name}.raw.wav
      COMMAND ${SOX_EXECUTABLE} ${VOICE_WAV_DIR}/${name}.raw.wav ${VOICE_WAV_DIR}/${name}.wav gain -n -1
      COMMAND ${LAME_EXECUTABLE} --silent -m m -b 64 ${VOICE_WAV_DIR}/${name}.wav ${mp3}
      DEPENDS ${text_file} ${VOICE_LEXICON}
      COMMENT "Scroll reading sounds/scrolls/${name}.mp3" VERBATIM)
    list(APPEND CONTENT_FILES ${mp3})
  endforeach()
endforeach()
