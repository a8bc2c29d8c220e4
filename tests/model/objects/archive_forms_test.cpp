// The archive forms of procedures, tasks, flows, labels, projects, groups and roles.
#include <gtest/gtest.h>

#include "model/archive/vtr_archive.h"
#include "platform/codepage.h"
#include "tests/model/objects/object_fixtures.h"

namespace vtr::test {
namespace {

// Four bytes, low byte first, as the archive holds a number. The cast to unsigned makes the shift
// of a negative plain bit movement: Int(-8) gives F8 FF FF FF.
std::string Int(std::int32_t n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF);
  return s;
}

// Serialize works both ways; an archive made without bytes makes it write, and the collected bytes
// are taken out at the end.
template <class T>
std::string Store(T& object) {
  VTRArchive ar;
  object.Serialize(ar);
  return ar.TakeBytes();
}

// An archive made from bytes makes the same Serialize read. A VTRArchiveError passes through to
// the caller, which the tests with cut input depend on. Bytes left over after the load are not
// checked here.
template <class T>
void Load(T& object, const std::string& bytes) {
  VTRArchive ar(bytes);
  object.Serialize(ar);
}

// A procedure with every attribute of every record set, two route points on a flow.
std::unique_ptr<CVTRProcedure> FullProcedure() {
  // Identifiers are set after FillAttributes, which would otherwise overwrite them. The flows must
  // name the same three: flow 0 runs from 1 to 10, flow 1 from 10 to 0x40000000.
  auto rec = ThreeTaskProcedure("Full");
  FillAttributes(*rec, 1);
  for (int i = 0; i < rec->GetTaskCount(); ++i) FillAttributes(*rec->GetTask(i), 10 + i);
  rec->GetTask(0)->SetInt("TaskID", 1);
  rec->GetTask(1)->SetInt("TaskID", 10);
  rec->GetTask(2)->SetInt("TaskID", 0x40000000);
  for (int i = 0; i < 3; ++i) rec->GetTask(i)->SetInt("DIBID", i == 0 ? 133 : i == 1 ? 136 : 134);
  // A text outside ASCII, converted by Cp, so the round trip also covers multi-byte characters.
  rec->GetTask(1)->SetString("CommentHiddenValue", Cp("隐藏"));
  for (int i = 0; i < rec->GetFlowCount(); ++i) {
    VTRFlow* f = rec->GetFlow(i);
    FillAttributes(*f, 20 + i);
    f->SetInt("PrevTaskID", i == 0 ? 1 : 10);
    f->SetInt("NextTaskID", i == 0 ? 10 : 0x40000000);
  }
  FillAttributes(*AddLabel(*rec, "l", {0, 0}), 30);
  auto proc = std::make_unique<CVTRProcedure>(false);
  // release() gives up the unique_ptr's hold on the record, so from here on it is reached only
  // through proc.
  proc->BuildGraph(rec.release());
  return proc;
}

// Flattens a procedure into lines that can be compared with ==: its own attributes, then tasks,
// flows and labels in list order. Route points are added by hand after their flow, as "x,y". The
// names in m_subProcNames are left out, so a difference there does not show.
std::vector<std::string> DumpProcedure(const VTRProcedure& p) {
  std::vector<std::string> out = AttributeDump(p);
  auto add = [&](const std::vector<std::string>& v) { out.insert(out.end(), v.begin(), v.end()); };
  for (int i = 0; i < p.GetTaskCount(); ++i) add(AttributeDump(*p.GetTask(i)));
  for (int i = 0; i < p.GetFlowCount(); ++i) {
    add(AttributeDump(*p.GetFlow(i)));
    for (int k = 0; k < p.GetFlow(i)->GetPointCount(); ++k)
      out.push_back(std::to_string(p.GetFlow(i)->GetPoint(k)->x) + "," + std::to_string(p.GetFlow(i)->GetPoint(k)->y));
  }
  for (int i = 0; i < p.GetLabelCount(); ++i) add(AttributeDump(*p.GetLabel(i)));
  return out;
}

TEST(ArchiveForms, AnEmptyProcedureAndADefaultTaskByteForByte) {
  CVTRProcedure proc("P", false);
  // In order: the name "P" with its length, an empty description, two zero numbers, six empty
  // texts of one zero byte each, three nines, two ones, and the three counts of empty lists. That
  // is 2 + 1 + 8 + 6 + 12 + 8 + 12 = 49 bytes.
  const std::string empty = std::string("\x01P") + '\0' + Int(0) + Int(0) + std::string(6, '\0') + Int(9) +
                            Int(9) + Int(9) + Int(1) + Int(1) + Int(0) + Int(0) + Int(0);
  EXPECT_EQ(Store(proc), empty);
  EXPECT_EQ(empty.size(), 49u);

  proc.m_pRecord->AddTask(new VTRTask);
  VTRArchive ar;
  proc.SerializeTask(0, ar);
  EXPECT_EQ(ar.Bytes().size(), 82u);
  // The explicit length 2 is needed because the literal starts with a zero byte and would
  // otherwise end there. The first byte is an empty text, the second the length 4 of the
  // two-character name that follows, hence six bytes compared.
  EXPECT_EQ(ar.Bytes().substr(0, 6), std::string("\0\x04", 2) + Cp("任务"));
  VTRArchive none;
  proc.SerializeTask(1, none);  // past the list: nothing
  EXPECT_EQ(none.Bytes(), "");
}

// ---- flow, label and project forms, byte for byte ----

// A text of the form: its length (one byte below 255, else 0xFF and 16 bits) and its bytes.
std::string Text(const std::string& s) {
  // A length of exactly 255 already takes the long form, since the byte 0xFF is the marker for it.
  // A text of 300 bytes starts FF 2C 01, the low byte of the length first.
  if (s.size() < 255) return std::string(1, static_cast<char>(s.size())) + s;
  return std::string("\xFF") + static_cast<char>(s.size() & 0xFF) + static_cast<char>(s.size() >> 8) + s;
}

// One attribute of a form. The order of the rows is the order of the bytes, so a table must list
// attributes as Serialize writes them, not as the record keeps them.
struct FormRow {
  const char* key;
  bool bText;
};

// Sets each attribute to a value of its own and returns the form's bytes for them.
std::string FillForm(VTRDBase& record, const std::vector<FormRow>& rows, const std::string& tag, std::int32_t nBase) {
  // Values differ from row to row, so two swapped fields change the bytes. With tag "f" and base
  // 100, the text "Name" becomes "f.Name" and the number "FlowID", at index 5, becomes 105.
  std::string bytes;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].bText) {
      const std::string value = tag + "." + rows[i].key;
      record.SetString(rows[i].key, value);
      bytes += Text(value);
    } else {
      const std::int32_t value = nBase + static_cast<std::int32_t>(i);
      record.SetInt(rows[i].key, value);
      bytes += Int(value);
    }
  }
  return bytes;
}

