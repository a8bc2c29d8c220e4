target_sources(vtr_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/child_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_scroll_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_support.cpp)
