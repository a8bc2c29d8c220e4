#include "server/content_type.h"

#include <QFile>
#include <QMimeDatabase>

std::string LookupRegisteredContentType(const std::string& strExtension) {
  // By name only: the file itself is never opened, so a missing file still has a type.
  QMimeDatabase db;
  QMimeType type =
      db.mimeTypeForFile(QFile::decodeName(QByteArray::fromStdString("x" + strExtension)),
                         QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) return {};
  return type.name().toStdString();
}
