list(APPEND VTR_MODEL_TEST_SOURCES
  legacy/legacy_writer.cpp
  legacy/legacy_stream_test.cpp
  legacy/legacy_import_test.cpp
)
