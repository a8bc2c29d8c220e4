vtr_add_bench(bench_procedure_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_procedure_window.cpp LIBS vtr_shell Qt6::Test)
