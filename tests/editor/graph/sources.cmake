list(APPEND VTR_EDITOR_TEST_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/model/objects/object_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_clipboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_menu_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_place_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_pointer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_graph_test.cpp)
