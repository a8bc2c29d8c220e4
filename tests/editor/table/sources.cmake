list(APPEND VTR_EDITOR_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/table_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_view_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_print_test.cpp)
