/*
 * Deletes the projects together with their workspace and links each added one back.
 */
#include "model/records/vtr_workspace.h"

VTRWorkspace::~VTRWorkspace() {
  for (VTRProject* p : m_projects) delete p;
  m_projects.Free();
}

void VTRWorkspace::AddProject(VTRProject* pProject) {
  pProject->m_pParent = this;
  m_projects.Add(pProject);
}
