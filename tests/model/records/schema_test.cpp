/*
 * Pins the attribute tables of the record types and the accessors that work on them. A schema
 * gives each slot a key, a type and a default, and a record keeps a parallel array of values, so
 * the order of the rows is part of what is checked. The expected tables are written out by hand
 * and compared with freshly made records. The accessor tests then show how a key finds its slot,
 * and use the scripted prompts because reading an unknown key opens a message. The last test ties
 * the control modes to existing number rows.
 */
#include <gtest/gtest.h>

#include "model/records/vtr_workspace.h"
#include "platform/codepage.h"
#include "tests/support/test_env.h"

namespace {

// One schema row, expected or actual. The key is a borrowed pointer: for actual rows it points
// into the record's schema, which must outlive the row. The default that does not belong to the
// type is still compared, and is 0 or empty in the expected tables.
struct Row {
  const char* key;
  int type;
  int defInt;
  std::string defStr;
};

// Copies the schema in slot order, so that index i of the result is also index i of the record's
// values.
std::vector<Row> RowsOf(const VTRDBase& r) {
  std::vector<Row> out;
  for (int i = 0; i < r.m_nAttrCount; ++i)
    out.push_back({r.m_pSchema[i].key.c_str(), r.m_pSchema[i].type, r.m_pSchema[i].defInt,
                   r.m_pSchema[i].defStr});
  return out;
}

// Short names for the two types keep the tables below readable.
constexpr int N = AttrInt;
constexpr int S = AttrString;

// Every row of the nine schemas, in slot order, with its default.
TEST(Schemas, EveryRowInOrderWithItsDefault) {
  // The record is held through its base class, so one loop can check every type. It also keeps
  // alive the schema that the actual rows point into.
  struct Case {
    const char* name;
    std::unique_ptr<VTRDBase> record;
    std::vector<Row> rows;
  };
  std::vector<Case> cases;
  // The version starts at 1; it is the only number a workspace has.
  cases.push_back({"workspace", std::make_unique<VTRWorkspace>(),
                   {{"Name", S, 0, ""}, {"Desc", S, 0, ""}, {"CreateUser", S, 0, ""},
                    {"CreateDate", S, 0, ""}, {"ModifyUser", S, 0, ""}, {"ModifyDate", S, 0, ""},
                    {"Version", N, 1, ""}}});
  cases.push_back({"project", std::make_unique<VTRProject>(),
                   {{"Name", S, 0, ""}, {"Desc", S, 0, ""}, {"Admin", S, 0, ""},
                    {"CreateUser", S, 0, ""}, {"CreateDate", S, 0, ""}, {"ModifyUser", S, 0, ""},
                    {"ModifyDate", S, 0, ""}, {"EffectiveDate", S, 0, ""}, {"URL", S, 0, ""},
                    {"Version", N, 1, ""}}});
  // The three current IDs start at 9, and the duration and version at 1. The other numbers start
  // at 0.
  cases.push_back({"procedure", std::make_unique<VTRProcedure>(),
                   {{"Name", S, 0, ""}, {"Desc", S, 0, ""}, {"isSub", N, 0, ""},
                    {"InBasketMode", N, 0, ""}, {"Remarks", S, 0, ""}, {"CreateUser", S, 0, ""},
                    {"CreateDate", S, 0, ""}, {"ModifyUser", S, 0, ""}, {"ModifyDate", S, 0, ""},
                    {"URL", S, 0, ""}, {"CurTaskID", N, 9, ""}, {"CurFlowID", N, 9, ""},
                    {"CurLabelID", N, 9, ""}, {"ProcDuration", N, 1, ""}, {"Version", N, 1, ""}}});
  cases.push_back({"group", std::make_unique<VTRGroup>(), {{"Name", S, 0, ""}, {"Desc", S, 0, ""}}});
  cases.push_back({"role", std::make_unique<VTRRole>(), {{"Name", S, 0, ""}, {"Desc", S, 0, ""}}});
  cases.push_back({"user", std::make_unique<VTRUser>(),
                   {{"Name", S, 0, ""}, {"Group", S, 0, ""}, {"Role", S, 0, ""}, {"Status", S, 0, ""}}});
  // The name is the only text in these tables with a default that is not empty, and it is
  // converted because records hold code page 936. The duration starts at 999, the other numbers at
  // 0.
  cases.push_back(
      {"task", std::make_unique<VTRTask>(),
       {{"ProcName", S, 0, ""},       {"Name", S, 0, vtr::Cp("任务")}, {"Desc", S, 0, ""},
        {"DIBID", N, 0, ""},          {"ptAtX", N, 0, ""},            {"ptAtY", N, 0, ""},
        {"TaskID", N, 0, ""},         {"ForwardType", N, 0, ""},      {"TaskGroup", S, 0, ""},
        {"TaskRole", S, 0, ""},       {"TaskDuration", N, 999, ""},   {"LeadDayMode", N, 0, ""},
        {"LaunchProg", S, 0, ""},     {"CaseHandleMode", N, 0, ""},   {"CycleMode", N, 0, ""},
        {"CommentMode", N, 0, ""},    {"CommentGroup", S, 0, ""},     {"CommentRole", S, 0, ""},
        {"SectionValue", S, 0, ""},   {"URL", S, 0, ""},              {"HiddenValue", S, 0, ""},
        {"CommentSectionValue", S, 0, ""}, {"CommentHiddenValue", S, 0, ""},
        {"CommentApplmsg", S, 0, ""}, {"CycleType", N, 0, ""},        {"JoinConfig", N, 0, ""},
        {"FlowType", N, 0, ""},       {"isShowCopy", N, 0, ""},       {"CopyReason", S, 0, ""},
        {"CopyHiddenDiv", S, 0, ""},  {"CopyUrl", S, 0, ""},          {"Attribute1", S, 0, ""},
        {"Attribute2", S, 0, ""},     {"Attribute3", S, 0, ""},       {"Attribute4", S, 0, ""},
        {"Attribute5", S, 0, ""}}});
  // The two ports start at 3, every other number at 0.
  cases.push_back({"flow", std::make_unique<VTRFlow>(),
                   {{"ProcName", S, 0, ""},     {"Name", S, 0, ""},         {"Desc", S, 0, ""},
                    {"Type", S, 0, ""},         {"LineType", N, 0, ""},     {"FlowID", N, 0, ""},
                    {"LabelOffsetX", N, 0, ""}, {"LabelOffsetY", N, 0, ""}, {"PrevTaskID", N, 0, ""},
                    {"NextTaskID", N, 0, ""},   {"ApplMsg", S, 0, ""},      {"SubProcName", S, 0, ""},
                    {"SelectionCode", S, 0, ""}, {"PickMode", N, 0, ""},    {"DistributeMode", N, 0, ""},
                    {"CycleMode", N, 0, ""},    {"BeginPort", N, 3, ""},    {"EndPort", N, 3, ""},
                    {"Pen", N, 0, ""}}});
  // Texts stand only in the first and last slots; all the numbers between them start at 0.
  cases.push_back({"label", std::make_unique<VTRLabel>(),
                   {{"Label", S, 0, ""},          {"ptAtX", N, 0, ""},         {"ptAtY", N, 0, ""},
                    {"LabelOffsetX", N, 0, ""},   {"LabelOffsetY", N, 0, ""},  {"lfHeight", N, 0, ""},
                    {"lfWidth", N, 0, ""},        {"lfEscapement", N, 0, ""},  {"lfOrientation", N, 0, ""},
                    {"lfWeight", N, 0, ""},       {"lfItalic", N, 0, ""},      {"lfUnderline", N, 0, ""},
                    {"lfStrikeOut", N, 0, ""},    {"lfCharSet", N, 0, ""},     {"lfOutPrecision", N, 0, ""},
                    {"lfClipPrecision", N, 0, ""}, {"lfQuality", N, 0, ""},    {"TextColor", N, 0, ""},
                    {"lfFaceName", S, 0, ""}}});

  for (const Case& c : cases) {
    // The trace names the record, and the one in the inner loop the key, since a failure inside
    // shared loops would not say which row it came from.
    SCOPED_TRACE(c.name);
    std::vector<Row> actual = RowsOf(*c.record);
    // This must stop the test when the counts differ, because the loop below indexes both tables
    // by the actual size.
    ASSERT_EQ(actual.size(), c.rows.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      SCOPED_TRACE(c.rows[i].key);
      // Keys are C strings, so the text has to be compared; a plain equality check would compare
      // addresses.
      EXPECT_STREQ(actual[i].key, c.rows[i].key);
      EXPECT_EQ(actual[i].type, c.rows[i].type);
      EXPECT_EQ(actual[i].defInt, c.rows[i].defInt);
      EXPECT_EQ(actual[i].defStr, c.rows[i].defStr);
      // A new record's slot starts at the row's default, the other field at 0 or empty.
      const VTRAttrValue& v = c.record->m_pValues[i];
      // For TaskDuration this expects the number 999 and an empty text; for a task's name, the
      // number 0 and the default text.
      EXPECT_EQ(v.nValue, c.rows[i].type == N ? c.rows[i].defInt : 0);
      EXPECT_EQ(v.strValue, c.rows[i].type == S ? c.rows[i].defStr : "");
    }
  }
}

TEST(Schemas, ListAndGeometryRecordsHaveNoAttributes) {
  VTRGroups groups;
  VTRRoles roles;
  VTRUsers users;
  VTRPoint point;
  VTRSize size;
  std::string report;
  // The list type is spelled out because the five addresses have different types, and a bare
  // braced list could not be deduced.
  for (VTRDBase* r : std::initializer_list<VTRDBase*>{&groups, &roles, &users, &point, &size}) {
    EXPECT_EQ(r->m_nAttrCount, 0);
    EXPECT_EQ(r->m_pSchema, nullptr);
    EXPECT_EQ(r->m_pValues, nullptr);
  }
  // With no attributes there is nothing to reject: the check succeeds and adds nothing to the
  // report.
  EXPECT_TRUE(users.Check(report));
  EXPECT_TRUE(point.Check(report));
  EXPECT_TRUE(size.Check(report));
  EXPECT_EQ(report, "");
}

TEST(Accessors, ReadsIgnoreCaseAndWritesMatchExactly) {
  VTRTask task;
  task.SetInt("TaskID", 42);
  EXPECT_EQ(task.GetInt("taskid"), 42);
  EXPECT_EQ(task.GetInt("TASKID"), 42);
  task.SetInt("taskid", 7);  // lost without a message
  EXPECT_EQ(task.GetInt("TaskID"), 42);
  // The same for texts: "name" does not match "Name" on writing, so the read below still gets the
  // default.
  task.SetString("name", "x");
  EXPECT_EQ(task.GetString("Name"), vtr::Cp("任务"));
  // The accessors do not look at the row's type: the other field of the slot.
  EXPECT_EQ(task.GetString("TaskID"), "");
  // A slot has both a number and a text field, and each setter fills its own. The text is stored
  // beside the 42 without disturbing it.
  task.SetString("TaskID", "carried nowhere");
  EXPECT_EQ(task.GetInt("TaskID"), 42);
  EXPECT_EQ(task.GetString("TaskID"), "carried nowhere");
  EXPECT_TRUE(vtr::test::Prompts().Transcript().empty());
}

TEST(Accessors, AMissingKeyIsShownOncePerRead) {
  auto& prompts = vtr::test::Prompts();
  // Three answers for the three failing reads. The same key is reported again on its second read,
  // and the failing write uses no answer.
  prompts.AnswerMessage(vtr::Answer::Ok).AnswerMessage(vtr::Answer::Ok).AnswerMessage(vtr::Answer::Ok);
  VTRFlow flow;
  // "TaskGroup" is a task's attribute that a flow does not have. The read still returns, with an
  // empty text, or 0 for a number.
  EXPECT_EQ(flow.GetString("TaskGroup"), "");
  EXPECT_EQ(flow.GetString("TaskGroup"), "");
  EXPECT_EQ(flow.GetInt("NoSuchKey"), 0);
  flow.SetInt("NoSuchKey", 1);  // silent
  ASSERT_EQ(prompts.Transcript().size(), 3u);
  for (const auto& call : prompts.Transcript()) {
    // The caption is given and empty, which differs from a caption that is absent and would be
    // replaced by the default one.
    EXPECT_EQ(call.message.caption, std::optional<std::string>(""));
    EXPECT_EQ(call.message.buttons, vtr::MsgButtons::Ok);
  }
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"TaskGroup", "TaskGroup", "NoSuchKey"}));
}

}  // namespace

