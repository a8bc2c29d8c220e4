vtr_add_bench(bench_record_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_record_files.cpp LIBS vtr_model)
