/*
 * Lets the user tick which columns of the two tables are shown. The constructor makes one check
 * box for each entry of the shared column tables and keeps them all in one array, task columns
 * first. DoModal copies the flags into the boxes, runs the dialog and copies them back only when
 * it is accepted, so cancelling leaves the flags as they were.
 */
#include "editor/table/form_disp_config.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/table/table_columns.h"
#include "platform/prompts_qt.h"

namespace {

QGroupBox* ColumnBox(const QString& strTitle, const vtr::TableColumn* pColumns, int nColumns,
                     QCheckBox** ppChecks, QWidget* pParent) {
  auto* pBox = new QGroupBox(strTitle, pParent);
  auto* pGrid = new QGridLayout(pBox);
  const int nRowsPerCol = 9;
  for (int k = 0; k < nColumns; ++k) {
    auto* pCheck = new QCheckBox(QString::fromUtf8(pColumns[k].pszHeader), pBox);
    // The object name is the column's check box id, so the first task column's box can be looked
    // up as "1099".
    pCheck->setObjectName(QString::number(pColumns[k].nCheckId));
    // Fills downwards, nine boxes to a grid column: k = 10 lands in row 1 of the second one.
    pGrid->addWidget(pCheck, k % nRowsPerCol, k / nRowsPerCol);
    ppChecks[k] = pCheck;
  }
  return pBox;
}

}  // namespace

CFormDispConfig::CFormDispConfig(QWidget* pParent) : QDialog(pParent) {
  setObjectName(QStringLiteral("CFormDispConfig"));
  setWindowTitle(QStringLiteral("显示设置"));
  auto* pBoxes = new QHBoxLayout;
  pBoxes->addWidget(ColumnBox(QStringLiteral("任务属性列表"), vtr::kTaskColumnTable.data(),
                              vtr::kTaskColumns, m_arrChecks.data(), this));
  // The flow boxes start at slot 17, right behind the task boxes, so box and flag share one index
  // in DoDataExchange.
  pBoxes->addWidget(ColumnBox(QStringLiteral("流程属性列表"), vtr::kFlowColumnTable.data(),
                              vtr::kFlowColumns, m_arrChecks.data() + vtr::kTaskColumns, this));
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  pButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确认"));
  pButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(pButtons, &QDialogButtonBox::accepted, this, &CFormDispConfig::accept);
  connect(pButtons, &QDialogButtonBox::rejected, this, &CFormDispConfig::reject);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pBoxes);
  pLayout->addWidget(pButtons);
}

void CFormDispConfig::DoDataExchange(bool bSave) {
  for (int i = 0; i < kFlags; ++i) {
    if (bSave)
      m_bFlags[i] = m_arrChecks[i]->isChecked();
    else
      m_arrChecks[i]->setChecked(m_bFlags[i]);
  }
}

bool CFormDispConfig::DoModal() {
  DoDataExchange(false);
  if (!vtr::ExecDialog(*this)) return false;
  DoDataExchange(true);
  return true;
}
