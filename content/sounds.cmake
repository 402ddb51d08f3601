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
  add_custom_command(OUTPUT ${SOUND_DIR}/${name}.mp3
    BYPRODUCTS ${WAV_DIR}/${name}.wav
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WAV_DIR} ${SOUND_DIR}
    COMMAND ${RUN_TOOL} $<TARGET_FILE:orvanta_gen_sounds> ${part} ${name} ${WAV_DIR}/${name}.wav
    COMMAND ${LAME_EXECUTABLE} --silent -m m -b ${bitrate} --resample 44.1 ${WAV_DIR}/${name}.wav ${SOUND_DIR}/${name}.mp3
    DEPENDS orvanta_gen_sounds ${part}
    COMMENT "Sound ${name}.mp3" VERBATIM)
  list(APPEND CONTENT_FILES ${SOUND_DIR}/${name}.mp3)
endforeach()
