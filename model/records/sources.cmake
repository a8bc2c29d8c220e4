target_sources(vtr_model PRIVATE
  records/vtr_dbase.cpp
  records/vtr_schemas.cpp
  records/vtr_group.cpp
  records/vtr_procedure.cpp
  records/vtr_project.cpp
  records/vtr_workspace.cpp
)
