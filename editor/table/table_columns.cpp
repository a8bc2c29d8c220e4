/*
 * Defines the columns of the task and flow tables, produces the text of each cell from a record
 * and its drawing object, and converts the column and split settings to and from text. A column's
 * position in its table is the number that the cell functions switch on, so the two must change
 * together. The parsers accept damaged text and fall back to values already present or to
 * defaults.
 */
#include "editor/table/table_columns.h"

#include <climits>
#include <cstdlib>

#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"
#include "model/records/vtr_flow.h"
#include "model/records/vtr_task.h"
#include "platform/codepage.h"

namespace vtr {

const std::array<TableColumn, kTaskColumns> kTaskColumnTable = {{
    {"名称", 1099},
    {"描述", 1100},
    {"组别", 1101},
    {"角色", 1102},
    {"流向类型", 1103},
    {"接口程序", 1104},
    {"预计时间", 1105},
    {"时间单元", 1106},
    {"区段", 1107},
    {"隐藏", 1108},
    {"任务控制", 1109},
    {"会签种类", 1110},
    {"阅示组别", 1111},
    {"阅示角色", 1112},
    {"阅示提示", 1113},
    {"阅示区段", 1114},
    {"阅示隐藏", 1115},
}};

// The ids jump from 1120 to 1140, so an id can't be worked out from the column's position.
const std::array<TableColumn, kFlowColumns> kFlowColumnTable = {{
    {"描述", 1116},
    {"分流控制码", 1117},
    {"流程控制", 1118},
    {"任务提示", 1119},
    {"类型", 1120},
    {"来自任务", 1140},
    {"送往任务", 1141},
}};

namespace {

// The cells' own texts, in code page 936 once.
struct CellTexts {
  // Indexed by "ForwardType". The empty entries 0, 4 and 5 are the types whose control columns
  // stay blank anyway.
  std::string forward[8] = {"",          Cp("直流"), Cp("分流"), Cp("并流"),
                            "",          "",         Cp("汇合"), Cp("并发")};
  std::string workHours = Cp("工作时");
  std::string calendarDays = Cp("实际天数");
  std::string handler = Cp("经办人");
  std::string countersign = Cp("会签");
  std::string review = Cp("阅示");
  std::string none = Cp("无");
  std::string byPerson = Cp("人员会签");
  std::string byGroup = Cp("组别会签");
  std::string sendToHandler = Cp("直送经办人");
  std::string distribute = Cp("分发");
  std::string preselect = Cp("预选会签者");
  std::string mainFlow = Cp("主流");
};

// The texts are converted on the first call and then live until the program ends, so the returned
// reference stays valid.
const CellTexts& Texts() {
  static const CellTexts texts;
  return texts;
}

// Start and end tasks (0) and the two sub-procedure calls (4, 5) have no control columns.
bool HasControlColumns(int nForwardType) {
  return nForwardType != 0 && nForwardType != 4 && nForwardType != 5;
}

// The number at the start of the text, as atoi reads it, kept inside int.
int LeadingInt(const std::string& s) {
  // strtol skips leading blanks and stops at the first character that is no digit: "12abc" gives
  // 12, and text without a number gives 0.
  const long n = std::strtol(s.c_str(), nullptr, 10);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

}  // namespace

// Name and description come before the type check, so start, end and sub-procedure tasks still
// show them while their other columns stay blank.
std::string TaskCellText(const VTRTask& task, const CNodeGraph* pNode, int nCol) {
  if (!pNode) return {};
  if (nCol == 0) return pNode->m_strText;
  if (nCol == 1) return task.GetString("Desc");
  const int nForward = task.GetInt("ForwardType");
  if (!HasControlColumns(nForward)) return {};
  const CellTexts& t = Texts();
  switch (nCol) {
    case 2: return task.GetString("TaskGroup");
    case 3: return task.GetString("TaskRole");
    case 4: return nForward >= 0 && nForward < 8 ? t.forward[nForward] : std::string();
    case 5: return task.GetString("LaunchProg");
    case 6: return std::to_string(task.GetInt("TaskDuration"));
    case 7: {
      const int n = task.GetInt("LeadDayMode");
      return n == 0 ? t.workHours : n == 1 ? t.calendarDays : std::string();
    }
    case 8: return task.GetString("SectionValue");
    case 9: return task.GetString("HiddenValue");
    // The first mode that is set wins. With both "CaseHandleMode" and "CycleMode" at 1 this column
    // shows the handler text, yet column 11 still shows the countersign type, as it looks at
    // "CycleMode" alone.
    case 10:
      if (task.GetInt("CaseHandleMode") == 1) return t.handler;
      if (task.GetInt("CycleMode") == 1) return t.countersign;
      if (task.GetInt("CommentMode") == 1) return t.review;
      return t.none;
    case 11: {
      if (task.GetInt("CycleMode") != 1) return {};
      const int n = task.GetInt("CycleType");
      return n == 0 ? t.byPerson : n == 1 ? t.byGroup : std::string();
    }
    default: break;
  }
  // Columns 12 to 16 are filled only for a task with "CommentMode" 1. The key list starts at
  // column 12, so column 14 reads entry 2, "CommentApplmsg".
  if (nCol < 12 || nCol >= kTaskColumns || task.GetInt("CommentMode") != 1) return {};
  static constexpr const char* kReviewKeys[] = {"CommentGroup", "CommentRole", "CommentApplmsg",
                                                "CommentSectionValue", "CommentHiddenValue"};
  return task.GetString(kReviewKeys[nCol - 12]);
}

// True in just the cases where TaskCellText leaves column 7 blank because of the value itself, not
// because of the task's type or a missing node.
bool HasBadTimeUnit(const VTRTask& task, const CNodeGraph* pNode) {
  if (!pNode || !HasControlColumns(task.GetInt("ForwardType"))) return false;
  const int n = task.GetInt("LeadDayMode");
  return n != 0 && n != 1;
}

std::string FlowCellText(const VTRFlow& flow, const CNodeConn* pConn, int nCol) {
  const CellTexts& t = Texts();
  switch (nCol) {
    case 0: return flow.GetString("Desc");
    case 1: return flow.GetString("SelectionCode");
    // As with the tasks, the first mode set decides: "PickMode" hides "DistributeMode", which
    // hides "CycleMode".
    case 2:
      if (flow.GetInt("PickMode") == 1) return t.sendToHandler;
      if (flow.GetInt("DistributeMode") == 1) return t.distribute;
      if (flow.GetInt("CycleMode") == 1) return t.preselect;
      return t.none;
    case 3: return flow.GetString("ApplMsg");
    case 4: {
      std::string strType = flow.GetString("Type");
      return strType.empty() ? t.mainFlow : strType;
    }
    // A connection may lack either end, so each end is tested before its text is read.
    case 5: return pConn && pConn->m_pFrom ? pConn->m_pFrom->m_strText : std::string();
    case 6: return pConn && pConn->m_pTo ? pConn->m_pTo->m_strText : std::string();
    default: return {};
  }
}

// Each entry is read up to its comma, then up to its semicolon. For "1,80;0" the first column
// becomes shown with width 80; the second entry has no comma, so that column and all later ones
// keep what the caller put there.
void ParseColumnConfig(const std::string& strText, bool* pShown, int* pWidth, int nColumns) {
  const std::string s = strText.substr(0, strText.find('\0'));
  std::size_t pos = 0;
  for (int k = 0; k < nColumns; ++k) {
    const std::size_t comma = s.find(',', pos);
    if (comma == std::string::npos) return;
    pShown[k] = LeadingInt(s.substr(pos, comma - pos)) != 0;  // kept even when no width follows
    pos = comma + 1;
    const std::size_t semi = s.find(';', pos);
    if (semi == std::string::npos) return;
    const int nWidth = LeadingInt(s.substr(pos, semi - pos));
    pWidth[k] = nWidth == 0 ? kDefaultColumnWidth : nWidth;
    pos = semi + 1;
  }
}

// A hidden column's width is not kept: hiding one of width 120 writes "0,60;", and it comes back
// 60 wide after a reload.
std::string FormatColumnConfig(const bool* pShown, const int* pWidth, int nColumns) {
  std::string s;
  for (int k = 0; k < nColumns; ++k)
    s += pShown[k] ? "1," + std::to_string(pWidth[k]) + ";"
                   : "0," + std::to_string(kDefaultColumnWidth) + ";";
  return s;
}

// "350" gives 0.35. Empty text reads as 0 and "1000" as 1.0; both lie outside the open interval
// and give 0.5.
float ParseSplitRatio(const std::string& strText) {
  const float f = static_cast<float>(LeadingInt(strText.substr(0, strText.find('\0'))) / 1000.0);
  return f > 0.0f && f < 1.0f ? f : 0.5f;
}

// The cast cuts off rather than rounds, so 0.3337 is written as "333" and read back as 0.333.
std::string FormatSplitRatio(float fRatio) { return std::to_string(static_cast<int>(fRatio * 1000)); }

}  // namespace vtr
