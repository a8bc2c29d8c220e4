vtr_add_bench(bench_tree_rename SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_tree_rename.cpp LIBS vtr_shell Qt6::Test)
