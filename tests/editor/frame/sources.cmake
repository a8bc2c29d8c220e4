list(APPEND VTR_EDITOR_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/log_scroll_view_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/child_frame_test.cpp)
