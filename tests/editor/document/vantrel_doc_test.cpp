// The procedure document's undo ring.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "editor/document/vantrel_doc.h"
#include "model/archive/vtr_archive.h"
#include "tests/model/objects/object_fixtures.h"

namespace {

using vtr::LPoint;

// The whole procedure in archive form, so that two states can be compared byte for byte instead of
// field by field.
std::string Snapshot(CVTRProcedure& proc) {
  VTRArchive ar;
  proc.Serialize(ar);
  return ar.TakeBytes();
}

// One edit: a new task at a place of its own.
void Edit(CVantrelDoc& doc, int n) {
  // The record's task and the drawn node live in separate lists, and an edit must add to both:
  // TaskCount reads the first and GetGraphList()->GetCount() the second. Both lists get their
  // object by raw pointer, and nothing here deletes it.
  auto* task = new VTRTask;
  task->SetInt("DIBID", 136);
  task->SetInt("TaskID", 100 + n);
  task->SetInt("ptAtX", 1000 * n);
  doc.GetModelProcedure()->AddTask(task);
  doc.GetGraphList()->AddTail(new vtr::CNodeGraph(136));
  doc.GetGraphList()->GetAt(doc.GetGraphList()->GetCount() - 1)->m_ptPos = {1000 * n, 0};
  // Taken last, so that the task and its node fall into one undo step.
  doc.SaveUndoSnapshot();
}

int TaskCount(CVantrelDoc& doc) { return doc.GetModelProcedure()->GetTaskCount(); }

// An open, empty procedure attached to a document. Attaching already stores the opening state in
// slot 0, so after n edits, up to the ring's limit, the index is n and n undos lead back to the
// empty procedure.
class UndoRing : public ::testing::Test {
 protected:
  UndoRing() : m_proc("P", false) {
    m_proc.m_bClosed = false;
    m_doc.AttachProcedure(&m_proc, false);
  }
  // Declared before the document and so destroyed after it, because the document works on this
  // object through a pointer.
  CVTRProcedure m_proc;
  CVantrelDoc m_doc;
};

// With nothing before or after the opening state, both commands must return without touching the
// counts or the canvas size.
TEST_F(UndoRing, NothingToUndoOrRedoRightAfterOpening) {
  EXPECT_EQ(m_doc.m_nUndoIndex, 0);
  EXPECT_EQ(m_doc.m_nUndoCount, 0);
  EXPECT_EQ(m_doc.m_nRedoCount, 0);
  m_doc.Undo();
  m_doc.Redo();
  EXPECT_EQ(m_doc.m_nUndoCount, 0);
  EXPECT_EQ(m_doc.m_nCanvasWidth, 30000);
  EXPECT_EQ(m_doc.m_nCanvasHeight, 40000);
}

// Going back 20 steps from the 25th state ends at the 5th, so the ring must hold 21 states, 5 to
// 25: the one shown and the twenty behind it. The loop runs on the document's own count, and the
// extra Undo after it shows that a count of 0 really stops the command.
TEST_F(UndoRing, TwentyFiveEditsLeaveTwentyUndoSteps) {
  for (int i = 1; i <= 25; ++i) Edit(m_doc, i);
  EXPECT_EQ(m_doc.m_nUndoCount, 20);
  QSignalSpy updates(&m_doc, &CVantrelDoc::ViewsUpdated);
  int steps = 0;
  while (m_doc.m_nUndoCount > 0) {
    m_doc.Undo();
    ++steps;
  }
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(updates.count(), 20);
  EXPECT_EQ(TaskCount(m_doc), 5);  // the state after the 5th edit
  EXPECT_EQ(m_doc.GetGraphList()->GetCount(), 5);
  EXPECT_EQ(m_doc.m_nRedoCount, 20);
  m_doc.Undo();  // nothing older is kept
  EXPECT_EQ(TaskCount(m_doc), 5);
}

TEST_F(UndoRing, UndoThenRedoReturnsToTheSameBytesAndCounts) {
  for (int i = 1; i <= 3; ++i) Edit(m_doc, i);
  const std::string now = Snapshot(m_proc);
  m_doc.Undo();
  EXPECT_EQ(TaskCount(m_doc), 2);
  m_doc.Redo();
  EXPECT_EQ(Snapshot(m_proc), now);
  EXPECT_EQ(m_doc.m_nUndoCount, 3);
  EXPECT_EQ(m_doc.m_nRedoCount, 0);

  // Two undos take the 3 tasks down to 1, and the new edit makes 2. The undo count goes 3, 1, 2,
  // and the closing Redo finds nothing to restore.
  m_doc.Undo();
  m_doc.Undo();
  Edit(m_doc, 9);  // a new edit forgets what could be redone
  EXPECT_EQ(m_doc.m_nRedoCount, 0);
  EXPECT_EQ(m_doc.m_nUndoCount, 2);
  m_doc.Redo();
  EXPECT_EQ(TaskCount(m_doc), 2);
}

TEST_F(UndoRing, UndoLeavesTheModifiedMarkAlone) {
  m_proc.m_bModified = true;
  Edit(m_doc, 1);
  m_doc.Undo();
  EXPECT_TRUE(m_proc.m_bModified);
}

// After two edits the index is 2, and Undo would load slot 1. The load has to succeed before the
// index, the counts or the procedure change, or a failed undo would leave them disagreeing.
TEST_F(UndoRing, ASnapshotThatCannotBeLoadedChangesNothing) {
  Edit(m_doc, 1);
  Edit(m_doc, 2);
  m_doc.m_arrUndoFiles[1] = m_doc.m_arrUndoFiles[1].substr(0, 30);  // damaged
  m_doc.Undo();
  EXPECT_EQ(TaskCount(m_doc), 2);
  EXPECT_EQ(m_doc.m_nUndoIndex, 2);
  EXPECT_EQ(m_doc.m_nUndoCount, 2);
  EXPECT_EQ(m_doc.m_nRedoCount, 0);
}

// The three stored states are named P, P and Q. The signal counts in the table are cumulative: Q
// to P gives the first, the two steps between states named P add none, and P to Q gives the
// second.
TEST_F(UndoRing, UndoAndRedoTellWhenTheNameShownChanges) {
  Edit(m_doc, 1);
  m_proc.m_pRecord->SetString("Name", "Q");
  m_proc.m_strName = "Q";
  m_doc.SaveUndoSnapshot();
  QSignalSpy names(&m_doc, &CVantrelDoc::NameChanged);
  const struct {
    bool (CVantrelDoc::*pfnStep)();
    const char* pszName;
    int nSignals;
  } steps[] = {{&CVantrelDoc::Undo, "P", 1}, {&CVantrelDoc::Undo, "P", 1}, {&CVantrelDoc::Redo, "P", 1},
               {&CVantrelDoc::Redo, "Q", 2}};
  for (const auto& step : steps) {
    (m_doc.*step.pfnStep)();
    EXPECT_EQ(m_proc.m_strName, step.pszName);
    EXPECT_EQ(names.count(), step.nSignals);
  }
}

// A procedure whose middle task moved three times, two of the moves undone: snapshots
// behind, at and ahead of the one shown. Its first flow has a bend of no route type's
// shape, which a rebuild would lay out anew.
class UndoHistoryRename : public ::testing::Test {
 protected:
  UndoHistoryRename() : m_proc(false) {
    m_proc.BuildGraph(vtr::test::ThreeTaskProcedure("P").release());
    m_proc.m_pRecord->GetTask(1)->SetString("TaskGroup", "G.x");
    m_proc.m_bClosed = false;
    *m_proc.m_connList.GetAt(0)->GetPoint(1) += LPoint{77, -333};
    // Attaching stores the first snapshot, so the group name and the bend have to be in place by
    // now to appear in every state.
    m_doc.AttachProcedure(&m_proc, false);
    // The middle task starts at x 3000, and the snapshots hold 3000, 3100, 3200 and 3300. Two
    // undos leave 3100 showing, with one state behind and two ahead.
    for (int i = 1; i <= 3; ++i) {
      m_proc.m_graphList.GetAt(1)->m_ptPos.x += 100;
      m_doc.SaveUndoSnapshot();
    }
    m_doc.Undo();
    m_doc.Undo();
  }
  static void ToH(VTRProcedure& record) { record.RenameGroupInTasks("G", "H"); }
  std::string Group() const { return m_proc.m_pRecord->GetTask(1)->GetString("TaskGroup"); }
  int TaskX() const { return m_proc.m_graphList.GetAt(1)->m_ptPos.x; }

