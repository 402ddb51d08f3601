# --- Scroll readings: the text sources normalised for speech, spoken by festival (Russian voice
# msu_ru_nsh), levelled and encoded to MP3 -------------------------------------------------------
# Included from content/CMakeLists.txt (uses ORVANTA_BUILTIN, LAME_EXECUTABLE, RUN_TOOL and adds to
# CONTENT_FILES). Every scroll of every content/levels/<name>/text.txt gets
# sounds/scrolls/l<id>_s<k>.mp3 (id: "1" for level1, "27a" for level27a), the voice the level
# generator names. The words of each scroll, and the lines of the pronunciation list those words
# use, go through files of their own, rewritten only when they change, so a reading is made again
# only when its own words or its own pronunciations change. Readings are kept in the content cache.

find_program(FESTIVAL_TEXT2WAVE text2wave)
find_program(SOX_EXECUTABLE sox)
if(NOT FESTIVAL_TEXT2WAVE OR NOT EXISTS /usr/share/festival/voices/russian/msu_ru_nsh_clunits)
  message(FATAL_ERROR "festival's text2wave with its Russian voice is missing: install festival and "
                      "festvox-ru (scripts/deps.sh does)")
endif()
if(NOT SOX_EXECUTABLE)
  message(FATAL_ERROR "sox is missing (scripts/deps.sh installs it)")
endif()

set(VOICE_LIST ${CMAKE_CURRENT_SOURCE_DIR}/voices/pronunciations.txt)
set(VOICE_TEXT_DIR ${CMAKE_CURRENT_BINARY_DIR}/voice_texts)
set(VOICE_WAV_DIR ${CMAKE_CURRENT_BINARY_DIR}/voice_wav)

# What decides a reading besides its words and pronunciations: the synthesiser, its voice and the
# programs that level and encode the sound.
content_program_salt(VOICE_SALT PROGRAMS ${FESTIVAL_TEXT2WAVE} ${SOX_EXECUTABLE} ${LAME_EXECUTABLE}
  PACKAGES festival festvox-ru sox libsox3 lame libmp3lame0)

# Only the levels the game gets (level_files.cmake: both sources written) are read aloud; a text
# still waiting for its layout makes no readings.
set(VOICE_SOURCES)
foreach(name ${LEVEL_NAMES})
  list(APPEND VOICE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/levels/${name}/text.txt)
endforeach()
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
  set(readings)
  set(level_files)
  foreach(k RANGE 1 ${scroll_count})
    list(APPEND readings l${level_id}_s${k})
    list(APPEND level_files ${VOICE_TEXT_DIR}/l${level_id}_s${k}.txt ${VOICE_TEXT_DIR}/l${level_id}_s${k}.scm)
  endforeach()
  add_custom_command(OUTPUT ${VOICE_TEXT_DIR}/${level}.stamp
    BYPRODUCTS ${level_files}
    COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_speak_scrolls> scrolls ${level_dir} ${VOICE_LIST} ${VOICE_TEXT_DIR}
    COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_speak_scrolls> lexicons ${VOICE_LIST} ${VOICE_TEXT_DIR} ${readings}
    COMMAND ${CMAKE_COMMAND} -E touch ${VOICE_TEXT_DIR}/${level}.stamp
    DEPENDS orvanta_speak_scrolls ${src} ${VOICE_LIST}
    COMMENT "Scroll readings: the words of ${level}" VERBATIM)
  list(APPEND CONTENT_FILES ${VOICE_TEXT_DIR}/${level}.stamp)
  foreach(name ${readings})
    set(text_file ${VOICE_TEXT_DIR}/${name}.txt)
    set(lexicon ${VOICE_TEXT_DIR}/${name}.scm)
    set(mp3 ${ORVANTA_BUILTIN}/assets/sounds/scrolls/${name}.mp3)
    # The text reaches the synthesiser as a file argument, never through a shell. The wave files
    # are scratch and not declared: a reading taken from the content cache leaves none. sox runs
    # repeatably (-R): its dither is seeded, so a reading comes out the same on every build.
    add_custom_command(OUTPUT ${mp3}
      COMMAND ${CONTENT_CACHE} ${VOICE_SALT} --input ${text_file} --input ${lexicon}
        --salt "reading: sox -R gain -n -1, lame --silent -m m -b 64" --output assets/sounds/scrolls/${name}.mp3
        -- ${CMAKE_COMMAND} -E make_directory ${VOICE_WAV_DIR} ${ORVANTA_BUILTIN}/assets/sounds/scrolls
        --then ${FESTIVAL_TEXT2WAVE} -eval ${lexicon} ${text_file} -o ${VOICE_WAV_DIR}/${name}.raw.wav
        --then ${SOX_EXECUTABLE} -R ${VOICE_WAV_DIR}/${name}.raw.wav ${VOICE_WAV_DIR}/${name}.wav gain -n -1
        --then ${LAME_EXECUTABLE} --silent -m m -b 64 ${VOICE_WAV_DIR}/${name}.wav ${mp3}
      DEPENDS orvanta_content_cache ${text_file} ${lexicon}
      COMMENT "Scroll reading sounds/scrolls/${name}.mp3" VERBATIM)
    list(APPEND CONTENT_FILES ${mp3})
  endforeach()
endforeach()
