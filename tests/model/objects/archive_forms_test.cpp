// The archive forms of procedures, tasks, flows, labels, projects, groups and roles.
#include <gtest/gtest.h>

#include "model/archive/vtr_archive.h"
#include "platform/codepage.h"
#include "tests/model/objects/object_fixtures.h"

namespace vtr::test {
namespace {

std::string Int(std::int32_t n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF);
  return s;
}

template <class T>
std::string Store(T& object) {
  VTRArchive ar;
  object.Serialize(ar);
  return ar.TakeBytes();
}

template <class T>
void Load(T& object, const std::string& bytes) {
  VTRArchive ar(bytes);
  object.Serialize(ar);
}

// A procedure with every attribute of every record set, two route points on a flow.
std::unique_ptr<CVTRProcedure> FullProcedure() {
  auto rec = ThreeTaskProcedure("Full");
  FillAttributes(*rec, 1);
  for (int i = 0; i < rec->GetTaskCount(); ++i) FillAttributes(*rec->GetTask(i), 10 + i);
  rec->GetTask(0)->SetInt("TaskID", 1);
  rec->GetTask(1)->SetInt("TaskID", 10);
  rec->GetTask(2)->SetInt("TaskID", 0x40000000);
  for (int i = 0; i < 3; ++i) rec->GetTask(i)->SetInt("DIBID", i == 0 ? 133 : i == 1 ? 136 : 134);
  rec->GetTask(1)->SetString("CommentHiddenValue", Cp("隐藏"));
  for (int i = 0; i < rec->GetFlowCount(); ++i) {
    VTRFlow* f = rec->GetFlow(i);
    FillAttributes(*f, 20 + i);
    f->SetInt("PrevTaskID", i == 0 ? 1 : 10);
    f->SetInt("NextTaskID", i == 0 ? 10 : 0x40000000);
  }
  FillAttributes(*AddLabel(*rec, "l", {0, 0}), 30);
  auto proc = std::make_unique<CVTRProcedure>(false);
  proc->BuildGraph(rec.release());
  return proc;
}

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
  const std::string empty = std::string("\x01P") + '\0' + Int(0) + Int(0) + std::string(6, '\0') + Int(9) +
                            Int(9) + Int(9) + Int(1) + Int(1) + Int(0) + Int(0) + Int(0);
  EXPECT_EQ(Store(proc), empty);
  EXPECT_EQ(empty.size(), 49u);

  proc.m_pRecord->AddTask(new VTRTask);
  VTRArchive ar;
  proc.SerializeTask(0, ar);
  EXPECT_EQ(ar.Bytes().size(), 82u);
  EXPECT_EQ(ar.Bytes().substr(0, 6), std::string("\0\x04", 2) + Cp("任务"));
  VTRArchive none;
  proc.SerializeTask(1, none);  // past the list: nothing
  EXPECT_EQ(none.Bytes(), "");
}

TEST(ArchiveForms, AProcedureComesBackWhole) {
  std::unique_ptr<CVTRProcedure> src = FullProcedure();
  const std::string bytes = Store(*src);
  const std::vector<std::string> expected = DumpProcedure(*src->m_pRecord);

  // Into a procedure that holds other things: they are replaced, the record stays.
  CVTRProcedure dst(false);
  dst.BuildGraph(ThreeTaskProcedure("Old").release());
  dst.m_pRecord->m_subProcNames.Add("called");
  VTRProcedure* pRecord = dst.m_pRecord;
  Load(dst, bytes);
  EXPECT_EQ(dst.m_pRecord, pRecord);
  EXPECT_EQ(DumpProcedure(*dst.m_pRecord), expected);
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
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_THROW(Load(dst, bytes.substr(0, n)), VTRArchiveError) << n;
    ASSERT_EQ(DumpProcedure(*dst.m_pRecord), kept) << n;
    ASSERT_EQ(dst.m_graphList.GetCount(), 3) << n;
  }
  // A count far beyond the bytes is refused before anything is made.
  CVTRProcedure empty("P", false);
  std::string forged = Store(empty);
  forged.replace(forged.size() - 12, 4, Int(0x7FFFFFFF));
  EXPECT_THROW(Load(dst, forged), VTRArchiveError);
  forged.replace(forged.size() - 12, 4, Int(-1));
  EXPECT_THROW(Load(dst, forged), VTRArchiveError);
  EXPECT_EQ(DumpProcedure(*dst.m_pRecord), kept);
}

// A project with every attribute set, users, a main and a sub procedure, groups and roles.
std::unique_ptr<CVTRProject> FullProject() {
  auto proj = std::make_unique<CVTRProject>("Proj");
  proj->m_pRecord = new VTRProject;
  FillAttributes(*proj->m_pRecord, 5);
  proj->m_pRecord->m_userList.Add(new VTRUser);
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
  for (const char* key : {"Admin", "EffectiveDate", "URL"}) EXPECT_EQ(rec.GetString(key), "") << key;
  EXPECT_EQ(rec.GetInt("Version"), 1);
  EXPECT_EQ(pasted.m_strName, "Name-5");
  EXPECT_EQ(rec.m_userList.GetCount(), 0);

  ASSERT_EQ(pasted.m_arrProcedures.size(), 2u);
  ASSERT_EQ(rec.GetProcedureCount(), 2);
  for (int i = 0; i < 2; ++i) {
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
  EXPECT_EQ(pasted.m_groups.m_pList, &rec.m_groupList);
  ASSERT_EQ(pasted.m_roles.m_arrItems.size(), 1u);
  EXPECT_EQ(pasted.m_roles.FindByName("Clerk"), pasted.m_roles.m_arrItems[0]);
  EXPECT_EQ(pasted.m_roles.FindByName("clerk"), nullptr);
}

TEST(ArchiveForms, ACutProjectChangesNothing) {
  const std::string bytes = Store(*FullProject());
  std::unique_ptr<CVTRProject> target = FullProject();
  const std::string before = Store(*target);
  for (std::size_t n = 0; n < bytes.size(); n += 7) {
    EXPECT_THROW(Load(*target, bytes.substr(0, n)), VTRArchiveError) << n;
    ASSERT_EQ(Store(*target), before) << n;
  }
}

TEST(ArchiveForms, ACollectionLoadReplacesObjectsAndRecords) {
  std::unique_ptr<CVTRProject> src = FullProject();
  VTRArchive ar;
  src->m_groups.Serialize(ar);

  std::unique_ptr<CVTRProject> dst = FullProject();
  auto* third = new VTRGroup;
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
  EXPECT_EQ(Store(group), std::string(2, '\0'));
  EXPECT_EQ(group.m_pRecord, nullptr);
  CVTRRole role;
  EXPECT_EQ(Store(role), std::string(2, '\0'));
  EXPECT_EQ(role.m_pRecord, nullptr);
}

}  // namespace
}  // namespace vtr::test
