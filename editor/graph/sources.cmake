target_sources(vtr_editor PRIVATE ${CMAKE_CURRENT_LIST_DIR}/view_graph.cpp)
