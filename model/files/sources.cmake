target_sources(vtr_model PRIVATE
  files/vtr_record_io.cpp
  files/vtr_record_file.cpp
)
