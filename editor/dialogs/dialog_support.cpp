/*
 * Moves values between model and controls for the dialogs, and builds the controls they share. On
 * loading, the text exchange stores the model bytes on the widget as a property; on saving,
 * Saved() compares the control's text with those bytes to decide whether they can be returned as
 * they were. Combo entries work the same way, with their bytes as item data that ItemText() reads
 * back for the sorting and searching functions. The number parsers share one digit reader, and the
 * date functions share Today() as their fallback.
 */
#include "editor/dialogs/dialog_support.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QVBoxLayout>
#include <limits>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/ui_text.h"

namespace vtr::dlg {
namespace {

// The property under which the loading half of DDX_Text() leaves the model bytes for Saved(). Both
// sides must use the same key.
constexpr const char* kLoadedBytes = "vtrLoadedBytes";

QByteArray Bytes(const std::string& str) { return QByteArray(str.data(), static_cast<qsizetype>(str.size())); }
std::string FromBytes(const QByteArray& bytes) { return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())); }

// The loaded bytes when the control still shows them, else the control's text converted.
std::string Saved(const QWidget* pWidget, const QString& text) {
  const QVariant loaded = pWidget->property(kLoadedBytes);
  if (loaded.isValid()) {
    std::string bytes = FromBytes(loaded.toByteArray());
    // The comparison is made in Unicode, after converting the loaded bytes. Comparing converted
    // bytes instead would miss a text that changes on the way back.
    if (toUi(bytes) == text) return bytes;
  }
  return fromUi(text);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads [sign] digits from position i; false when the value leaves 32 bits.
bool ReadDigits(std::string_view text, std::size_t& i, std::int32_t& nValue, bool& bAny) {
  bool bNegative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) bNegative = text[i++] == '-';
  // The magnitude is collected as a positive number, so the limit depends on the sign:
  // "-2147483648" fits, "2147483648" does not.
  const std::int64_t nLimit = bNegative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
  std::int64_t n = 0;
  bAny = false;
  bool bFits = true;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    bAny = true;
    // Once the value is too large the digits are still consumed, though no longer added. That
    // leaves i behind the whole number, which ParseInt() needs to look for trailing text, and
    // keeps n far from overflowing 64 bits.
    if (bFits) {
      n = n * 10 + (text[i] - '0');
      if (n > nLimit) bFits = false;
    }
  }
  nValue = bFits ? static_cast<std::int32_t>(bNegative ? -n : n) : 0;
  return bFits;
}

}  // namespace

std::vector<QRadioButton*> AddRadios(QButtonGroup* pGroup, QWidget* pBox, QBoxLayout* pLayout,
                                     std::initializer_list<RadioChoice> choices) {
  std::vector<QRadioButton*> radios;
  for (const RadioChoice& c : choices) {
    auto* pRadio = Named(new QRadioButton(QString::fromUtf8(c.pszText), pBox), c.nId);
    // The group id is the choice's value, so checkedId() gives the value without a lookup.
    pGroup->addButton(pRadio, c.nValue);
    pLayout->addWidget(pRadio);
    radios.push_back(pRadio);
  }
  return radios;
}

QGroupBox* MakeDescBox(QWidget* pParent, int nId, QPlainTextEdit*& pDesc) {
  auto* pBox = new QGroupBox(QStringLiteral("描述"), pParent);
  auto* pLayout = new QVBoxLayout(pBox);
  pDesc = Named(new QPlainTextEdit(pBox), nId);
  pLayout->addWidget(pDesc);
  return pBox;
}

QDialogButtonBox* MakeOkCancelBox(QDialog* pDialog, const QString& strOk) {
  auto* pButtons = new QDialogButtonBox(pDialog);
  QPushButton* pOk = pButtons->addButton(strOk, QDialogButtonBox::AcceptRole);
  pOk->setObjectName(QStringLiteral("IDOK"));
  pOk->setDefault(true);
  QPushButton* pCancel = pButtons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  pCancel->setObjectName(QStringLiteral("IDCANCEL"));
  QObject::connect(pButtons, &QDialogButtonBox::accepted, pDialog, &QDialog::accept);
  QObject::connect(pButtons, &QDialogButtonBox::rejected, pDialog, &QDialog::reject);
  return pButtons;
}

