vtr_add_bench(bench_undo_ring SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_undo_ring.cpp LIBS vtr_editor)
