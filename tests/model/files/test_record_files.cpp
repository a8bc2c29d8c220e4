/*
 * Checks the record file format from both sides: records are written to bytes and compared with
 * bytes spelt out by hand, and hand-built, cut or damaged bytes are read back into records.
 * In-memory streams carry the tests of single records and headers, while whole files go through
 * the byte-string calls, and a few tests use real files in a temporary folder. Expected bytes come
 * from the fixture's byte builder and the row tables below, not from the program's schemas, so a
 * change of key, order or type in the format shows up as a failure here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "model/files/vtr_record_file.h"
#include "model/records/vtr_workspace.h"
#include "tests/model/files/record_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using vtr::Cp;
namespace fx = vtr::fixture;

using fx::Bytes;

// Gives the whole file, header included, as SaveRecordFile would put it on disk. A refused write
// is reported without ending the test, so the caller then compares whatever is in the string.
// Saving trims the record's texts in place, so the record passed in can change.
std::string BytesOf(std::int32_t kind, VTRDBase& record) {
  std::string out;
  EXPECT_TRUE(WriteRecordBytes(kind, record, out));
  return out;
}

// What one record's Write puts on a stream.
std::string Written(VTRDBase& record) {
  // open_memstream allocates the buffer and sets both variables, but they are only dependable
  // after a flush or a close. That is why the stream is closed before the string is built, and why
  // the buffer is freed here afterwards. The length is passed explicitly because record bytes are
  // full of zeros.
  char* buf = nullptr;
  std::size_t size = 0;
  std::FILE* fp = open_memstream(&buf, &size);
  EXPECT_TRUE(record.Write(fp));
  std::fclose(fp);
  std::string out(buf, size);
  std::free(buf);
  return out;
}

// Reads one record from bytes with the record's own Read, as the loaders do.
bool ReadFrom(const std::string& bytes, VTRDBase& record) {
  // fmemopen takes a non-const pointer even for reading; mode "rb" never writes through it. The
  // stream reads straight from the string, which must stay alive until fclose. Bytes left over
  // after the record are not noticed here, so a true result does not prove that the input was used
  // up.
  std::FILE* fp = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  bool ok = record.Read(fp);
  std::fclose(fp);
  return ok;
}

TEST(RecordFiles, GroupListIsExactlyTheseSixtyBytes) {
  VTRGroups groups;
  auto* g = new VTRGroup;
  g->SetString("Name", "G");
  groups.Add(g);
  // Adds up as 15 bytes of header (4 + 3 for the tag, 4 + 4 for the version), then 12 for the
  // list's empty attribute block, the count of one group and that group's attribute count. The
  // Name entry takes 4 + 4 + 4 + 4 + 1 = 17 and the empty Desc 16, giving 60.
  const std::string expected =
      Bytes().Header("VQG").I(0).I(1).I(2).T("Name", "G").T("Desc", "").s;
  ASSERT_EQ(expected.size(), 60u);
  EXPECT_EQ(BytesOf(FileGroups, groups), expected);
  // Pins the byte order without the help of the Bytes builder: each number is a little-endian
  // int32, so length 3 is 03 00 00 00. The explicit length 15 is needed because the literal
  // contains zero bytes, at which a plain conversion would stop.
  EXPECT_EQ(expected.substr(0, 15), std::string("\3\0\0\0VQG\3\0\0\0\1\0\0\0", 15));
}

TEST(RecordFiles, EmptyProcedureFileIs334Bytes) {
  VTRProcedure proc;
  proc.SetString("Name", "P");
  // Each entry costs 12 bytes plus its key and its text. Fifteen entries give 180, their keys 122
  // and the "P" 1; with the header's 15, the attribute count's 4 and 12 for the three zero child
  // counts the file is 334 bytes. The values 9, 1 and 0 are the defaults of a new procedure, so
  // changing a default changes this file too.
  const std::string expected = Bytes()
                                   .Header("VQF")
                                   .I(15)
                                   .T("Name", "P")
                                   .T("Desc", "")
                                   .N("isSub", 0)
                                   .N("InBasketMode", 0)
                                   .T("Remarks", "")
                                   .T("CreateUser", "")
                                   .T("CreateDate", "")
                                   .T("ModifyUser", "")
                                   .T("ModifyDate", "")
                                   .T("URL", "")
                                   .N("CurTaskID", 9)
                                   .N("CurFlowID", 9)
                                   .N("CurLabelID", 9)
                                   .N("ProcDuration", 1)
                                   .N("Version", 1)
                                   .I(0)
                                   .I(0)
                                   .I(0)
                                   .s;
  ASSERT_EQ(expected.size(), 334u);
  EXPECT_EQ(BytesOf(FileProcedure, proc), expected);
}

// The tail compared is seven int32 values, 28 bytes: the count 2, then three numbers for each
// point. Looking only at the tail keeps the test independent of the flow's attribute values.
TEST(RecordFiles, AFlowEndsWithItsCountedRoutePoints) {
  VTRFlow flow;
  flow.AddPoint(new VTRPoint(7, -8));
  flow.AddPoint(new VTRPoint(9, 10));
  const std::string bytes = Written(flow);
  // 19 attributes, then the point count and each point: its empty block, x, y.
  EXPECT_EQ(bytes.substr(bytes.size() - 28), Bytes().I(2).I(0).I(7).I(-8).I(0).I(9).I(10).s);
}

// ---- one file of each kind, byte for byte ----

// The rows of each schema as the file format has them, written out here so that a
// mistake the writer and the reader share cannot pass.
struct Row {
  const char* key;
  bool bText;
};
// Short names keep the tables below readable. Some tests reuse them for locals, such as the loop
// counter n, and inside those scopes the constants are hidden.
constexpr bool s = true, n = false;
// The tables must follow the file order exactly, and their length is the attribute count written
// before the entries: a workspace block starts with 7. When an attribute is added to a schema, its
// row has to be added here at the same place, or the byte comparison fails.
const std::vector<Row> kWorkspaceRows = {{"Name", s},       {"Desc", s},       {"CreateUser", s}, {"CreateDate", s},
                                         {"ModifyUser", s}, {"ModifyDate", s}, {"Version", n}};
const std::vector<Row> kProjectRows = {{"Name", s},       {"Desc", s},       {"Admin", s},
                                       {"CreateUser", s}, {"CreateDate", s}, {"ModifyUser", s},
                                       {"ModifyDate", s}, {"EffectiveDate", s}, {"URL", s},
                                       {"Version", n}};
const std::vector<Row> kProcedureRows = {
    {"Name", s},       {"Desc", s},       {"isSub", n},     {"InBasketMode", n}, {"Remarks", s},
    {"CreateUser", s}, {"CreateDate", s}, {"ModifyUser", s}, {"ModifyDate", s},  {"URL", s},
    {"CurTaskID", n},  {"CurFlowID", n},  {"CurLabelID", n}, {"ProcDuration", n}, {"Version", n}};
// Shared by groups and roles, whose entries have the same two rows. This equal layout is also what
// lets a roles file be imported into a group list further down.
const std::vector<Row> kNameDescRows = {{"Name", s}, {"Desc", s}};
const std::vector<Row> kUserRows = {{"Name", s}, {"Group", s}, {"Role", s}, {"Status", s}};
const std::vector<Row> kTaskRows = {
    {"ProcName", s},      {"Name", s},         {"Desc", s},           {"DIBID", n},
    {"ptAtX", n},         {"ptAtY", n},        {"TaskID", n},         {"ForwardType", n},
    {"TaskGroup", s},     {"TaskRole", s},     {"TaskDuration", n},   {"LeadDayMode", n},
    {"LaunchProg", s},    {"CaseHandleMode", n}, {"CycleMode", n},    {"CommentMode", n},
    {"CommentGroup", s},  {"CommentRole", s},  {"SectionValue", s},   {"URL", s},
    {"HiddenValue", s},   {"CommentSectionValue", s}, {"CommentHiddenValue", s}, {"CommentApplmsg", s},
    {"CycleType", n},     {"JoinConfig", n},   {"FlowType", n},       {"isShowCopy", n},
    {"CopyReason", s},    {"CopyHiddenDiv", s}, {"CopyUrl", s},       {"Attribute1", s},
    {"Attribute2", s},    {"Attribute3", s},   {"Attribute4", s},     {"Attribute5", s}};
const std::vector<Row> kFlowRows = {
    {"ProcName", s},     {"Name", s},          {"Desc", s},         {"Type", s},         {"LineType", n},
    {"FlowID", n},       {"LabelOffsetX", n},  {"LabelOffsetY", n}, {"PrevTaskID", n},   {"NextTaskID", n},
    {"ApplMsg", s},      {"SubProcName", s},   {"SelectionCode", s}, {"PickMode", n},    {"DistributeMode", n},
    {"CycleMode", n},    {"BeginPort", n},     {"EndPort", n},      {"Pen", n}};
const std::vector<Row> kLabelRows = {
    {"Label", s},          {"ptAtX", n},        {"ptAtY", n},          {"LabelOffsetX", n},   {"LabelOffsetY", n},
    {"lfHeight", n},       {"lfWidth", n},      {"lfEscapement", n},   {"lfOrientation", n},  {"lfWeight", n},
    {"lfItalic", n},       {"lfUnderline", n},  {"lfStrikeOut", n},    {"lfCharSet", n},      {"lfOutPrecision", n},
    {"lfClipPrecision", n}, {"lfQuality", n},   {"TextColor", n},      {"lfFaceName", s}};

// A value of its own for every attribute: texts name their record and key (one in
// Chinese), numbers count up from the record's base.
std::string TextOf(std::string_view tag, const Row& row) {
  return std::string(tag) == "t" && std::string_view(row.key) == "Name" ? Cp("审批") : std::string(tag) + "." + row.key;
}

// Numbers use the row's index in the whole table, not a count of the numeric rows, so text rows
// leave gaps. With base 400, TaskID at index 6 becomes 406. The bases lie 100 apart, more than the
// longest table has rows, so the ranges of two records do not overlap.
void Fill(VTRDBase& record, const std::vector<Row>& rows, std::string_view tag, std::int32_t nBase) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].bText)
      record.SetString(rows[i].key, TextOf(tag, rows[i]));
    else
      record.SetInt(rows[i].key, nBase + static_cast<std::int32_t>(i));
  }
}

// The expected counterpart of Fill: it must derive each value by the same rule, from the same
// table, tag and base. It covers only the attribute count and the entries; positions, sizes,
// points and child lists are appended by the caller.
Bytes Block(const std::vector<Row>& rows, std::string_view tag, std::int32_t nBase) {
  Bytes b;
  b.I(static_cast<std::int32_t>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].bText)
      b.T(rows[i].key, TextOf(tag, rows[i]));
    else
      b.N(rows[i].key, nBase + static_cast<std::int32_t>(i));
  }
  return b;
}

// Builds a workspace with one of everything below it, each record filled with its own tag and
// base, then assembles the expected bytes from the innermost record outwards. The same body
// strings serve in several files, which shows that a record is laid out alike whether it is the
// root of a file or nested in another.
TEST(RecordFiles, OneFileOfEachKindByteForByte) {
  VTRWorkspace ws;
  Fill(ws, kWorkspaceRows, "w", 100);
  auto* proj = new VTRProject;
  Fill(*proj, kProjectRows, "p", 200);
  auto* group = new VTRGroup;
  Fill(*group, kNameDescRows, "g", 0);
  proj->m_groupList.Add(group);
  auto* role = new VTRRole;
  Fill(*role, kNameDescRows, "r", 0);
  proj->m_roleList.Add(role);
  auto* user = new VTRUser;
  Fill(*user, kUserRows, "u", 0);
  proj->m_userList.Add(user);
  auto* proc = new VTRProcedure;
  Fill(*proc, kProcedureRows, "f", 300);
  auto* task = new VTRTask;
  Fill(*task, kTaskRows, "t", 400);
  task->m_pos.x = 11;
  task->m_pos.y = -12;
  task->m_size.cx = 13;
  task->m_size.cy = 14;
  proc->AddTask(task);
  auto* flow = new VTRFlow;
  Fill(*flow, kFlowRows, "l", 500);
  flow->AddPoint(new VTRPoint(21, -22));
  flow->AddPoint(new VTRPoint(23, -24));
  proc->AddFlow(flow);
  auto* label = new VTRLabel;
  Fill(*label, kLabelRows, "b", 600);
  label->m_pos.x = 31;
  label->m_pos.y = -32;
  proc->AddLabel(label);
  proj->AddProcedure(proc);
  ws.AddProject(proj);

  // After each record's attribute block: a point and a size are an empty block and two
  // numbers; a list is an empty block, a count and its members.
  const std::string taskBody = Block(kTaskRows, "t", 400).I(0).I(11).I(-12).I(0).I(13).I(14).s;
  const std::string flowBody = Block(kFlowRows, "l", 500).I(2).I(0).I(21).I(-22).I(0).I(23).I(-24).s;
  const std::string labelBody = Block(kLabelRows, "b", 600).I(0).I(31).I(-32).s;
  // The three child lists of a procedure are a bare count followed by the members, in the order
  // tasks, flows, labels. They have no empty attribute block in front, unlike the group, role and
  // user lists.
  const std::string procBody =
      Block(kProcedureRows, "f", 300).I(1).Raw(taskBody).I(1).Raw(flowBody).I(1).Raw(labelBody).s;
  const std::string groupsBody = Bytes().I(0).I(1).Raw(Block(kNameDescRows, "g", 0).s).s;
  const std::string rolesBody = Bytes().I(0).I(1).Raw(Block(kNameDescRows, "r", 0).s).s;
  const std::string usersBody = Bytes().I(0).I(1).Raw(Block(kUserRows, "u", 0).s).s;
  const std::string projBody =
      Block(kProjectRows, "p", 200).Raw(groupsBody).Raw(rolesBody).Raw(usersBody).I(1).Raw(procBody).s;
  const std::string wsBody = Block(kWorkspaceRows, "w", 100).I(1).Raw(projBody).s;

  // The record pointers only borrow: the project, procedure and lists stay part of the workspace
  // tree while they are saved as files of their own. The workspace must stay first, because its
  // expected bytes are used again after the loop through cases[0].
  struct Case {
    std::int32_t kind;
    VTRDBase* record;
    std::string expected;
  } cases[] = {
      {FileWorkspace, &ws, Bytes().Header("VQW").Raw(wsBody).s},
      {FileProject, proj, Bytes().Header("VQP").Raw(projBody).s},
      {FileProcedure, proc, Bytes().Header("VQF").Raw(procBody).s},
      {FileGroups, &proj->m_groupList, Bytes().Header("VQG").Raw(groupsBody).s},
      {FileRoles, &proj->m_roleList, Bytes().Header("VQR").Raw(rolesBody).s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(BytesOf(c.kind, *c.record), c.expected);
    // The reader takes back exactly what the bytes say.
    RecordFileLoad load = LoadRecordBytes(c.expected);
    ASSERT_TRUE(load.Ok());
    // Also shows that loading does not normalise values it finds set: the procedure's isSub is 302
    // here (base 300, index 2) and has to come back as 302, not as 1.
    EXPECT_EQ(BytesOf(c.kind, *load.pRecord), c.expected);
  }
  // Equal bytes could hide a value kept under the wrong accessor, so a few are read through the
  // getters. 406 is base 400 plus index 6; the size, route point, font name and user status each
  // lie in a different part of the tree.
  auto back = LoadRecordBytes(cases[0].expected).Take<VTRWorkspace>();
  ASSERT_TRUE(back);
  const VTRProcedure* p = back->m_projects[0]->GetProcedure(0);
  EXPECT_EQ(p->GetTask(0)->GetString("Name"), Cp("审批"));
  EXPECT_EQ(p->GetTask(0)->GetInt("TaskID"), 406);
  EXPECT_EQ(p->GetTask(0)->m_size.cy, 14);
  EXPECT_EQ(p->GetFlow(0)->GetPoint(1)->y, -24);
  EXPECT_EQ(p->GetLabel(0)->GetString("lfFaceName"), "b.lfFaceName");
  EXPECT_EQ(back->m_projects[0]->m_userList.GetAt(0)->GetString("Status"), "u.Status");
}

// Uses the valid sample project instead of filled rows. The equality of bytes relies on the
// fixture having its procedures in name order with isSub set: loading sorts and marks, so a
// project in another state would be written differently the second time.
TEST(RecordFiles, EveryFileKindReadsBackToTheSameBytes) {
  auto proj = fx::SmallProject();
  const std::string projectBytes = BytesOf(FileProject, *proj);

  VTRWorkspace ws;
  ws.SetString("Name", Cp("空间"));
  // release() hands the project over to the workspace, which keeps it as its child; holding on to
  // the unique_ptr as well would leave two owners.
  ws.AddProject(fx::SmallProject().release());
  ws.AddProject(fx::NewProject("Second").release());

  struct Case {
    std::int32_t kind;
    VTRDBase* record;
  } cases[] = {
      {FileWorkspace, &ws},
      {FileProject, proj.get()},
      {FileProcedure, proj->GetProcedure(0)},
      {FileGroups, &proj->m_groupList},
      {FileRoles, &proj->m_roleList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string bytes = BytesOf(c.kind, *c.record);
    RecordFileLoad load = LoadRecordBytes(bytes);
    ASSERT_TRUE(load.Ok());
    EXPECT_EQ(load.header.nKind, c.kind);
    EXPECT_EQ(load.header.nMajor, 3);
    EXPECT_EQ(load.header.nMinor, 1);
    EXPECT_EQ(BytesOf(c.kind, *load.pRecord), bytes);
  }

  // The contents, not only the bytes, come back.
  std::unique_ptr<VTRProject> back = LoadRecordBytes(projectBytes).Take<VTRProject>();
  // Procedure 0 is "Main", as "Main" sorts before "Sub". The parent pointers are not part of the
  // bytes, so finding them set shows that the reader attaches each child to its new owner.
  ASSERT_TRUE(back);
  ASSERT_EQ(back->GetProcedureCount(), 2);
  EXPECT_EQ(back->m_userList.GetAt(0)->GetString("Status"), "on");
  const VTRProcedure* main = back->GetProcedure(0);
  EXPECT_EQ(main->m_pParent, back.get());
  EXPECT_EQ(main->GetTask(1)->m_pos.y, -300);
  EXPECT_EQ(main->GetTask(1)->m_size.cy, 40);
  EXPECT_EQ(main->GetTask(1)->m_pParent, main);
  EXPECT_EQ(main->GetTask(1)->GetString("Name"), Cp("审批"));
  EXPECT_EQ(main->GetFlow(0)->GetPointCount(), 2);
  EXPECT_EQ(main->GetFlow(0)->GetPoint(1)->x, 3);
  EXPECT_EQ(main->GetLabel(0)->m_pos.x, 5);
  EXPECT_EQ(main->GetLabel(0)->GetInt("lfHeight"), -12);
  // Take checks the type of the loaded record: a project asked for as a workspace gives an empty
  // pointer, not a wrongly cast one.
  EXPECT_FALSE(LoadRecordBytes(projectBytes).Take<VTRWorkspace>());
}

// Covers what a load works out beyond the stored bytes: the order of the procedures, the names
// each one calls and the isSub marks. The source project is deliberately unsorted and has only "b"
// marked, so the results for the others must come from the load.
TEST(RecordFiles, LoadingRebuildsCallsMarksSubProceduresAndSortsByBytes) {
  VTRProject proj;
  const char* names[] = {"b", "Main", "Sub", "a", "中文", "B", "Aux"};
  for (const char* n : names) fx::AddProcedure(proj, n);
  proj.FindProcedure("b")->SetInt("isSub", 1);  // stays marked although nothing calls it
  VTRProcedure* main = proj.FindProcedure("Main");
  fx::AddTask(*main, kNodeSubFlow, 11, "Sub");
  fx::AddTask(*main, 136, 12, "Aux");
  fx::AddTask(*main, kNodeAuxFlow, 13, "Aux");
  fx::AddTask(*main, kNodeSubFlow, 14, "sub");  // no procedure of that exact name
  fx::AddProcedure(proj, "Sub")->SetString("Desc", "second");  // only the first of a name is called

  auto back = LoadRecordBytes(BytesOf(FileProject, proj)).Take<VTRProject>();
  ASSERT_TRUE(back);
  std::vector<std::string> order;
  for (const VTRProcedure* p : back->m_procedures) order.push_back(p->GetString("Name"));
  // Plain byte order puts upper case before lower case, so "B" comes before "a", and the Chinese
  // name last because its first byte is above 127. The two procedures called "Sub" keep their
  // relative order: the one added later, with Desc "second", is at index 4.
  EXPECT_EQ(order, (std::vector<std::string>{"Aux", "B", "Main", "Sub", "Sub", "a", "b", Cp("中文")}));
  EXPECT_EQ(back->GetProcedure(4)->GetString("Desc"), "second");
  EXPECT_EQ(back->GetProcedure(4)->GetInt("isSub"), 0);
  const VTRProcedure* loadedMain = back->FindProcedure("Main");
  // The names stand in the order of the calling tasks, not sorted, and "Aux" appears once. "sub"
  // is kept although it matches no procedure, since names are compared with case; it therefore
  // marks nothing.
  EXPECT_EQ(std::vector<std::string>(loadedMain->m_subProcNames.begin(), loadedMain->m_subProcNames.end()),
            (std::vector<std::string>{"Sub", "Aux", "sub"}));
  for (const char* n : {"Sub", "Aux", "b"}) EXPECT_EQ(back->FindProcedure(n)->GetInt("isSub"), 1) << n;
  for (const char* n : {"Main", "a", "B"}) EXPECT_EQ(back->FindProcedure(n)->GetInt("isSub"), 0) << n;
}

// The save has to run before the record is inspected, because writing is what trims the original.
// Spaces, tabs, line ends, vertical tabs and form feeds go from both ends, and a text made only of
// them becomes empty.
TEST(RecordFiles, SavingTrimsTextsInTheFileAndInTheRecord) {
  VTRProcedure proc;
  proc.SetString("Name", " \t P \r\n");
  VTRTask* t = fx::AddTask(proc, 136, 10, "  审批 ");
  t->SetString("Desc", "\v\f");
  auto back = LoadRecordBytes(BytesOf(FileProcedure, proc)).Take<VTRProcedure>();
  ASSERT_TRUE(back);
  EXPECT_EQ(proc.GetString("Name"), "P");
  EXPECT_EQ(t->GetString("Name"), Cp("审批"));
  EXPECT_EQ(t->GetString("Desc"), "");
  EXPECT_EQ(back->GetString("Name"), "P");
  EXPECT_EQ(back->GetTask(0)->GetString("Name"), Cp("审批"));
}

// A version passes when major is below 4, or is 4 with minor at most 0. So 3.9 and -1.99 are
// accepted and 4.1 is not: minor counts only when major is 4. Tags are matched with case and in
// full, so "vqp" and "VQPX" fail.
TEST(RecordFiles, HeaderAcceptsTheFiveTagsUpToVersionFourZero) {
  struct Case {
    std::string tag;
    std::int32_t major, minor;
    bool accepted;
    std::int32_t kind;
  } cases[] = {
      {"VQW", 3, 1, true, 1},  {"VQP", 4, 0, true, 2},   {"VQF", 3, 7, true, 3},
      {"VQG", 3, 9, true, 4},  {"VQR", 0, -5, true, 5},  {"VQP", 4, -1, true, 2},
      {"VQP", 4, 1, false, 2}, {"VQP", 5, 0, false, 2},  {"VQP", -1, 99, true, 2},
      {"vqp", 3, 1, false, 0}, {"VQX", 3, 1, false, 0},  {"VQPX", 3, 1, false, 0},
      {"", 3, 1, false, 0},    {std::string("VQP\0", 4), 3, 1, true, 2},  // texts end at a zero byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag + " " + std::to_string(c.major) + "." + std::to_string(c.minor));
    const std::string bytes = Bytes().Header(c.tag, c.major, c.minor).s;
    std::FILE* fp = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    // The kind starts at -1 so that the 0 reported for an unknown tag is seen to be set by the
    // call. Refused headers still fill in what was read: version 4.1 of "VQP" reports kind 2, and
    // an unknown tag still reports its version numbers.
    std::int32_t kind = -1, major = 0, minor = 0;
    EXPECT_EQ(VTRDBase::ReadFileHeader(fp, kind, major, minor), c.accepted);
    std::fclose(fp);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
  }
}

TEST(RecordFiles, HeaderRefusesShortFilesAndHugeTagsWithoutReadingOn) {
  const std::string good = Bytes().Header("VQP").s;
  // A full header is 15 bytes, so this tries lengths 0 to 14, cutting inside the tag length, the
  // tag and both version numbers. A refused header gives no record at all, unlike damage further
  // on.
  for (std::size_t n = 0; n < good.size(); ++n) {
    RecordFileLoad load = LoadRecordBytes(good.substr(0, n));
    EXPECT_EQ(load.nStatus, RecordFileStatus::HeaderRefused) << n;
    EXPECT_FALSE(load.pRecord);
  }

  const std::string huge = Bytes().I(40000).Raw(std::string(40000, 'V')).s;
  std::FILE* fp = fmemopen(const_cast<char*>(huge.data()), huge.size(), "rb");
  std::int32_t kind = -1, major = 0, minor = 0;
  EXPECT_FALSE(VTRDBase::ReadFileHeader(fp, kind, major, minor));
  // Position 4 means that only the length was read: 40000 is refused before any of the tag's bytes
  // are taken from the stream.
  EXPECT_EQ(std::ftell(fp), 4);
  EXPECT_EQ(kind, 0);
  std::fclose(fp);
}

TEST(RecordFiles, HeaderWriterRefusesKindsOutsideTheFive) {
  // The values lie just outside the range 1 to 5 on both sides, plus a negative one. The stream
  // must stay empty, so the kind has to be checked before the first byte is written.
  for (std::int32_t kind : {0, 6, -1}) {
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* fp = open_memstream(&buf, &size);
    EXPECT_FALSE(VTRDBase::WriteFileHeader(fp, kind, 3, 1));
    std::fclose(fp);
    EXPECT_EQ(size, 0u);
    std::free(buf);
  }
  VTRProcedure proc;
  std::string out;
  EXPECT_FALSE(WriteRecordBytes(FileProject, proc, out));  // header and body would disagree
}

// An entry that cannot be used must still be consumed to its full length, or each later entry
// would be read from the wrong offset. The good entries placed after the bad ones prove this, and
// the six numbers at the end only fit if all eight entries were stepped over correctly.
TEST(RecordFiles, AttributeReaderSkipsWhatItDoesNotKnow) {
  const std::string block = Bytes()
                                .I(8)
                                .N("taskid", 77)          // key case does not matter
                                .T("DIBID", "136")        // stored as another type: skipped
                                .N("NoSuchKey", 5)        // outside the schema: skipped
                                .S("Odd").I(2)            // a type with no value
                                .T("Name", std::string("ab\0cd", 5))  // cut at the zero byte
                                .T("TASKGROUP", "G.x")
                                .N("TaskDuration", -3)
                                .T("URL", std::string(kMaxFileTextLength, 'u'))
                                .I(0).I(0).I(0)  // position
                                .I(0).I(0).I(0)  // size
                                .s;
  VTRTask task;
  ASSERT_TRUE(ReadFrom(block, task));
  EXPECT_EQ(task.GetInt("TaskID"), 77);
  // Stays at its default 0: the text "136" is not converted to a number.
  EXPECT_EQ(task.GetInt("DIBID"), 0);
  EXPECT_EQ(task.GetString("Name"), "ab");
  EXPECT_EQ(task.GetString("TaskGroup"), "G.x");
  EXPECT_EQ(task.GetInt("TaskDuration"), -3);
  EXPECT_EQ(task.GetString("URL").size(), static_cast<std::size_t>(kMaxFileTextLength));
  EXPECT_EQ(task.GetString("Attribute5"), "");  // missing entries keep their defaults
  EXPECT_EQ(task.GetInt("LeadDayMode"), 0);

  VTRTask empty;
  // Zero attributes is a valid block, so the task keeps its built-in name and duration of 999. The
  // rest is the position (1, 2) and the size (3, 4), each behind an empty block of its own.
  ASSERT_TRUE(ReadFrom(Bytes().I(0).I(0).I(1).I(2).I(0).I(3).I(4).s, empty));
  EXPECT_EQ(empty.GetString("Name"), Cp("任务"));
  EXPECT_EQ(empty.GetInt("TaskDuration"), 999);
  EXPECT_EQ(empty.m_pos.x, 1);
  EXPECT_EQ(empty.m_size.cy, 4);
}

TEST(RecordFiles, ReaderRefusesBadLengths) {
  // Three cases break the limits on a length itself, too long or below zero, and two have a
  // plausible length or count with too few bytes behind it. In the last one the first entry is
  // complete, and the read fails when it looks for the next.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"text of 32768 bytes", Bytes().I(1).T("Name", std::string(32768, 'x')).s},
      {"negative text length", Bytes().I(1).S("Name").I(AttrString).I(-1).s},
      {"negative key length", Bytes().I(1).I(-4).s},
      {"text longer than the file", Bytes().I(1).S("Name").I(AttrString).I(100).Raw("abc").s},
      {"count larger than the file", Bytes().I(0x7FFFFFFF).N("Name", 1).s},
  };
  for (const auto& c : cases) {
    VTRGroup group;
    EXPECT_FALSE(ReadFrom(c.bytes, group)) << c.what;
  }
}

// A negative count takes up its own four bytes and nothing more, just like zero. If a reader
// treated it as an error, or as a huge unsigned number, the values after it would be lost.
TEST(RecordFiles, CountsOfZeroOrBelowMeanNoneAndTheReadGoesOn) {
  // An attribute block of count -1 reads nothing more: the next int32 is the x.
  VTRPoint point;
  ASSERT_TRUE(ReadFrom(Bytes().I(-1).I(7).I(8).s, point));
  EXPECT_EQ(point.x, 7);
  EXPECT_EQ(point.y, 8);

  // Child counts below 0 in each list of a procedure; the label after them is read.
  const std::string bytes = Bytes()
                                .I(-5)            // attribute block
                                .I(-1)            // tasks
                                .I(0x80000000)    // flows
                                .I(1)             // one label
                                .I(1).T("Label", "L")
                                .I(0).I(3).I(-4)  // its position
                                .s;
  // The four counts -5, -1, the lowest int32 and 1 are read in turn, so finding the label's text
  // and y of -4 shows that the reader was still at the right offset after three lists without
  // content.
  VTRProcedure proc;
  ASSERT_TRUE(ReadFrom(bytes, proc));
  EXPECT_EQ(proc.GetTaskCount(), 0);
  EXPECT_EQ(proc.GetFlowCount(), 0);
  ASSERT_EQ(proc.GetLabelCount(), 1);
  EXPECT_EQ(proc.GetLabel(0)->GetString("Label"), "L");
  EXPECT_EQ(proc.GetLabel(0)->m_pos.y, -4);
  EXPECT_EQ(proc.GetInt("CurTaskID"), 9);  // defaults stay
}

TEST(RecordFiles, ACountLargerThanTheFileKeepsTheChildrenItHolds) {
  // Nothing is sized from the count: the children there are attached, then FALSE.
  VTRFlow flow;
  // The input holds an empty attribute block, the huge count, then points (1, 2) and (3, 4). The
  // third point finds the end of the data, which makes the result false while the first two stay
  // in the flow.
  EXPECT_FALSE(ReadFrom(Bytes().I(0).I(0x7FFFFFFF).I(0).I(1).I(2).I(0).I(3).I(4).s, flow));
  ASSERT_EQ(flow.GetPointCount(), 2);
  EXPECT_EQ(flow.GetPoint(1)->y, 4);
  // A child that fails is not attached; those before it are.
  VTRFlow cut;
  // The second point has one unknown attribute and then ends before its x and y. It fails after
  // part of it was read, so it must not appear in the flow, and the count stays at 1.
  EXPECT_FALSE(ReadFrom(Bytes().I(0).I(2).I(0).I(1).I(2).I(1).N("k", 3).s, cut));
  EXPECT_EQ(cut.GetPointCount(), 1);
}

// Cuts the file at every length below the full one, so each field boundary and each middle of a
// field is tried. From byte 15 on the header is complete and a record must be returned even with
// the status Damaged, since callers may want to keep what was read.
TEST(RecordFiles, EveryProperPrefixOfAProjectFailsCleanly) {
  auto proj = fx::SmallProject();
  const std::string bytes = BytesOf(FileProject, *proj);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    RecordFileLoad load = LoadRecordBytes(bytes.substr(0, n));
    if (n < 15) {
      ASSERT_EQ(load.nStatus, RecordFileStatus::HeaderRefused) << n;
    } else {
      ASSERT_EQ(load.nStatus, RecordFileStatus::Damaged) << n;
      ASSERT_TRUE(load.pRecord) << n;
    }
  }
  EXPECT_TRUE(LoadRecordBytes(bytes).Ok());
}

TEST(RecordFiles, ACutFileKeepsWhatWasReadBeforeTheCut) {
  VTRProcedure proc;
  fx::MakeLine(proc);
  fx::AddFlow(proc, 1, fx::kEndID);
  const std::string whole = BytesOf(FileProcedure, proc);
  // Cut inside the third flow: the last flow's 19 attributes and its point count remain.
  const std::string thirdBytes = Written(*proc.GetFlow(2));
  // No label was added, so after the third flow the file has only the 4 bytes of the label count.
  // Taking those and the flow's own length from the end gives its start; half its length further
  // is a point safely inside it.
  const std::size_t thirdStart = whole.size() - 4 - thirdBytes.size();  // before the label count
  RecordFileLoad load = LoadRecordBytes(whole.substr(0, thirdStart + thirdBytes.size() / 2));
  ASSERT_EQ(load.nStatus, RecordFileStatus::Damaged);
  // The pointer is borrowed from the load result, which keeps the record alive until the end of
  // the test. Take would hand the record over instead.
  auto* back = dynamic_cast<VTRProcedure*>(load.pRecord.get());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetTaskCount(), 3);
  EXPECT_EQ(back->GetFlowCount(), 2);
  EXPECT_EQ(back->GetFlow(1)->m_pParent, back);
}

TEST(RecordFiles, SaveWritesTheBytesAndLoadReadsThemFromDisk) {
  const std::string path = vtr::test::TempDir() + "/p.vqp";
  auto proj = fx::SmallProject();
  ASSERT_TRUE(SaveRecordFile(path, FileProject, *proj));
  EXPECT_EQ(vtr::test::ReadFile(path), BytesOf(FileProject, *proj));

  RecordFileLoad load = LoadRecordFile(path);
  ASSERT_TRUE(load.Ok());
  EXPECT_EQ(load.header.nKind, FileProject);
  EXPECT_EQ(LoadRecordFile(path + ".missing").nStatus, RecordFileStatus::CannotOpen);

  // An import reads the body into the record it chose, whatever the tag says.
  VTRGroups groups;
  const std::string groupsPath = vtr::test::TempDir() + "/g.vqr";
  ASSERT_TRUE(SaveRecordFile(groupsPath, FileRoles, proj->m_roleList));
  RecordFileHeader header;
  // Works because groups and roles have the same body layout, Name and Desc. The header still
  // reports the roles kind, so a caller that cares about the kind has to compare it itself.
  EXPECT_EQ(ReadRecordFileInto(groupsPath, groups, &header), RecordFileStatus::Ok);
  EXPECT_EQ(header.nKind, FileRoles);
  ASSERT_EQ(groups.GetCount(), 1);
  EXPECT_EQ(groups.GetAt(0)->GetString("Name"), "R");
}

TEST(RecordFiles, TooLongATextRefusesTheSaveBeforeAnyFileIsTouched) {
  const std::string dir = vtr::test::TempDir();
  const std::string path = dir + "/p.vqf";
  vtr::test::WriteFile(path, "old");

  VTRProcedure proc;
  VTRTask* t = fx::AddTask(proc, 136, 10, "A");
  t->SetString("Desc", std::string(32768, 'x'));
  // The text is one byte string of 32768, the same length the reader refuses. The old content must
  // survive, and the folder must still have a single entry, so no partial or temporary file may be
  // left behind either.
  EXPECT_FALSE(SaveRecordFile(path, FileProcedure, proc));
  EXPECT_EQ(vtr::test::ReadFile(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

  // What counts is the trimmed text: the longest one that can be read back saves.
  t->SetString("Desc", std::string(kMaxFileTextLength, 'x') + "  ");
  // The two trailing spaces push the raw text over the limit, so this save passes only if trimming
  // comes before the length check.
  ASSERT_TRUE(SaveRecordFile(path, FileProcedure, proc));
  auto back = LoadRecordFile(path).Take<VTRProcedure>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetTask(0)->GetString("Desc").size(), static_cast<std::size_t>(kMaxFileTextLength));
}

TEST(RecordFiles, SaveIntoAMissingFolderFails) {
  VTRGroups groups;
  // The save reports failure and does not create the folder "none" to make room for the file.
  EXPECT_FALSE(SaveRecordFile(vtr::test::TempDir() + "/none/g.vqg", FileGroups, groups));
}

// The reader takes the row at an entry's own position when its key matches; that is only
// right while no schema has two keys that differ in case alone.
TEST(RecordFiles, SchemaKeysAreUniqueIgnoringCase) {
  // Compares each pair of keys once within a schema. Two keys such as "TaskID" and "taskid" in one
  // schema would let an entry meant for one be stored in the other, because the reader ignores
  // case.
  for (const VTRSchema* s : {&WorkspaceSchema(), &ProjectSchema(), &ProcedureSchema(), &GroupSchema(),
                             &RoleSchema(), &UserSchema(), &TaskSchema(), &FlowSchema(), &LabelSchema()})
    for (std::int32_t i = 0; i < s->count; ++i)
      for (std::int32_t j = i + 1; j < s->count; ++j)
        EXPECT_FALSE(vtr::StrEqualNoCase(s->rows[i].key, s->rows[j].key)) << s->rows[i].key;
}

}  // namespace
