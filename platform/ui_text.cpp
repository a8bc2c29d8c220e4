/*
 * Carries text across the Qt boundary in two separate pairs: model text passes through UTF-8 to
 * and from code page 936, paths through QFile's file-name encoding.
 */
#include "platform/ui_text.h"

#include <QFile>

#include "platform/codepage.h"

namespace vtr {

QString toUi(const std::string& cp936) { return QString::fromStdString(Cp936ToUtf8(cp936)); }

std::string fromUi(const QString& text, bool* lossy) {
  return Utf8ToCp936(text.toStdString(), lossy);
}

QString pathToUi(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string pathFromUi(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace vtr
