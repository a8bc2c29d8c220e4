#pragma once
// The one printer the program prints on: the print and preview commands of every
// procedure window use it, and print setup changes it. Made on first use.
class QPrinter;
class QWidget;

namespace vtr {

QPrinter& SharedPrinter();
// Page setup for the shared printer through the prompt seam; true when it was accepted.
bool ShowPrintSetup(QWidget* pParent = nullptr);

// Shown when a print job cannot be started (no printer, or a file that cannot be written).
inline constexpr const char* kMsgPrintFailed = "无法开始打印！";  // UTF-8

}  // namespace vtr
