#pragma once
// The one place where model text (code page 936) meets Qt's UTF-16.
#include <QString>
#include <string>

namespace vtr {

QString toUi(const std::string& cp936);
// `lossy` (when given) tells whether a character had no code-page-936 form and became "?".
std::string fromUi(const QString& text, bool* lossy = nullptr);

// File-system paths are native (UTF-8) bytes, not model text.
QString pathToUi(const std::string& path);
std::string pathFromUi(const QString& path);

}  // namespace vtr
