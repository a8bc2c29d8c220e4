// Record-file reading and writing: not readable or writable yet.
#include "model/records/vtr_workspace.h"

bool VTRDBase::Read(std::FILE*) { return false; }
bool VTRDBase::Write(std::FILE*) { return false; }
bool VTRDBase::WriteFileHeader(std::FILE*, std::int32_t, std::int32_t, std::int32_t) { return false; }
bool VTRDBase::ReadFileHeader(std::FILE*, std::int32_t& nKind, std::int32_t&, std::int32_t&) {
  nKind = 0;
  return false;
}
bool VTRDBase::WriteInt32(std::FILE*, std::int32_t) { return false; }
bool VTRDBase::ReadInt32(std::FILE*, std::int32_t&) { return false; }
bool VTRDBase::WriteLString(std::FILE*, const std::string&) { return false; }
bool VTRDBase::ReadLString(std::FILE*, std::string&) { return false; }
bool VTRPoint::Read(std::FILE*) { return false; }
bool VTRPoint::Write(std::FILE*) { return false; }
bool VTRSize::Read(std::FILE*) { return false; }
bool VTRSize::Write(std::FILE*) { return false; }
template <class Item>
bool VTRRecordList<Item>::Write(std::FILE*) { return false; }
template class VTRRecordList<VTRGroup>;
template class VTRRecordList<VTRRole>;
template class VTRRecordList<VTRUser>;
bool VTRGroups::Read(std::FILE*) { return false; }
bool VTRRoles::Read(std::FILE*) { return false; }
bool VTRUsers::Read(std::FILE*) { return false; }
bool VTRTask::Read(std::FILE*) { return false; }
bool VTRTask::Write(std::FILE*) { return false; }
bool VTRFlow::Read(std::FILE*) { return false; }
bool VTRFlow::Write(std::FILE*) { return false; }
bool VTRLabel::Read(std::FILE*) { return false; }
bool VTRLabel::Write(std::FILE*) { return false; }
bool VTRProcedure::Read(std::FILE*) { return false; }
bool VTRProcedure::Write(std::FILE*) { return false; }
bool VTRProject::Read(std::FILE*) { return false; }
bool VTRProject::Write(std::FILE*) { return false; }
bool VTRWorkspace::Read(std::FILE*) { return false; }
bool VTRWorkspace::Write(std::FILE*) { return false; }
