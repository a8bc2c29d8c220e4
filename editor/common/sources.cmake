target_sources(vtr_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cmd_target.h
  ${CMAKE_CURRENT_LIST_DIR}/format_clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_clipboard.h
  ${CMAKE_CURRENT_LIST_DIR}/main_frame_link.h
  ${CMAKE_CURRENT_LIST_DIR}/strip_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strip_picture.h)
