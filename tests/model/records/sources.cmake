list(APPEND VTR_MODEL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/schema_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/array_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/records_test.cpp
)
