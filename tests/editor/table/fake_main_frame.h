#pragma once
// A main frame for the table view's tests: the settings go to the real settings store
// (in the test's own configuration folder), the workspace bar is a flag that remembers
// every show and hide.
#include <string>
#include <vector>

#include "editor/common/main_frame_link.h"

namespace vtr::test {

class CFakeMainFrame : public IMainFrameLink {
 public:
  static constexpr const char* kAppKey = "Software\\Halvorne\\Vantrel";

  void SetModified(bool) override {}
  void MarkProcedureModified(CVantrelDoc*, bool) override {}
  void SetStatusText(const QString&, int) override {}
  CVTRViewGraph* ActiveGraphView() const override { return nullptr; }
  void SetActiveGraphView(CVTRViewGraph*) override {}
  bool OnProcedureViewClosed(CVantrelDoc*) override { return true; }
  bool IsWorkspaceBarVisible() const override { return m_bBarVisible; }
  void ShowWorkspaceBar(bool bShow) override {
    m_bBarVisible = bShow;
    m_arrBarShown.push_back(bShow);
  }
  void RenameTreeItem(CVTRObject*, const std::string&) override {}
  bool ReadRegString(const char* pszKey, const std::string& strName, std::string& strValue) override;
  bool WriteRegString(const char* pszKey, const std::string& strName,
                      const std::string& strValue) override;

  bool m_bBarVisible = true;
  std::vector<bool> m_arrBarShown;
};

// The value as the view wrote it, or "<none>".
std::string StoredSetting(const std::string& strName);
// Removes the table view's three settings values.
void ClearTableSettings();

}  // namespace vtr::test