void DDX_Text(bool bSave, QLineEdit* pEdit, std::string& str) {
  if (bSave) {
    str = Saved(pEdit, pEdit->text());
  } else {
    pEdit->setProperty(kLoadedBytes, Bytes(str));
    pEdit->setText(toUi(str));
  }
}

void DDX_Text(bool bSave, QPlainTextEdit* pEdit, std::string& str) {
  if (bSave) {
    QString text = pEdit->toPlainText();
    // The line ends go back to the model's form before Saved() compares, because the loaded bytes
    // hold "\r\n"; otherwise an unchanged text of several lines would look edited.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    str = Saved(pEdit, text);
  } else {
    pEdit->setProperty(kLoadedBytes, Bytes(str));
    QString text = toUi(str);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pEdit->setPlainText(text);
  }
}

void DDX_Text(bool bSave, QComboBox* pCombo, std::string& str) {
  if (bSave) {
    const QString text = pCombo->currentText();
    const QVariant loaded = pCombo->property(kLoadedBytes);
    // The loaded bytes win over a list entry that looks the same, since different bytes can show
    // as one text. A list entry in turn wins over converting the text.
    const int nIndex = pCombo->findText(text, Qt::MatchExactly);
    // A name chosen from the list keeps the entry's own bytes.
    if (nIndex >= 0 && !(loaded.isValid() && toUi(FromBytes(loaded.toByteArray())) == text))
      str = ItemText(pCombo, nIndex);
    else
      str = Saved(pCombo, text);
  } else {
    pCombo->setProperty(kLoadedBytes, Bytes(str));
    pCombo->setEditText(toUi(str));
  }
}

IntParse ParseInt(std::string_view text, std::int32_t& nValue) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool bAny = false;
  std::int32_t n = 0;
  const bool bFits = ReadDigits(text, i, n, bAny);
  while (i < text.size() && IsBlank(text[i])) ++i;
  // Form is judged before size: "99999999999x" is NotInteger, "99999999999" is OutOfRange and " 42
  // " gives 42. An empty text has no digits and is NotInteger. In both refusals nValue keeps its
  // old value.
  if (!bAny || i != text.size()) return IntParse::NotInteger;
  if (!bFits) return IntParse::OutOfRange;
  nValue = n;
  return IntParse::Ok;
}

bool ParseLeadingInt(std::string_view text, std::int32_t& nValue) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool bAny = false;
  std::int32_t n = 0;
  // "12abc" gives 12 and "abc" gives 0; when the digits do not fit, nValue is left alone.
  if (!ReadDigits(text, i, n, bAny)) return false;
  nValue = bAny ? n : 0;
  return true;
}

std::string IntRangeMessage(std::int64_t nMin, std::int64_t nMax) {
  return "请输入一个在 " + std::to_string(nMin) + " 和 " + std::to_string(nMax) + " 之间的整数。";
}

bool DDX_Int(bool bSave, QLineEdit* pEdit, std::int32_t& nValue, std::int32_t nMin, std::int32_t nMax) {
  if (!bSave) {
    pEdit->setText(QString::number(nValue));
    return true;
  }
  std::int32_t n = 0;
  const IntParse result = ParseInt(fromUi(pEdit->text()), n);
  if (result == IntParse::Ok && n >= nMin && n <= nMax) {
    nValue = n;
    return true;
  }
  const std::string text = result == IntParse::NotInteger ? std::string(kMsgNotInteger) : IntRangeMessage(nMin, nMax);
  vtr::MessageOk(text, vtr::MsgIcon::Warning);
  pEdit->setFocus();
  pEdit->selectAll();
  return false;
}

