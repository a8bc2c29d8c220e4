target_sources(vtr_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/view_graph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_graph_clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_graph_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_graph_mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_graph_place.cpp)
