# The server exchange's dialogs and commands, for the main frame and the tree.
list(APPEND VTR_SHELL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/exchange_texts.h
  ${CMAKE_CURRENT_LIST_DIR}/wait_cursor.h
  ${CMAKE_CURRENT_LIST_DIR}/app_srv_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dlg_submit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fetch_proj_dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_exchange.cpp
)
