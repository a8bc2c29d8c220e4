#include <QApplication>
#include <QMainWindow>

#include "platform/prompts_qt.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantrel Designer"));
  QApplication::setOrganizationName(QStringLiteral("Halvorne"));

  vtr::QtPrompts prompts;
  vtr::SetPrompts(&prompts);

  QMainWindow frame;
  frame.setWindowTitle(QStringLiteral("Vantrel Designer"));
  frame.showMaximized();
  int rc = QApplication::exec();
  vtr::SetPrompts(nullptr);
  return rc;
}
