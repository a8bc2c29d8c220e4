#pragma once
// The procedure properties dialog "作业程序属性": name, description, remarks, URL, creator
// and modifier with their dates, the in-basket mode and the expected cycle in days, and
// whether the procedure is a main or a sub procedure (shown only). Callers load the
// values from the record and save them back after OK.
#include <cstdint>
#include <functional>
#include <string>

#include "editor/dialogs/vtr_dialog.h"
#include "model/records/vtr_values.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class VTRProcedure;

class CProcPropDlg : public CVtrDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 145;
  enum ControlId {
    kNameId = 1034,
    kKindId = 1178,
    kDescId = 1023,
    kInBasketId = 1017,
    kDurationId = 1159,
    kCreateUserId = 1035,
    kCreateDateId = 1152,
    kModifyUserId = 1036,
    kModifyDateId = 1153,
    kUrlId = 1025,
    kRemarksId = 1024,
  };
  static constexpr std::int32_t kMinDuration = 1;
  static constexpr std::int32_t kMaxDuration = 100;

  explicit CProcPropDlg(QWidget* pParent = nullptr);

  void OnOK() override;

  // The values to and from the procedure record. The kind is only shown: its "isSub" is
  // read here and written by whoever decides it.
  void LoadFrom(const VTRProcedure& record);
  void SaveTo(VTRProcedure& record) const;

  // Whether the name (trimmed) is taken, which the answer says itself; a taken name keeps
  // the dialog open with everything typed. Unset: no name is taken.
  std::function<bool(const std::string&)> m_fnIsNameTaken;

  std::int32_t m_nInBasketMode = InBasketRole;  // -1 after OK when nothing was chosen
  std::string m_strCreateDate;
  std::string m_strModifyDate;
  bool m_bIsSub = false;
  std::string m_strCreateUser;
  std::string m_strModifyUser;
  std::string m_strDesc;
  std::string m_strName;
  std::string m_strRemarks;
  std::string m_strURL;
  std::int32_t m_nProcDuration = 1;  // days

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool bSave) override;

 private:
  QLineEdit* m_pName = nullptr;
  QLabel* m_pKind = nullptr;
  QLineEdit* m_pDesc = nullptr;
  QComboBox* m_pInBasket = nullptr;
  QLineEdit* m_pDuration = nullptr;
  QLineEdit* m_pCreateUser = nullptr;
  QDateEdit* m_pCreateDate = nullptr;
  QLineEdit* m_pModifyUser = nullptr;
  QDateEdit* m_pModifyDate = nullptr;
  QLineEdit* m_pURL = nullptr;
  QPlainTextEdit* m_pRemarks = nullptr;
};
