# The Windows program folder (cross build): orvanta_game.exe with its DLLs, fonts.conf, and data/
# with app.dll, the built-in assets and the pack. Content, being the same on every system, comes
# from the native build named by ORVANTA_NATIVE_BUILD.
set(ORVANTA_NATIVE_BUILD "" CACHE PATH "The native build whose data/ and icon the Windows program takes")
if(NOT ORVANTA_NATIVE_BUILD OR NOT EXISTS ${ORVANTA_NATIVE_BUILD}/data/builtin)
  message(FATAL_ERROR "Set ORVANTA_NATIVE_BUILD to a built native build folder (scripts/windows_test.sh does)")
endif()

enable_language(RC)

# -O2 as in the native build: g++ 12 at -O3 reports false overlaps (-Wrestrict) for
# "text" + std::string temporaries, which would leave the build with warnings.
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-O2" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")

# The host has its own wWinMain and the tests their own main: SDL's entry wrapper, its renaming of
# main and its GUI link flag stay out.
foreach(prop INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS)
  get_target_property(libs PkgConfig::SDL2 ${prop})
  if(libs)
    list(FILTER libs EXCLUDE REGEX "SDL2main|libmingw32\\.a$|^-lmingw32$|^-mwindows$|^(-D)?main=SDL_main$")
    set_target_properties(PkgConfig::SDL2 PROPERTIES ${prop} "${libs}")
  endif()
endforeach()

# One C++ runtime for the program, the engine and the app (its DLLs ship beside the program), so
# that exceptions and objects cross between them as on Linux.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE)

add_custom_target(windows_data ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${ORVANTA_NATIVE_BUILD}/data/builtin ${CMAKE_BINARY_DIR}/data/builtin
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORVANTA_NATIVE_BUILD}/data/assets.pak ${CMAKE_BINARY_DIR}/data/assets.pak
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/host/win_fonts.conf ${CMAKE_BINARY_DIR}/fonts.conf
  COMMENT "The program's data folder and font configuration" VERBATIM)
