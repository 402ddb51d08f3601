# Assembles the folder a Windows player copies: orvanta_game.exe, its DLLs and fonts.conf, and
# data/ with app.dll, the built-in assets and the pack. Nothing of the tests goes in.
# cmake -DOUT=<build folder> -DDEST=<program folder> -P win_folder.cmake
cmake_policy(VERSION 3.20)
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST}/data)
file(GLOB dlls ${OUT}/*.dll)
file(COPY ${OUT}/orvanta_game.exe ${OUT}/fonts.conf ${dlls} DESTINATION ${DEST})
file(COPY ${OUT}/data/app.dll ${OUT}/data/builtin DESTINATION ${DEST}/data)
if(EXISTS ${OUT}/data/assets.pak)
  file(COPY ${OUT}/data/assets.pak DESTINATION ${DEST}/data)
endif()
