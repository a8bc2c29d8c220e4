vtr_add_bench(bench_table_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_table_view.cpp LIBS vtr_editor)