// Short marks for the bText column of the tables below: s for a text, n for a number.
constexpr bool s = true, n = false;

TEST(ArchiveForms, FlowLabelAndProjectFormsByteForByte) {
  CVTRProcedure proc("P", false);
  auto* flow = new VTRFlow;
  std::string flowForm = FillForm(*flow,
                                  {{"ProcName", s}, {"Name", s}, {"Desc", s}, {"Type", s}, {"LineType", n},
                                   {"FlowID", n}, {"LabelOffsetX", n}, {"LabelOffsetY", n}, {"PrevTaskID", n},
                                   {"NextTaskID", n}, {"ApplMsg", s}, {"SubProcName", s}, {"SelectionCode", s},
                                   {"PickMode", n}, {"DistributeMode", n}, {"CycleMode", n}, {"BeginPort", n},
                                   {"EndPort", n}, {"Pen", n}},
                                  "f", 100);
  // A long description takes the two-byte length.
  const std::string longDesc(300, 'd');
  flow->SetString("Desc", longDesc);
  // The search is for the encoded text, length byte included, so the old length goes together with
  // the old value: 7 bytes are replaced by 303. The record was changed just above and must stay in
  // step with the expected bytes.
  flowForm.replace(flowForm.find(Text("f.Desc")), Text("f.Desc").size(), Text(longDesc));
  flow->AddPoint(new VTRPoint(7, -8));
  flow->AddPoint(new VTRPoint(-9, 10));
  // Route points follow the attributes: their count, then x and y of each. Negative coordinates
  // check that the sign survives.
  flowForm += Int(2) + Int(7) + Int(-8) + Int(-9) + Int(10);
  // The procedure's record now holds the flow, while the local pointer stays in use for the
  // comparison further down, so proc has to live that long.
  proc.m_pRecord->AddFlow(flow);

  auto* label = new VTRLabel;
  // A label is its attributes alone, with no count behind them. With base 200, "ptAtX" is 201 and
  // "TextColor" is 217.
  const std::string labelForm = FillForm(
      *label,
      {{"Label", s}, {"ptAtX", n}, {"ptAtY", n}, {"LabelOffsetX", n}, {"LabelOffsetY", n}, {"lfHeight", n},
       {"lfWidth", n}, {"lfEscapement", n}, {"lfOrientation", n}, {"lfWeight", n}, {"lfItalic", n},
       {"lfUnderline", n}, {"lfStrikeOut", n}, {"lfCharSet", n}, {"lfOutPrecision", n}, {"lfClipPrecision", n},
       {"lfQuality", n}, {"TextColor", n}, {"lfFaceName", s}},
      "l", 200);
  proc.m_pRecord->AddLabel(label);

  VTRArchive flowAr, labelAr;
  proc.SerializeFlow(0, flowAr);
  proc.SerializeLabel(0, labelAr);
  EXPECT_EQ(flowAr.Bytes(), flowForm);
  EXPECT_EQ(labelAr.Bytes(), labelForm);

  // A project: six of its attributes, its procedures, its groups, its roles; no users.
  CVTRProject project("J");
  project.m_pRecord = new VTRProject;
  std::string projectForm = FillForm(*project.m_pRecord,
                                     {{"Name", s}, {"Desc", s}, {"CreateUser", s}, {"CreateDate", s},
                                      {"ModifyUser", s}, {"ModifyDate", s}},
                                     "j", 0);
  // These attributes and the user are set but absent from projectForm, so the comparison of the
  // whole bytes fails if any of them is written.
  project.m_pRecord->SetString("Admin", "not carried");
  project.m_pRecord->SetString("EffectiveDate", "2024-01-01");
  project.m_pRecord->m_userList.Add(new VTRUser);
  auto* member = new CVTRProcedure("M", false);
  // Fifteen attributes from base 300, so "isSub" is 302 and "Version" 314, then three zero counts
  // because the member has no tasks, flows or labels.
  const std::string procForm =
      FillForm(*member->m_pRecord,
               {{"Name", s}, {"Desc", s}, {"isSub", n}, {"InBasketMode", n}, {"Remarks", s}, {"CreateUser", s},
                {"CreateDate", s}, {"ModifyUser", s}, {"ModifyDate", s}, {"URL", s}, {"CurTaskID", n},
                {"CurFlowID", n}, {"CurLabelID", n}, {"ProcDuration", n}, {"Version", n}},
               "m", 300) +
      Int(0) + Int(0) + Int(0);
  project.m_arrProcedures.push_back(member);
  // The procedure object and the project's record share one procedure record, so it must be
  // entered in both lists. Groups and roles below are paired the same way, object and record at
  // the same index.
  project.m_pRecord->AddProcedure(member->m_pRecord);
  project.BindCollections();
  auto* group = new VTRGroup;
  const std::string groupForm = FillForm(*group, {{"Name", s}, {"Desc", s}}, "g", 0);
  project.m_pRecord->m_groupList.Add(group);
  project.m_groups.m_arrItems.push_back(new CVTRGroup("g.Name"));
  project.m_groups.m_arrItems.back()->m_pRecord = group;
  auto* role = new VTRRole;
  const std::string roleForm = FillForm(*role, {{"Name", s}, {"Desc", s}}, "r", 0);
  project.m_pRecord->m_roleList.Add(role);
  project.m_roles.m_arrItems.push_back(new CVTRRole("r.Name"));
  project.m_roles.m_arrItems.back()->m_pRecord = role;
  // Each collection is preceded by its count, and the order is fixed: procedures, groups, roles.
  projectForm += Int(1) + procForm + Int(1) + groupForm + Int(1) + roleForm;

  EXPECT_EQ(Store(project), projectForm);

  // And each form loads back into the values it carries.
  CVTRProcedure into("Q", false);
  // SerializeFlow and SerializeLabel load into an item already in the list at that index, so a
  // default one is put there first.
  into.m_pRecord->AddFlow(new VTRFlow);
  into.m_pRecord->AddLabel(new VTRLabel);
  VTRArchive flowIn(flowForm), labelIn(labelForm);
  into.SerializeFlow(0, flowIn);
  into.SerializeLabel(0, labelIn);
  EXPECT_EQ(AttributeDump(*into.m_pRecord->GetFlow(0)), AttributeDump(*flow));
  // AttributeDump does not cover route points, so the second one is checked on its own.
  EXPECT_EQ(into.m_pRecord->GetFlow(0)->GetPoint(1)->x, -9);
  EXPECT_EQ(AttributeDump(*into.m_pRecord->GetLabel(0)), AttributeDump(*label));
  CVTRProject pasted;
  pasted.m_pRecord = new VTRProject;
  Load(pasted, projectForm);
  // Storing the loaded project again compares all that the form carries at once.
  EXPECT_EQ(Store(pasted), projectForm);
}

