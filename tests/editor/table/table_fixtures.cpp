/*
 * Builds procedures and shows one in a table view of its own, wired to a document and a fake main
 * frame. Property requests from the view become short texts in m_arrOpened instead of dialogs, and
 * cells and headers are read back through the lists' models. The last two helpers work on the
 * stored settings directly, under the app key.
 */
#include "tests/editor/table/table_fixtures.h"

#include <gtest/gtest.h>

#include "editor/table/report_list.h"
#include "platform/codepage.h"
#include "platform/registry.h"

namespace vtr::test {

void CRecordingForm::Opened(const std::string& strWhat) {
  m_arrOpened.push_back(strWhat);
  if (m_bAccept) emit GetDocument()->ViewsUpdated();
}

void CRecordingForm::EditTaskProperties(CNodeGraph* pTask) {
  Opened("task " + std::to_string(GetDocument()->GetGraphList()->IndexOf(pTask)));
}

void CRecordingForm::EditFlowProperties(CNodeConn* pFlow) {
  Opened("flow " + std::to_string(GetDocument()->GetConnList()->IndexOf(pFlow)));
}

void CRecordingForm::EditProcedureProperties(VTRProcedure* pRecord) {
  EXPECT_EQ(pRecord, GetDocument()->GetModelProcedure());
  // Renamed before Opened, so an accepted edit announces a record that already has its new name; a
  // refused one renames it too.
  pRecord->SetString("Name", "Renamed");
  Opened("procedure");
}

TableWindow::TableWindow(std::unique_ptr<VTRProcedure> pRecord, int w, int h) {
  m_proc.BuildGraph(pRecord.release());
  m_proc.m_bClosed = false;
  m_pView = std::make_unique<CRecordingForm>(&m_doc, &m_frame);
  m_pView->resize(w, h);
  m_pView->show();
  m_doc.AttachProcedure(&m_proc, false);
}

TableWindow::~TableWindow() { Close(); }

// The view goes first, since it was built on m_doc and m_frame. After an explicit Close the
// destructor runs this again: the reset then does nothing, but OnCloseDocument is called a second
// time. View() must not be used once this has run.
void TableWindow::Close() {
  m_pView.reset();
  m_doc.OnCloseDocument();
}

namespace {
std::string Cell(const CReportList* pList, int nRow, int nCol) {
  return pList->model()->index(nRow, nCol).data().toString().toStdString();
}
}  // namespace

std::string TableWindow::TaskCell(int nRow, int nCol) const {
  return Cell(m_pView->m_listTasks, nRow, nCol);
}

std::string TableWindow::FlowCell(int nRow, int nCol) const {
  return Cell(m_pView->m_listFlows, nRow, nCol);
}

std::vector<std::string> TableWindow::ShownHeaders(bool bTasks) const {
  const CReportList* pList = bTasks ? m_pView->m_listTasks : m_pView->m_listFlows;
  std::vector<std::string> out;
  // Goes by model index, so the headers come in model order, whatever order the list shows them
  // in.
  for (int k = 0; k < pList->model()->columnCount(); ++k)
    if (!pList->isColumnHidden(k))
      out.push_back(pList->model()->headerData(k, Qt::Horizontal).toString().toStdString());
  return out;
}

VTRTask* AddTask(VTRProcedure& proc, int nKind, int nForwardType, std::int32_t nID,
                 const std::string& strName) {
  auto* p = new VTRTask;
  p->SetInt("DIBID", nKind);
  p->SetInt("ForwardType", nForwardType);
  p->SetInt("TaskID", nID);
  // Counted before the task is added: the first lands at x 1000, the second at 3000.
  p->SetInt("ptAtX", 1000 + 2000 * proc.GetTaskCount());
  p->SetInt("ptAtY", -1000);
  p->SetString("Name", strName);
  proc.AddTask(p);
  return p;
}

VTRFlow* AddFlow(VTRProcedure& proc, std::int32_t nPrev, std::int32_t nNext,
                 const std::string& strDesc) {
  auto* p = new VTRFlow;
  p->SetInt("PrevTaskID", nPrev);
  p->SetInt("NextTaskID", nNext);
  p->SetString("Desc", strDesc);
  proc.AddFlow(p);
  return p;
}

// Gives nMiddleTasks + 2 tasks and one flow fewer. With 2, the flows run 1 to 10 (f0), 10 to 11
// (f1) and 11 to 0x40000000 (last); with 0, only "last" remains, from 1 straight to the end.
std::unique_ptr<VTRProcedure> ChainProcedure(int nMiddleTasks, const std::string& strName) {
  auto p = std::make_unique<VTRProcedure>();
  p->SetString("Name", strName);
  AddTask(*p, 133, 0, 1, "");
  std::int32_t nPrev = 1;
  for (int i = 0; i < nMiddleTasks; ++i) {
    AddTask(*p, 136, 1, 10 + i, "t" + std::to_string(i));
    AddFlow(*p, nPrev, 10 + i, "f" + std::to_string(i));
    nPrev = 10 + i;
  }
  AddTask(*p, 134, 0, 0x40000000, "");
  AddFlow(*p, nPrev, 0x40000000, "last");
  return p;
}

std::string StoredSetting(const std::string& strName) {
  const auto value = RegQueryValue(FakeMainFrameLink::kAppKey, strName, 4096);
  return value ? value->substr(0, value->find('\0')) : "<none>";
}

void ClearTableSettings() {
  for (const char* name :
       {CVTRViewForm::kRegTaskColumns, CVTRViewForm::kRegFlowColumns, CVTRViewForm::kRegSplit})
    RegDeleteValue(FakeMainFrameLink::kAppKey, name);
}

}  // namespace vtr::test
