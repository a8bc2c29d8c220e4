/*
 * Builds the attribute tables on first use and hands out the same object on each later call. A
 * Rows function holds its rows in a static vector, Of wraps their address and count, and the
 * public accessor keeps that wrapper in a static of its own. The rows are not copied into the
 * schema, so the vectors must keep their storage unchanged for as long as a record uses it.
 */
#include "model/records/vtr_schemas.h"

#include <vector>

#include "platform/codepage.h"

namespace {

using Rows = std::vector<VTRAttrDef>;
constexpr std::int32_t N = AttrInt;
constexpr std::int32_t S = AttrString;

// Borrows the vector's storage: a temporary, or a vector that later grows, would leave the schema
// pointing at freed memory. WorkspaceRows gives a count of 7.
VTRSchema Of(const Rows& rows) { return {rows.data(), static_cast<std::int32_t>(rows.size())}; }

const Rows& WorkspaceRows() {
  static const Rows rows = {
      {"Name", S}, {"Desc", S}, {"CreateUser", S}, {"CreateDate", S},
      {"ModifyUser", S}, {"ModifyDate", S}, {"Version", N, 1},
  };
  return rows;
}

const Rows& ProjectRows() {
  static const Rows rows = {
      {"Name", S},       {"Desc", S},       {"Admin", S},         {"CreateUser", S},
      {"CreateDate", S}, {"ModifyUser", S}, {"ModifyDate", S},    {"EffectiveDate", S},
      {"URL", S},        {"Version", N, 1},
  };
  return rows;
}

const Rows& ProcedureRows() {
  static const Rows rows = {
      {"Name", S},         {"Desc", S},          {"isSub", N, 0},      {"InBasketMode", N, 0},
      {"Remarks", S},      {"CreateUser", S},    {"CreateDate", S},    {"ModifyUser", S},
      {"ModifyDate", S},   {"URL", S},           {"CurTaskID", N, 9},  {"CurFlowID", N, 9},
      {"CurLabelID", N, 9}, {"ProcDuration", N, 1}, {"Version", N, 1},
  };
  return rows;
}

// Serves groups directly and roles through a copy, so a row added here reaches both.
const Rows& NameDescRows() {
  static const Rows rows = {{"Name", S}, {"Desc", S}};
  return rows;
}

const Rows& UserRows() {
  static const Rows rows = {{"Name", S}, {"Group", S}, {"Role", S}, {"Status", S}};
  return rows;
}

// VTRProcedure reads or sets "Name", "DIBID", "TaskID", "TaskGroup", "TaskRole", "CommentRole" and
// "ProcName" by these exact strings, and TaskControlKey returns three more, so a key renamed here
// must change there too.
const Rows& TaskRows() {
  static const Rows rows = {
      {"ProcName", S},
      {"Name", S, vtr::Cp("任务")},
      {"Desc", S},
      {"DIBID", N, 0},
      {"ptAtX", N, 0},
      {"ptAtY", N, 0},
      {"TaskID", N, 0},
      {"ForwardType", N, 0},
      {"TaskGroup", S},
      {"TaskRole", S},
      {"TaskDuration", N, 999},
      {"LeadDayMode", N, 0},
      {"LaunchProg", S},
      {"CaseHandleMode", N, 0},
      {"CycleMode", N, 0},
      {"CommentMode", N, 0},
      {"CommentGroup", S},
      {"CommentRole", S},
      {"SectionValue", S},
      {"URL", S},
      {"HiddenValue", S},
      {"CommentSectionValue", S},
      {"CommentHiddenValue", S},
      {"CommentApplmsg", S},
      {"CycleType", N, 0},
      {"JoinConfig", N, 0},
      {"FlowType", N, 0},
      {"isShowCopy", N, 0},
      {"CopyReason", S},
      {"CopyHiddenDiv", S},
      {"CopyUrl", S},
      {"Attribute1", S},
      {"Attribute2", S},
      {"Attribute3", S},
      {"Attribute4", S},
      {"Attribute5", S},
  };
  return rows;
}

// FlowControlKey picks among "CycleMode", "DistributeMode" and "PickMode"; the first is also a
// task key, where it selects a different control.
const Rows& FlowRows() {
  static const Rows rows = {
      {"ProcName", S},     {"Name", S},           {"Desc", S},         {"Type", S},
      {"LineType", N, 0},  {"FlowID", N, 0},      {"LabelOffsetX", N, 0}, {"LabelOffsetY", N, 0},
      {"PrevTaskID", N, 0}, {"NextTaskID", N, 0}, {"ApplMsg", S},      {"SubProcName", S},
      {"SelectionCode", S}, {"PickMode", N, 0},   {"DistributeMode", N, 0}, {"CycleMode", N, 0},
      {"BeginPort", N, 3}, {"EndPort", N, 3},     {"Pen", N, 0},
  };
  return rows;
}

// The "lf" rows carry field names of the Windows LOGFONT structure in its order, with "TextColor"
// set in before "lfFaceName" and no row for lfPitchAndFamily.
const Rows& LabelRows() {
  static const Rows rows = {
      {"Label", S},          {"ptAtX", N, 0},         {"ptAtY", N, 0},        {"LabelOffsetX", N, 0},
      {"LabelOffsetY", N, 0}, {"lfHeight", N, 0},     {"lfWidth", N, 0},      {"lfEscapement", N, 0},
      {"lfOrientation", N, 0}, {"lfWeight", N, 0},    {"lfItalic", N, 0},     {"lfUnderline", N, 0},
      {"lfStrikeOut", N, 0}, {"lfCharSet", N, 0},     {"lfOutPrecision", N, 0}, {"lfClipPrecision", N, 0},
      {"lfQuality", N, 0},   {"TextColor", N, 0},     {"lfFaceName", S},
  };
  return rows;
}

}  // namespace

const VTRSchema& WorkspaceSchema() { static const VTRSchema s = Of(WorkspaceRows()); return s; }
const VTRSchema& ProjectSchema() { static const VTRSchema s = Of(ProjectRows()); return s; }
const VTRSchema& ProcedureSchema() { static const VTRSchema s = Of(ProcedureRows()); return s; }
const VTRSchema& GroupSchema() { static const VTRSchema s = Of(NameDescRows()); return s; }
// Roles have the same rows as groups, in a table of their own.
const VTRSchema& RoleSchema() {
  // A second static vector gives the role rows an address different from that of the group rows; s
  // must be initialised after it because it points into it.
  static const Rows rows = NameDescRows();
  static const VTRSchema s = Of(rows);
  return s;
}
const VTRSchema& UserSchema() { static const VTRSchema s = Of(UserRows()); return s; }
const VTRSchema& TaskSchema() { static const VTRSchema s = Of(TaskRows()); return s; }
const VTRSchema& FlowSchema() { static const VTRSchema s = Of(FlowRows()); return s; }
const VTRSchema& LabelSchema() { static const VTRSchema s = Of(LabelRows()); return s; }

// The returned references are dropped; the calls matter for running the static initialisers, and a
// repeated call builds nothing.
void InitSchemas() {
  WorkspaceSchema();
  ProjectSchema();
  ProcedureSchema();
  GroupSchema();
  RoleSchema();
  UserSchema();
  TaskSchema();
  FlowSchema();
  LabelSchema();
}