TEST(ArchiveForms, AProcedureComesBackWhole) {
  std::unique_ptr<CVTRProcedure> src = FullProcedure();
  const std::string bytes = Store(*src);
  const std::vector<std::string> expected = DumpProcedure(*src->m_pRecord);

  // Into a procedure that holds other things: they are replaced, the record stays.
  CVTRProcedure dst(false);
  dst.BuildGraph(ThreeTaskProcedure("Old").release());
  // The form has no place for these names, so this one must still be there after the load, as the
  // count of 1 below checks.
  dst.m_pRecord->m_subProcNames.Add("called");
  VTRProcedure* pRecord = dst.m_pRecord;
  Load(dst, bytes);
  // Other objects may point at the record, so a load refills it in place instead of putting a new
  // one there.
  EXPECT_EQ(dst.m_pRecord, pRecord);
  EXPECT_EQ(DumpProcedure(*dst.m_pRecord), expected);
  // The object's own name follows the "Name" loaded into the record, and the drawing lists are
  // rebuilt to match the loaded tasks, flows and label.
  EXPECT_EQ(dst.m_strName, "Name-1");
  EXPECT_EQ(dst.m_graphList.GetCount(), 3);
  EXPECT_EQ(dst.m_connList.GetCount(), 2);
  EXPECT_EQ(dst.m_labelList.GetCount(), 1);
  EXPECT_EQ(dst.m_pRecord->m_subProcNames.GetSize(), 1);
  EXPECT_EQ(dst.m_pRecord->GetTask(1)->m_pParent, pRecord);
  EXPECT_EQ(Store(dst), bytes);
}

