# The server exchange against the stand-in application server on 127.0.0.1.
list(APPEND VTR_SHELL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/exchange_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_server_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/login_dialogs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/submit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fetch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_routes_test.cpp
)

# Memory running out in a request: a program of its own, since it allocates through an
# allocator the tests cap.
if(TARGET vtr_shell)
  vtr_add_gtest(test_exchange_memory QT SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/memory_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/exchange_fixture.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/allocation_cap.cpp
    LIBS vtr_shell vtr_fake_server)
endif()
