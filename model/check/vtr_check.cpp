// The validity check: nothing is checked yet.
#include "model/records/vtr_workspace.h"

bool VTRGroup::Check(std::string&) { return true; }
bool VTRRole::Check(std::string&) { return true; }
bool VTRGroups::Check(std::string&) { return true; }
bool VTRRoles::Check(std::string&) { return true; }
bool VTRTask::Check(std::string&) { return true; }
bool VTRFlow::Check(std::string&) { return true; }
bool VTRProcedure::Check(std::string&) { return true; }
bool VTRProject::Check(std::string&) { return true; }
bool VTRWorkspace::Check(std::string&) { return true; }
