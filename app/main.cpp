#include <QApplication>
#include <QMainWindow>

#include "model/files/vtr_record_file.h"
#include "model/records/vtr_schemas.h"
#include "platform/prompts_qt.h"

int main(int argc, char** argv) {
  // The model's global tables, in their fixed order, before anything can use them.
  InitFileTypeSignatures();
  InitSchemas();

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
