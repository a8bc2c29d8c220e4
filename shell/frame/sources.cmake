list(APPEND VTR_SHELL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/main_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_frame_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_frame_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_frame_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_pictures.cpp
)
