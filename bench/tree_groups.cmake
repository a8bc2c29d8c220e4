vtr_add_bench(bench_tree_groups SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_tree_groups.cpp LIBS vtr_shell Qt6::Test)
