list(APPEND VTR_SHELL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/vantrel_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doc_template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recent_file_list.cpp
)
