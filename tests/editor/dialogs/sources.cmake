list(APPEND VTR_EDITOR_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dialog_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/task_sheet_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_dlg_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flow_sheet_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/node_dialogs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proc_prop_dlg_test.cpp)
