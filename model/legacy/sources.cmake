target_sources(vtr_model PRIVATE
  legacy/legacy_stream.cpp
  legacy/legacy_object.cpp
  legacy/legacy_container.cpp
  legacy/legacy_import.cpp
)
