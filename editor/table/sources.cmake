target_sources(vtr_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/form_disp_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_job.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_columns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_print.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_form.cpp)