TEST(ArchiveForms, TasksAndFlowsOneByOne) {
  std::unique_ptr<CVTRProcedure> src = FullProcedure();
  src->SyncToModel();
  VTRArchive task, flow;
  src->SerializeTask(1, task);
  src->SerializeFlow(0, flow);
  // The index is a position in the list, not an identifier: the source's task at 1 is loaded at 0
  // here and brings its "TaskID" of 10 along.
  CVTRProcedure dst("D", false);
  dst.m_pRecord->AddTask(new VTRTask);
  dst.m_pRecord->AddFlow(new VTRFlow);
  VTRArchive loadTask(task.Bytes()), loadFlow(flow.Bytes());
  dst.SerializeTask(0, loadTask);
  dst.SerializeFlow(0, loadFlow);
  EXPECT_EQ(AttributeDump(*dst.m_pRecord->GetTask(0)), AttributeDump(*src->m_pRecord->GetTask(1)));
  EXPECT_EQ(AttributeDump(*dst.m_pRecord->GetFlow(0)), AttributeDump(*src->m_pRecord->GetFlow(0)));
  EXPECT_EQ(dst.m_pRecord->GetFlow(0)->GetPointCount(), src->m_pRecord->GetFlow(0)->GetPointCount());
}

TEST(ArchiveForms, ACutOrForgedProcedureChangesNothing) {
  const std::string bytes = Store(*FullProcedure());
  CVTRProcedure dst(false);
  dst.BuildGraph(ThreeTaskProcedure("Kept").release());
  const std::vector<std::string> kept = DumpProcedure(*dst.m_pRecord);
  // Each proper prefix is tried, from no bytes to all but the last. The same dst serves
  // throughout, so the ASSERTs stop at the first change; later rounds would otherwise start from a
  // damaged procedure.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_THROW(Load(dst, bytes.substr(0, n)), VTRArchiveError) << n;
    ASSERT_EQ(DumpProcedure(*dst.m_pRecord), kept) << n;
    ASSERT_EQ(dst.m_graphList.GetCount(), 3) << n;
  }
  // A count far beyond the bytes is refused before anything is made.
  CVTRProcedure empty("P", false);
  std::string forged = Store(empty);
  // An empty procedure ends in three counts of four bytes, so size - 12 is where the first one
  // starts, offset 37 of 49. The replacement has the same length, which lets the second forgery
  // below reuse the position.
  forged.replace(forged.size() - 12, 4, Int(0x7FFFFFFF));
  EXPECT_THROW(Load(dst, forged), VTRArchiveError);
  // A negative count must be refused as well; a check against an upper limit alone would let it
  // pass.
  forged.replace(forged.size() - 12, 4, Int(-1));
  EXPECT_THROW(Load(dst, forged), VTRArchiveError);
  EXPECT_EQ(DumpProcedure(*dst.m_pRecord), kept);
}

