/*
 * Moves byte strings through the system clipboard under a named format, which the storing and the
 * reading side must spell alike.
 */
#include "editor/common/format_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vtr {

void PutOnClipboard(const char* pszFormat, const std::string& bytes) {
  auto* pData = new QMimeData;
  pData->setData(QString::fromLatin1(pszFormat), QByteArray::fromStdString(bytes));
  // The clipboard takes ownership of pData and drops its former contents.
  QGuiApplication::clipboard()->setMimeData(pData);
}

bool IsOnClipboard(const char* pszFormat) {
  const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
  return pData && pData->hasFormat(QString::fromLatin1(pszFormat));
}

std::optional<std::string> ClipboardPayload(const char* pszFormat) {
  const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
  const QString strFormat = QString::fromLatin1(pszFormat);
  // Tested first because data() returns empty bytes for an absent format too; a stored empty
  // payload still gives an empty string.
  if (!pData || !pData->hasFormat(strFormat)) return std::nullopt;
  return pData->data(strFormat).toStdString();
}

}  // namespace vtr
