vtr_add_bench(bench_project_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_project_list.cpp LIBS vtr_server)