  CVTRProcedure m_proc;
  CVantrelDoc m_doc;
};

TEST_F(UndoHistoryRename, EverySnapshotUndoOrRedoCanReachTakesTheRenameAndKeepsItsBytesOtherwise) {
  const auto before = m_doc.m_arrUndoFiles;
  // A change that does nothing must give back identical bytes. This catches a carry that rebuilds
  // the drawing, since that would straighten the odd bend.
  m_doc.CarryIntoUndoHistory([](VTRProcedure&) {});
  EXPECT_EQ(m_doc.m_arrUndoFiles, before);

  // The live record is renamed directly and the stored snapshots then get the same function. Index
  // and counts stay as they were, so the rename is no undo step of its own.
  ToH(*m_proc.m_pRecord);
  m_doc.CarryIntoUndoHistory(ToH);
  EXPECT_EQ(m_doc.m_nUndoIndex, 1);
  EXPECT_EQ(m_doc.m_nUndoCount, 1);
  EXPECT_EQ(m_doc.m_nRedoCount, 2);
  m_doc.Undo();
  EXPECT_EQ(TaskX(), 3000);
  EXPECT_EQ(Group(), "H.x");
  for (int x : {3100, 3200, 3300}) {
    m_doc.Redo();
    EXPECT_EQ(TaskX(), x);
    EXPECT_EQ(Group(), "H.x") << x;
  }
}

// Slot 0 cannot be decoded and is left alone, but the carry must go on to the other slots: the
// Redo from index 1 loads slot 2 and finds the new name there.
TEST_F(UndoHistoryRename, ASnapshotThatCannotBeDecodedStaysAsItIs) {
  const std::string damaged = m_doc.m_arrUndoFiles[0].substr(0, 30);
  m_doc.m_arrUndoFiles[0] = damaged;
  m_doc.CarryIntoUndoHistory(ToH);
  EXPECT_EQ(m_doc.m_arrUndoFiles[0], damaged);
  m_doc.Redo();
  EXPECT_EQ(Group(), "H.x");
}

TEST_F(UndoRing, ClosingMarksTheProcedureClosedAndDetaches) {
  m_doc.OnCloseDocument();
  EXPECT_TRUE(m_proc.m_bClosed);
  EXPECT_EQ(m_doc.GetProcedure(), nullptr);
  EXPECT_EQ(m_doc.GetGraphList(), nullptr);
  m_doc.SaveUndoSnapshot();  // nothing attached: nothing happens
  m_doc.Undo();
  // A new window starts with an empty history.
  CVantrelDoc again;
  // Closing the first document set this mark, so it is taken back before the same procedure is
  // attached again.
  m_proc.m_bClosed = false;
  again.AttachProcedure(&m_proc, false);
  EXPECT_EQ(again.m_nUndoCount, 0);
}

}  // namespace
