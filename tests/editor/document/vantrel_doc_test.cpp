// The procedure document's undo ring.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "editor/document/vantrel_doc.h"
#include "model/archive/vtr_archive.h"

namespace {

using vtr::LPoint;

std::string Snapshot(CVTRProcedure& proc) {
  VTRArchive ar;
  proc.Serialize(ar);
  return ar.TakeBytes();
}

// One edit: a new task at a place of its own.
void Edit(CVantrelDoc& doc, int n) {
  // The record and its drawn node are added together, so both lists stay the same length. The
  // snapshot comes last and holds the state after the edit: Edit(doc, 3) adds task 103 at x 3000.
  auto* task = new VTRTask;
  task->SetInt("DIBID", 136);
  task->SetInt("TaskID", 100 + n);
  task->SetInt("ptAtX", 1000 * n);
  doc.GetModelProcedure()->AddTask(task);
  doc.GetGraphList()->AddTail(new vtr::CNodeGraph(136));
  doc.GetGraphList()->GetAt(doc.GetGraphList()->GetCount() - 1)->m_ptPos = {1000 * n, 0};
  doc.SaveUndoSnapshot();
}

int TaskCount(CVantrelDoc& doc) { return doc.GetModelProcedure()->GetTaskCount(); }

class UndoRing : public ::testing::Test {
 protected:
  UndoRing() : m_proc("P", false) {
    m_proc.m_bClosed = false;
    m_doc.AttachProcedure(&m_proc, false);
  }
  CVTRProcedure m_proc;
  CVantrelDoc m_doc;
};

TEST_F(UndoRing, NothingToUndoOrRedoRightAfterOpening) {
  // The state at opening takes slot 0 and is no step, so the first edit moves the index to 1.
  EXPECT_EQ(m_doc.m_nUndoIndex, 0);
  EXPECT_EQ(m_doc.m_nUndoCount, 0);
  EXPECT_EQ(m_doc.m_nRedoCount, 0);
  m_doc.Undo();
  m_doc.Redo();
  EXPECT_EQ(m_doc.m_nUndoCount, 0);
  EXPECT_EQ(m_doc.m_nCanvasWidth, 30000);
  EXPECT_EQ(m_doc.m_nCanvasHeight, 40000);
}

TEST_F(UndoRing, TwentyFiveEditsLeaveTwentyUndoSteps) {
  // Twenty steps need 21 kept states, those after edits 5 to 25. The state at opening and the
  // first four are overwritten.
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
  // Three edits and one undo leave two tasks; the redo must bring back the third exactly, hence
  // the comparison of bytes and not just counts.
  for (int i = 1; i <= 3; ++i) Edit(m_doc, i);
  const std::string now = Snapshot(m_proc);
  m_doc.Undo();
  EXPECT_EQ(TaskCount(m_doc), 2);
  m_doc.Redo();
  EXPECT_EQ(Snapshot(m_proc), now);
  EXPECT_EQ(m_doc.m_nUndoCount, 3);
  EXPECT_EQ(m_doc.m_nRedoCount, 0);

  m_doc.Undo();
  m_doc.Undo();
  // Two undos leave one step and one task. The new edit makes two of each, and the redo after it
  // finds nothing to do.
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

TEST_F(UndoRing, ASnapshotThatCannotBeLoadedChangesNothing) {
  Edit(m_doc, 1);
  Edit(m_doc, 2);
  // After two edits the index is 2, so slot 1 is the state the undo would load. The failed load
  // must leave the tasks, the index and both counts as they were.
  m_doc.m_arrUndoFiles[1] = m_doc.m_arrUndoFiles[1].substr(0, 30);  // damaged
  m_doc.Undo();
  EXPECT_EQ(TaskCount(m_doc), 2);
  EXPECT_EQ(m_doc.m_nUndoIndex, 2);
  EXPECT_EQ(m_doc.m_nUndoCount, 2);
  EXPECT_EQ(m_doc.m_nRedoCount, 0);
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
  // Closing set the mark on the procedure, which outlives the document, so it is opened again by
  // hand before the second attach.
  m_proc.m_bClosed = false;
  again.AttachProcedure(&m_proc, false);
  EXPECT_EQ(again.m_nUndoCount, 0);
}

}  // namespace
