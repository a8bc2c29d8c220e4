#pragma once
// Property sheets: a modal dialog of tabbed pages with OK, Cancel and Apply. A page loads
// itself the first time it is shown (the first page when the sheet opens); OK and Apply
// apply every page loaded so far, once each, and a page never shown is not applied.
// Apply is available while some page is marked modified.
#include <QDialog>
#include <QString>
#include <vector>

class CPropertySheet;
class QPushButton;
class QTabWidget;

class CPropertyPage : public QWidget {
  Q_OBJECT

 public:
  CPropertyPage(int nTemplateId, const QString& strCaption, QWidget* pParent = nullptr);

  int TemplateId() const { return m_nTemplateId; }
  const QString& Caption() const { return m_strCaption; }
  CPropertySheet* GetSheet() const { return m_pSheet; }

  // Marks the page changed, which makes the sheet's Apply available.
  void SetModified(bool bChanged = true);
  bool IsModified() const { return m_bModified; }
  bool IsInitialised() const { return m_bInitialised; }

  // The apply step of OK and Apply: by default OnOK, and success.
  virtual bool OnApply();
  virtual void OnOK() {}
  virtual void OnCancel() {}

  // The one change handler of every page: the control's change marks the page modified.
  void OnChange() { SetModified(true); }

 protected:
  virtual bool OnInitDialog() { return UpdateData(false); }
  virtual bool DoDataExchange(bool bSave) = 0;
  bool UpdateData(bool bSave) { return DoDataExchange(bSave); }

 private:
  friend class CPropertySheet;
  void EnsureInitialised();

  int m_nTemplateId;
  QString m_strCaption;
  CPropertySheet* m_pSheet = nullptr;
  bool m_bInitialised = false;
  bool m_bModified = false;
};

class CPropertySheet : public QDialog {
  Q_OBJECT

 public:
  // The standard buttons' ids, used as their object names.
  static constexpr const char* kOkName = "IDOK";
  static constexpr const char* kCancelName = "IDCANCEL";
  static constexpr const char* kApplyName = "ID_APPLY_NOW";

  explicit CPropertySheet(QWidget* pParent = nullptr);

  // The sheet owns its pages, shown as tabs in the order they are added.
  void AddPage(CPropertyPage* pPage);
  int GetPageCount() const { return static_cast<int>(m_arrPages.size()); }
  CPropertyPage* GetPage(int nIndex) const { return m_arrPages[static_cast<std::size_t>(nIndex)]; }
  void SetActivePage(int nIndex);
  int GetActiveIndex() const;
  void SetTitle(const QString& strTitle) { setWindowTitle(strTitle); }

  // Loads the first page and runs the sheet modally through the prompt seam; true for OK.
  bool DoModal();

  // The three buttons.
  void OnOK();
  void OnCancel();
  void OnApplyNow();

  // Apply follows the pages' modified marks.
  void UpdateApplyButton();
  // Apply has written the pages at least once: a sheet then cancelled has changed data.
  bool WasApplied() const { return m_bApplied; }

 protected:
  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }

 private:
  bool ApplyPages();

  QTabWidget* m_pTabs = nullptr;
  QPushButton* m_pApply = nullptr;
  std::vector<CPropertyPage*> m_arrPages;  // children of the tab widget
  bool m_bApplied = false;
};
