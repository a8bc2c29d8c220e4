#pragma once
// A procedure window's table view on its own: a document showing a procedure, a fake
// main frame, and a view that records which property dialog each row asks for.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/document/vantrel_doc.h"
#include "editor/table/view_form.h"
#include "platform/prompts.h"
#include "tests/editor/support/fake_main_frame_link.h"

namespace vtr::test {

// The graph view's property operations, recorded: "task 3", "flow 1", "procedure".
class CRecordingForm : public CVTRViewForm {
 public:
  using CVTRViewForm::CVTRViewForm;

  std::vector<std::string> m_arrOpened;
  // Answers each dialog: true is OK, which updates the document as the graph view does.
  bool m_bAccept = false;

 protected:
  void EditTaskProperties(CNodeGraph* pTask) override;
  void EditFlowProperties(CNodeConn* pFlow) override;
  void EditProcedureProperties(VTRProcedure* pRecord) override;

 private:
  void Opened(const std::string& strWhat);
};

struct TableWindow {
  // Shows `pRecord` (taken) in a window of w x h pixels.
  explicit TableWindow(std::unique_ptr<VTRProcedure> pRecord, int w = 600, int h = 400);
  ~TableWindow();

  // Closes the window, as the user does: the view writes the settings.
  void Close();
  CRecordingForm& View() { return *m_pView; }
  // The shown cell text (UTF-8) and the shown columns' headers.
  std::string TaskCell(int nRow, int nCol) const;
  std::string FlowCell(int nRow, int nCol) const;
  std::vector<std::string> ShownHeaders(bool bTasks) const;

  FakeMainFrameLink m_frame;
  CVTRProcedure m_proc{false};
  CVantrelDoc m_doc;
  std::unique_ptr<CRecordingForm> m_pView;
};

// The value as the view wrote it, or "<none>".
std::string StoredSetting(const std::string& strName);
// Removes the table view's three settings values.
void ClearTableSettings();

// The dialog behind a modal call of the prompt seam.
template <class D>
D* DialogOf(ModalDialog& d) {
  return static_cast<D*>(static_cast<QDialog*>(d.Object()));
}

VTRTask* AddTask(VTRProcedure& proc, int nKind, int nForwardType, std::int32_t nID,
                 const std::string& strName);
VTRFlow* AddFlow(VTRProcedure& proc, std::int32_t nPrev, std::int32_t nNext,
                 const std::string& strDesc = "");
// Start (1) -> tasks 10, 11, ... (直流) -> end, one flow between neighbours.
std::unique_ptr<VTRProcedure> ChainProcedure(int nMiddleTasks, const std::string& strName = "P");

}  // namespace vtr::test