std::optional<QDate> ParseStoredDate(const std::string& str) {
  QString text = toUi(StrTrim(str));
  if (text.isEmpty()) return std::nullopt;
  // A time of day after the date is allowed and ignored.
  const qsizetype nSpace = text.indexOf(QLatin1Char(' '));
  const QString date = nSpace < 0 ? text : text.left(nSpace);
  QDate d;
  const QStringList fields = date.split(QRegularExpression(QStringLiteral("[-/.]")));
  // Only a four-character first field is read as year, month, day: "2024/3/5" is taken here,
  // "3/5/2024" is left to the locale. An impossible day such as 2024-02-30 makes an invalid QDate
  // and also goes on to the locale.
  if (fields.size() == 3 && fields[0].size() == 4) {
    bool ok[3] = {};
    const int y = fields[0].toInt(&ok[0]), m = fields[1].toInt(&ok[1]), dd = fields[2].toInt(&ok[2]);
    if (ok[0] && ok[1] && ok[2]) d = QDate(y, m, dd);
  }
  const QLocale locale;
  if (!d.isValid()) d = locale.toDate(date, QLocale::ShortFormat);
  // The long form gets the whole text, because a long date may contain spaces and the cut at the
  // first one would shorten it.
  if (!d.isValid()) d = locale.toDate(text, QLocale::LongFormat);
  // The same years that MakeDatePicker() allows, so a parsed date can be shown without being
  // clamped.
  if (!d.isValid() || d.year() < 100 || d.year() > 9999) return std::nullopt;
  return d;
}

std::string FormatStoredDate(const QDate& date) {
  return fromUi(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QDate Today() {
  const QDate d = QDate::fromString(QString::fromStdString(TodayDate()), QStringLiteral("yyyy-MM-dd"));
  return d.isValid() ? d : QDate::currentDate();
}

QDateEdit* MakeDatePicker(QWidget* pParent, int nId) {
  auto* pPicker = Named(new QDateEdit(pParent), nId);
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  // The test comes first because replacing "yy" inside "yyyy" would double it to eight letters.
  // "d/M/yy" becomes "d/M/yyyy".
  if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  pPicker->setDisplayFormat(format);
  pPicker->setCalendarPopup(true);
  pPicker->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
  pPicker->setDate(Today());
  return pPicker;
}

void ShowDate(QDateEdit* pPicker, const std::string& strStored) {
  const std::optional<QDate> d = ParseStoredDate(strStored);
  pPicker->setDate(d ? *d : Today());
}

void AddItem(QComboBox* pCombo, const std::string& str) { pCombo->addItem(toUi(str), Bytes(str)); }

void AddSorted(QComboBox* pCombo, const std::string& str) {
  // Stops at the first larger entry, so an equal one goes after those already there. The list must
  // already be in this order.
  int i = 0;
  while (i < pCombo->count() && StrCompareNoCase(ItemText(pCombo, i), str) <= 0) ++i;
  pCombo->insertItem(i, toUi(str), Bytes(str));
}

std::string ItemText(const QComboBox* pCombo, int nIndex) {
  if (nIndex < 0 || nIndex >= pCombo->count()) return {};
  const QVariant data = pCombo->itemData(nIndex);
  // An entry added without bytes of its own falls back to its converted text.
  return data.isValid() ? FromBytes(data.toByteArray()) : fromUi(pCombo->itemText(nIndex));
}

int FindExactNoCase(const QComboBox* pCombo, std::string_view str) {
  for (int i = 0; i < pCombo->count(); ++i)
    if (StrEqualNoCase(ItemText(pCombo, i), str)) return i;
  return -1;
}

int FindPrefixNoCase(const QComboBox* pCombo, std::string_view str) {
  for (int i = 0; i < pCombo->count(); ++i) {
    const std::string item = ItemText(pCombo, i);
    // An empty text matches the first entry, if there is one.
    if (item.size() >= str.size() && StrEqualNoCase(std::string_view(item).substr(0, str.size()), str))
      return i;
  }
  return -1;
}

}  // namespace vtr::dlg