// A project with every attribute set, users, a main and a sub procedure, groups and roles.
std::unique_ptr<CVTRProject> FullProject() {
  // The object's name "Proj" differs from the record's "Name", which FillAttributes sets to
  // "Name-5". This shows which of the two a paste takes up.
  auto proj = std::make_unique<CVTRProject>("Proj");
  proj->m_pRecord = new VTRProject;
  FillAttributes(*proj->m_pRecord, 5);
  proj->m_pRecord->m_userList.Add(new VTRUser);
  // The first procedure is the main one and the second the sub procedure; the paste test relies on
  // that order.
  for (bool bSub : {false, true}) {
    auto* proc = new CVTRProcedure(bSub ? "Sub" : "Main", bSub);
    proj->m_arrProcedures.push_back(proc);
    proj->m_pRecord->AddProcedure(proc->m_pRecord);
  }
  proj->BindCollections();
  for (const char* name : {"G", "G.A"}) {
    auto* g = new VTRGroup;
    g->SetString("Name", name);
    g->SetString("Desc", std::string("d ") + name);
    proj->m_pRecord->m_groupList.Add(g);
    auto* obj = new CVTRGroup(name);
    obj->m_pRecord = g;
    proj->m_groups.m_arrItems.push_back(obj);
  }
  auto* r = new VTRRole;
  r->SetString("Name", "Clerk");
  proj->m_pRecord->m_roleList.Add(r);
  auto* role = new CVTRRole("Clerk");
  role->m_pRecord = r;
  proj->m_roles.m_arrItems.push_back(role);
  return proj;
}

