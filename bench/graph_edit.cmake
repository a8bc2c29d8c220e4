vtr_add_bench(bench_graph_edit SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_graph_edit.cpp LIBS vtr_shell Qt6::Test)
