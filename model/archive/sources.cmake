target_sources(vtr_model PRIVATE
  archive/vtr_archive.cpp
)
