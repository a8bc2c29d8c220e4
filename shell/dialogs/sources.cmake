list(APPEND VTR_SHELL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/entry_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dated_prop_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ws_prop_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/new_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_dlg.cpp)
