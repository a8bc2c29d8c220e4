# The server exchange against the stand-in application server on 127.0.0.1.
list(APPEND VTR_SHELL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/exchange_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_server_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/login_dialogs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/submit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fetch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_routes_test.cpp
)
