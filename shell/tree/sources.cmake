list(APPEND VTR_SHELL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tree_view_proc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_rename.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_clipboard.cpp
)
