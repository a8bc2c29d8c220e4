list(APPEND VTR_SHELL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/document_roads_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_roads_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_rename_roads_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_rules_roads_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_roads_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paste_export_roads_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_roads_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_roads_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/non_regular_file_roads_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/call_roads_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/model/legacy/legacy_writer.cpp
)
