# --- Music and sounds: synthesised to WAV, encoded to MP3 ----------------------------------------
# sounds/sounds.json names every sound (key = file name under assets/sounds without ".mp3"). Each
# sound's description is written to a file of its own that changes only when the description does,
# so editing one sound remakes only that sound.
set(SOUND_SPEC ${CMAKE_CURRENT_SOURCE_DIR}/sounds/sounds.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOUND_SPEC})
file(READ ${SOUND_SPEC} sound_spec)
string(JSON sound_rate GET "${sound_spec}" sampleRate)
string(JSON sound_count LENGTH "${sound_spec}" sounds)
math(EXPR sound_last "${sound_count} - 1")
set(SOUND_DIR ${ORVANTA_BUILTIN}/assets/sounds)
set(WAV_DIR ${CMAKE_CURRENT_BINARY_DIR}/wav)
set(SOUND_PART_DIR ${CMAKE_CURRENT_BINARY_DIR}/sound_specs)
# What decides a sound besides its description: the synthesiser's sources and the encoder.
content_cache_sources(orvanta_gen_sounds SOUND_CACHE_KEY)
content_program_salt(lame_salt PROGRAMS ${LAME_EXECUTABLE} PACKAGES lame libmp3lame0)
list(APPEND SOUND_CACHE_KEY ${lame_salt})
foreach(i RANGE ${sound_last})
  string(JSON name MEMBER "${sound_spec}" sounds ${i})
  string(JSON one GET "${sound_spec}" sounds ${name})
  string(JSON kind GET "${one}" kind)
  set(part ${SOUND_PART_DIR}/${name}.json)
  file(GENERATE OUTPUT ${part} CONTENT "{\"sampleRate\": ${sound_rate}, \"sounds\": {\"${name}\": ${one}}}\n")
  # Music gets more bits: it plays for minutes; the effects are short.
  if(kind STREQUAL "music")
    set(bitrate 80)
  else()
    set(bitrate 64)
  endif()
  # Encoding moves the peaks of sharp sounds: twice the sound is encoded, decoded and scaled so
  # that the decoded peak sits just below full scale; <name>.wav is what the last encoding takes.
  set(lame ${LAME_EXECUTABLE} --silent -m m -b ${bitrate} --resample 44.1)
  set(w ${WAV_DIR}/${name})
  list(JOIN lame " " lame_words)
  # Scratch files of the steps are not declared: a sound taken from the content cache leaves none.
  # The salt names the steps' settings: change it with them.
  add_custom_command(OUTPUT ${SOUND_DIR}/${name}.mp3
    COMMAND ${CONTENT_CACHE} ${SOUND_CACHE_KEY} --input ${part} --salt "sound: ${lame_words}, fitted twice"
      --output assets/sounds/${name}.mp3
      -- ${CMAKE_COMMAND} -E make_directory ${WAV_DIR} ${SOUND_DIR}
      --then $<TARGET_FILE:orvanta_gen_sounds> ${part} ${name} ${w}.synth.wav
      --then ${lame} ${w}.synth.wav ${w}.try.mp3
      --then ${LAME_EXECUTABLE} --silent --decode ${w}.try.mp3 ${w}.try.wav
      --then $<TARGET_FILE:orvanta_gen_sounds> --fit ${w}.synth.wav ${w}.try.wav ${w}.fit.wav
      --then ${lame} ${w}.fit.wav ${w}.try.mp3
      --then ${LAME_EXECUTABLE} --silent --decode ${w}.try.mp3 ${w}.try.wav
      --then $<TARGET_FILE:orvanta_gen_sounds> --fit ${w}.fit.wav ${w}.try.wav ${w}.wav
      --then ${lame} ${w}.wav ${SOUND_DIR}/${name}.mp3
    DEPENDS orvanta_gen_sounds orvanta_content_cache ${part}
    COMMENT "Sound ${name}.mp3" VERBATIM)
  list(APPEND CONTENT_FILES ${SOUND_DIR}/${name}.mp3)
endforeach()
