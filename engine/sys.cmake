if(WIN32)
  list(APPEND ENGINE_SYS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform_win.cpp ${CMAKE_CURRENT_LIST_DIR}/crash_guard_win.cpp)
else()
  list(APPEND ENGINE_SYS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform.cpp ${CMAKE_CURRENT_LIST_DIR}/crash_guard.cpp)
endif()
list(APPEND ENGINE_SYS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/http.cpp
  ${CMAKE_CURRENT_LIST_DIR}/random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instance_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_faults.cpp
)