namespace {

// The control modes name number attributes of their schemas: a misspelt key would be
// lost without a word on writing and read as 0.
TEST(Schemas, ControlModesNameNumberAttributes) {
  VTRTask task;
  for (TaskControl mode : {ControlHandler, ControlCountersign, ControlReview}) {
    // FindAttr gives the slot's index, or a negative number for an unknown key. The check for that
    // has to end the test before the index is used on the schema.
    const std::int32_t slot = task.FindAttr(TaskControlKey(mode));
    ASSERT_GE(slot, 0) << mode;
    EXPECT_EQ(task.m_pSchema[slot].type, AttrInt);
  }
  VTRFlow flow;
  for (FlowControl mode : {FlowPreselectCountersign, FlowDistribute, FlowDirectToHandler}) {
    const std::int32_t slot = flow.FindAttr(FlowControlKey(mode));
    ASSERT_GE(slot, 0) << mode;
    EXPECT_EQ(flow.m_pSchema[slot].type, AttrInt);
  }
  // The modes without a control have no attribute to name, and null says so.
  EXPECT_EQ(TaskControlKey(ControlNone), nullptr);
  EXPECT_EQ(FlowControlKey(FlowControlNone), nullptr);
  // The three of each are distinct attributes.
  EXPECT_STRNE(TaskControlKey(ControlHandler), TaskControlKey(ControlReview));
  EXPECT_STRNE(FlowControlKey(FlowDistribute), FlowControlKey(FlowDirectToHandler));
}

}  // namespace
