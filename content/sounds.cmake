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
  add_custom_command(OUTPUT ${SOUND_DIR}/${name}.mp3
    BYPRODUCTS ${w}.wav ${w}.synth.wav ${w}.try.mp3 ${w}.try.wav ${w}.fit.wav
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WAV_DIR} ${SOUND_DIR}
    COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_sounds> ${part} ${name} ${w}.synth.wav
    COMMAND ${lame} ${w}.synth.wav ${w}.try.mp3
    COMMAND ${LAME_EXECUTABLE} --silent --decode ${w}.try.mp3 ${w}.try.wav
    COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_sounds> --fit ${w}.synth.wav ${w}.try.wav ${w}.fit.wav
    COMMAND ${lame} ${w}.fit.wav ${w}.try.mp3
    COMMAND ${LAME_EXECUTABLE} --silent --decode ${w}.try.mp3 ${w}.try.wav
    COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_sounds> --fit ${w}.fit.wav ${w}.try.wav ${w}.wav
    COMMAND ${lame} ${w}.wav ${SOUND_DIR}/${name}.mp3
    DEPENDS orvanta_gen_sounds ${part}
    COMMENT "Sound ${name}.mp3" VERBATIM)
  list(APPEND CONTENT_FILES ${SOUND_DIR}/${name}.mp3)
endforeach()
