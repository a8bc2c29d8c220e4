#pragma once
// The nine attribute schemas. Row order is slot order and the order of the attributes in
// files and archive forms.
#include "model/records/vtr_attr.h"

const VTRSchema& WorkspaceSchema();
const VTRSchema& ProjectSchema();
const VTRSchema& ProcedureSchema();
const VTRSchema& GroupSchema();
const VTRSchema& RoleSchema();
const VTRSchema& UserSchema();
const VTRSchema& TaskSchema();
const VTRSchema& FlowSchema();
const VTRSchema& LabelSchema();

// Built before anything else runs, in the program's fixed order; also built on first use.
void InitSchemas();
