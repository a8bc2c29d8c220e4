list(APPEND VTR_SHELL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/main_frame_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_commands_test.cpp
)