TEST(ArchiveForms, APastedProjectCarriesSixAttributesItsProceduresGroupsAndRoles) {
  const std::string bytes = Store(*FullProject());
  CVTRProject pasted;
  pasted.m_pRecord = new VTRProject;
  Load(pasted, bytes);
  const VTRProject& rec = *pasted.m_pRecord;
  for (const char* key : {"Name", "Desc", "CreateUser", "CreateDate", "ModifyUser", "ModifyDate"})
    EXPECT_EQ(rec.GetString(key), std::string(key) + "-5") << key;
  // Filled in the source but not carried, so they keep the empty value of the new record.
  for (const char* key : {"Admin", "EffectiveDate", "URL"}) EXPECT_EQ(rec.GetString(key), "") << key;
  EXPECT_EQ(rec.GetInt("Version"), 1);
  EXPECT_EQ(pasted.m_strName, "Name-5");
  EXPECT_EQ(rec.m_userList.GetCount(), 0);

  ASSERT_EQ(pasted.m_arrProcedures.size(), 2u);
  ASSERT_EQ(rec.GetProcedureCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // The object and the project's list must end up with the same record, not with two equal ones.
    EXPECT_EQ(pasted.m_arrProcedures[i]->m_pRecord, rec.GetProcedure(i));
    EXPECT_EQ(rec.GetProcedure(i)->m_pParent, &rec);
    // The kind does not follow "isSub": placing a sub procedure is the tree's paste.
    EXPECT_EQ(pasted.m_arrProcedures[i]->m_nKind, KindMainProcedure);
  }
  EXPECT_EQ(rec.GetProcedure(1)->GetInt("isSub"), 1);

  ASSERT_EQ(pasted.m_groups.m_arrItems.size(), 2u);
  ASSERT_EQ(rec.m_groupList.GetCount(), 2);
  EXPECT_EQ(pasted.m_groups.m_arrItems[1]->m_strName, "G.A");
  EXPECT_EQ(pasted.m_groups.m_arrItems[1]->m_pRecord, rec.m_groupList.GetAt(1));
  EXPECT_EQ(rec.m_groupList.GetAt(1)->GetString("Desc"), "d G.A");
  // The test never calls BindCollections on pasted, and its record was set after construction, so
  // the load itself has to tie the groups to the record's list.
  EXPECT_EQ(pasted.m_groups.m_pList, &rec.m_groupList);
  ASSERT_EQ(pasted.m_roles.m_arrItems.size(), 1u);
  // Roles go by their exact names.
  EXPECT_EQ(pasted.FindRoleNamed("Clerk"), pasted.m_roles.m_arrItems[0]);
  EXPECT_EQ(pasted.FindRoleNamed("clerk"), nullptr);
}

TEST(ArchiveForms, ACutProjectChangesNothing) {
  const std::string bytes = Store(*FullProject());
  std::unique_ptr<CVTRProject> target = FullProject();
  const std::string before = Store(*target);
  // Lengths 0, 7, 14 and so on, below the full size, so the input is cut in each round.
  for (std::size_t n = 0; n < bytes.size(); n += 7) {
    EXPECT_THROW(Load(*target, bytes.substr(0, n)), VTRArchiveError) << n;
    ASSERT_EQ(Store(*target), before) << n;
  }
}

TEST(ArchiveForms, ACollectionLoadReplacesObjectsAndRecords) {
  std::unique_ptr<CVTRProject> src = FullProject();
  VTRArchive ar;
  // A collection can be stored and loaded by itself, without the project around it.
  src->m_groups.Serialize(ar);

  std::unique_ptr<CVTRProject> dst = FullProject();
  auto* third = new VTRGroup;
  // The third group goes into both the record list and the object list, so loading two must remove
  // it from both. Leaving it in one would break the pairing by index that the loop below checks.
  dst->m_pRecord->m_groupList.Add(third);
  dst->m_groups.m_arrItems.push_back(new CVTRGroup("third"));
  dst->m_groups.m_arrItems.back()->m_pRecord = third;
  VTRArchive load(ar.Bytes());
  dst->m_groups.Serialize(load);
  ASSERT_EQ(dst->m_groups.m_arrItems.size(), 2u);
  ASSERT_EQ(dst->m_pRecord->m_groupList.GetCount(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(dst->m_groups.m_arrItems[i]->m_strName, dst->m_pRecord->m_groupList.GetAt(i)->GetString("Name"));
}

TEST(ArchiveForms, AGroupWithoutARecordStoresTwoEmptyTexts) {
  CVTRGroup group("G");
  // One zero length byte each for the name and the description. The object's own name "G" is not
  // used in place of the record's, and storing does not create a record.
  EXPECT_EQ(Store(group), std::string(2, '\0'));
  EXPECT_EQ(group.m_pRecord, nullptr);
  CVTRRole role;
  EXPECT_EQ(Store(role), std::string(2, '\0'));
  EXPECT_EQ(role.m_pRecord, nullptr);
}

}  // namespace
}  // namespace vtr::test
