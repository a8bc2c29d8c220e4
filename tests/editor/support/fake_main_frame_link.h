#pragma once
// A main frame for the editor's tests: it records what the editor asks of it, keeps the
// workspace bar's visibility the way CMainFrame does, and keeps
// the settings texts in the real settings store (in the test's own configuration folder).
#include <string>
#include <vector>

#include <QString>

#include "editor/common/main_frame_link.h"

namespace vtr::test {

class FakeMainFrameLink : public IMainFrameLink {
 public:
  void SetModified(bool bUpdate) override { m_arrModified.push_back(bUpdate); }
  void MarkProcedureModified(CVantrelDoc* pDoc, bool bUpdate) override {
    m_arrProcModified.push_back({pDoc, bUpdate});
  }
  void SetStatusText(const QString& strText, int nPane) override {
    m_arrStatus.push_back(QString::number(nPane) + QLatin1Char(':') + strText);
  }
  bool OnProcedureViewClosed(CVantrelDoc* pDoc) override {
    m_arrClosed.push_back(pDoc);
    return m_bKeepClosing;
  }
  bool IsWorkspaceBarVisible() const override { return m_bBarVisible; }
  void ShowWorkspaceBar(bool bShow) override {
    m_bBarVisible = bShow;
    m_arrBarShown.push_back(bShow);
  }
  void RenameTreeItem(CVTRObject*, const std::string& strName) override { m_arrRenamed.push_back(strName); }
  bool IsTreeFocused() const override { return m_bTreeFocused; }
  bool TreeCmdMsg(int nID, CCmdUI* pUI) override {
    m_arrTreeCommands.push_back({nID, pUI != nullptr});
    return m_bTreeHandles;
  }
  void SendDeleteKeyToTree() override { ++m_nTreeDeletes; }
  void UpdateSubProcedureMarks(VTRProject* pProject) override { m_arrSubMarks.push_back(pProject); }
  bool ReadRegString(const char* pszKey, const std::string& strName, std::string& strValue) override;
  bool WriteRegString(const char* pszKey, const std::string& strName,
                      const std::string& strValue) override;

  static constexpr const char* kAppKey = "Software\\Halvorne\\Vantrel";

  struct ProcModified {
    CVantrelDoc* pDoc;
    bool bUpdate;
  };
  std::vector<bool> m_arrModified;
  std::vector<ProcModified> m_arrProcModified;
  std::vector<QString> m_arrStatus;
  std::vector<CVantrelDoc*> m_arrClosed;
  std::vector<bool> m_arrBarShown;  // every show (true) and hide (false), in order
  std::vector<std::string> m_arrRenamed;
  struct TreeCommand {
    int nID;
    bool bQuery;  // an update query, not a run
  };
  std::vector<TreeCommand> m_arrTreeCommands;
  bool m_bTreeFocused = false;
  bool m_bTreeHandles = true;  // the answer of TreeCmdMsg
  int m_nTreeDeletes = 0;
  std::vector<VTRProject*> m_arrSubMarks;
  bool m_bBarVisible = true;
  bool m_bKeepClosing = true;  // the answer of OnProcedureViewClosed
};

}  // namespace vtr::test
