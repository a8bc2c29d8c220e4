list(APPEND VTR_SHELL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tree_view_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_edit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_rename_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_list_edit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_clipboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_group_paths_test.cpp
)
