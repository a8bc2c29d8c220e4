#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <string>
#include <vector>

#include "model/files/vtr_record_file.h"
#include "model/records/vtr_schemas.h"
#include "platform/prompts_qt.h"
#include "shell/app/vantrel_app.h"

int main(int argc, char** argv) {
  // The model's global tables, in their fixed order, before anything can use them.
  InitFileTypeSignatures();
  InitSchemas();

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantrel"));
  QApplication::setOrganizationName(QStringLiteral("Halvorne"));
  // The designer speaks Chinese; so do Qt's own dialogs and buttons (是, 否, 取消 ...).
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);

  vtr::QtPrompts prompts;
  vtr::SetPrompts(&prompts);

  // QApplication has taken out its own options; the rest is ours.
  std::vector<std::string> arrArgs(argv + (argc > 0 ? 1 : 0), argv + argc);
  int rc = 1;
  {
    CVantrelApp theApp(std::move(arrArgs));
    if (theApp.InitInstance()) rc = QApplication::exec();
  }
  vtr::SetPrompts(nullptr);
  return rc;
}
