target_sources(vtr_model PRIVATE
  check/vtr_check.cpp
)
