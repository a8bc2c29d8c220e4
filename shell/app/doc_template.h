#pragma once
// The one kind of procedure window: a CVantrelDoc shown in a CChildFrame (the graph view
// over the table view) inside the main frame's MDI area. The application finds it again
// by the document name of its document string.
#include <QPointer>
#include <string>
#include <vector>

class CChildFrame;
class CVantrelDoc;
class IMainFrameLink;
class QMdiArea;

class CMultiDocTemplate {
 public:
  // The fields of the document string, separated by "\n", in this order.
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };

  CMultiDocTemplate(int nIDResource, std::string strDocStrings);

  // False when the string has no such field.
  bool GetDocString(std::string& strValue, DocStringIndex nIndex) const;

  // A new document in a new window of pArea, shown maximised and made active when
  // bMakeVisible; null when nothing could be made.
  CChildFrame* OpenNewDocument(QMdiArea* pArea, IMainFrameLink* pFrame, bool bMakeVisible);
  // Closes every window of this template at once, without asking to save.
  void CloseAllDocuments();

 private:
  int m_nIDResource;
  std::string m_strDocStrings;
  std::vector<QPointer<CChildFrame>> m_arrFrames;
};
