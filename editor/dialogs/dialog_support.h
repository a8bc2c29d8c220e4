#pragma once
// What the dialogs and property pages share: controls named by their ids, the pieces of
// layout several dialogs repeat (radio sets, the description box, OK and Cancel), the
// exchange of model texts with controls, the number rules with their messages, and
// stored dates.
// Model texts are code page 936; the conversion happens here and nowhere else.
#include <QDate>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace vtr::dlg {

// A control takes its decimal id as its object name, so that tests and callers find it.
template <class W>
W* Named(W* pWidget, int nId) {
  pWidget->setObjectName(QString::number(nId));
  return pWidget;
}

// One radio of a set: its control id, its id in the button group, its text (UTF-8).
struct RadioChoice {
  int nId;
  int nValue;
  const char* pszText;
};
// The radios of a set, made in order in the box: each joins the group under its value and
// the box's layout. The radios are returned in the same order.
std::vector<QRadioButton*> AddRadios(QButtonGroup* pGroup, QWidget* pBox, QBoxLayout* pLayout,
                                     std::initializer_list<RadioChoice> choices);

// The "描述" box of a dialog: a group box holding a multi-line edit with that id.
QGroupBox* MakeDescBox(QWidget* pParent, int nId, QPlainTextEdit*& pDesc);

// The two buttons of a plain dialog: OK with that text, named "IDOK", the default, which
// runs the dialog's accept(); "取消" named "IDCANCEL", which runs its reject().
QDialogButtonBox* MakeOkCancelBox(QDialog* pDialog, const QString& strOk);

// Text exchange. A control whose text was not changed gives back the bytes it was loaded
// with, so a text that does not survive the round trip through Unicode is never altered.
void DDX_Text(bool bSave, QLineEdit* pEdit, std::string& str);
// Multi-line boxes: "\r\n" in the model, plain line feeds in the control.
void DDX_Text(bool bSave, QPlainTextEdit* pEdit, std::string& str);
// The edit field of an editable combo box.
void DDX_Text(bool bSave, QComboBox* pCombo, std::string& str);

// Numbers typed into boxes.
enum class IntParse { Ok, NotInteger, OutOfRange };
// The whole text is one integer: blanks around it, an optional sign, decimal digits.
// A value that does not fit 32 bits is OutOfRange, never wrapped.
IntParse ParseInt(std::string_view text, std::int32_t& nValue);
// Leading blanks, an optional sign and the leading digits; a text without leading digits
// gives 0. False when the digits do not fit 32 bits.
bool ParseLeadingInt(std::string_view text, std::int32_t& nValue);

// The framework's texts for refused numbers (UTF-8; shown as model text).
inline constexpr const char* kMsgNotInteger = "请输入一个整数。";
std::string IntRangeMessage(std::int64_t nMin, std::int64_t nMax);

// An integer box: on save, a text that is no integer shows "请输入一个整数。", and one
// outside [nMin, nMax] (also one beyond 32 bits) the range message; the box then takes the
// focus, the value stays and false is returned.
bool DDX_Int(bool bSave, QLineEdit* pEdit, std::int32_t& nValue,
             std::int32_t nMin = std::numeric_limits<std::int32_t>::min(),
             std::int32_t nMax = std::numeric_limits<std::int32_t>::max());

// Stored dates. The stored form is "%Y-%m-%d"; the reader also takes the other forms a
// user's locale writes (single-digit fields, "/" or "." between them, a time after it).
std::optional<QDate> ParseStoredDate(const std::string& str);
std::string FormatStoredDate(const QDate& date);
QDate Today();
// A date picker with short dates in the user's locale, always with a four-digit year.
QDateEdit* MakeDatePicker(QWidget* pParent, int nId);
// Shows the stored date when it parses, else today.
void ShowDate(QDateEdit* pPicker, const std::string& strStored);

// Combo boxes of model texts: each entry keeps its model bytes.
void AddItem(QComboBox* pCombo, const std::string& str);
// Inserted in the order of a sorted list box: ASCII case ignored, double-byte characters
// compared as bytes.
void AddSorted(QComboBox* pCombo, const std::string& str);
std::string ItemText(const QComboBox* pCombo, int nIndex);
// The first entry equal to the text ignoring ASCII case; -1 when none.
int FindExactNoCase(const QComboBox* pCombo, std::string_view str);
// The first entry that begins with the text ignoring ASCII case; -1 when none.
int FindPrefixNoCase(const QComboBox* pCombo, std::string_view str);

}  // namespace vtr::dlg

// The message of an empty name, shared by the procedure and project dialogs.
inline constexpr const char* kMsgEnterName = "请填写名称";
