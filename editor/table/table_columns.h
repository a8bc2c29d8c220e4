#pragma once
// The columns of the table view's two tables, the text of each cell, and the settings
// text that keeps which columns are shown and how wide they are. Cell texts are model
// text (code page 936), so that printing can cut them by whole characters.
#include <array>
#include <string>

class VTRFlow;
class VTRTask;

namespace vtr {

class CNodeConn;
class CNodeGraph;

inline constexpr int kTaskColumns = 17;
inline constexpr int kFlowColumns = 7;
inline constexpr int kDefaultColumnWidth = 60;

struct TableColumn {
  const char* pszHeader;  // UTF-8
  int nCheckId;           // its check box in the column-settings dialog
};

extern const std::array<TableColumn, kTaskColumns> kTaskColumnTable;
extern const std::array<TableColumn, kFlowColumns> kFlowColumnTable;

// The column of the task table whose cell takes the time unit ("LeadDayMode").
inline constexpr int kTaskColTimeUnit = 7;

// Column `nCol` of task row i: its task record and the i-th node (null when the graph
// has no such node: the row stays empty).
std::string TaskCellText(const VTRTask& task, const CNodeGraph* pNode, int nCol);
// Column `nCol` of flow row j: its flow record and the j-th connection, or null.
std::string FlowCellText(const VTRFlow& flow, const CNodeConn* pConn, int nCol);

// A task whose time-unit cell cannot be shown: it has a node, is not a start, end or
// sub-procedure task, and its "LeadDayMode" is neither 0 nor 1.
bool HasBadTimeUnit(const VTRTask& task, const CNodeGraph* pNode);

// Which columns are shown and their widths, as the settings store keeps them:
// "1,<width>;" for a shown column, "0,60;" for a hidden one.
// Reads entries from the start of the text; a missing or short text leaves the columns
// it does not reach as they were, and a width of 0 becomes 60. The text ends at its
// first zero byte, as the settings store may keep one.
void ParseColumnConfig(const std::string& strText, bool* pShown, int* pWidth, int nColumns);
std::string FormatColumnConfig(const bool* pShown, const int* pWidth, int nColumns);

// The split ratio from its settings text (ratio x 1000); 0.5 unless strictly inside (0, 1).
float ParseSplitRatio(const std::string& strText);
std::string FormatSplitRatio(float fRatio);

}  // namespace vtr
