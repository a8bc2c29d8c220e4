#pragma once
// The wait cursor while a request to the server holds the user-interface thread, which
// cannot repaint meanwhile; taken down while the user has a question to answer.
#include <QApplication>
#include <QCursor>

class CWaitCursor {
 public:
  CWaitCursor() { Restore(); }
  ~CWaitCursor() { Hide(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  void Hide() {
    if (m_bUp) QApplication::restoreOverrideCursor();
    m_bUp = false;
  }
  void Restore() {
    if (!m_bUp) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_bUp = true;
  }

 private:
  bool m_bUp = false;
};
