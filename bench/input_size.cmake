vtr_add_bench(bench_input_size
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_input_size.cpp ${CMAKE_SOURCE_DIR}/tests/model/legacy/legacy_writer.cpp
  LIBS vtr_model)
