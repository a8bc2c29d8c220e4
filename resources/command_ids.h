#pragma once
// Every command id of the program, in one place: menus, tool bars, context menus and
// tests use these. Each QAction's objectName is its decimal id, so a test triggers a
// command by id. The numbers are the designer's own and are kept as they are.

namespace vtr::cmd {

// The framework's standard commands.
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintDirect = 57608;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMru1 = 57616;  // 57616 .. 57619, the four recent files
inline constexpr int kFileMruLast = 57619;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditClear = 57638;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
inline constexpr int kWindowSplit = 57653;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kHelpFinder = 57667;
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kHelpKey = 57671;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kViewTable = 59410;  // 视图/表格方式
// The procedure windows' keys, as the system commands of a window: Ctrl+F6, Ctrl+Shift+F6
// and Ctrl+F4.
inline constexpr int kNextWindow = 61504;
inline constexpr int kPrevWindow = 61520;
inline constexpr int kCloseWindow = 61536;

// The main frame's own commands.
inline constexpr int kViewWorkspace = 32771;
inline constexpr int kMyFileNew = 32802;
inline constexpr int kMyFileSave = 32803;
inline constexpr int kMyFileSaveAs = 32804;
inline constexpr int kMyFileClose = 32805;
inline constexpr int kMyFileOpen = 32808;
inline constexpr int kViewFlowBar = 32810;
inline constexpr int kViewOtherBar = 32841;
inline constexpr int kToolsSubmit = 32851;
inline constexpr int kToolsFetch = 32852;
inline constexpr int kToolsCheck = 32856;
inline constexpr int kFileTest = 32859;
inline constexpr int kToolsServer = 32860;

// The flow bar's node tools, in bar order; they are dragged, never clicked.
inline constexpr int kToolStart = 32783;
inline constexpr int kToolEnd = 32784;
inline constexpr int kToolDirect = 32776;
inline constexpr int kToolBranch = 32785;
inline constexpr int kToolFork = 32816;
inline constexpr int kToolJoin = 32817;
inline constexpr int kToolSubFlow = 32779;
inline constexpr int kToolAuxFlow = 32786;
inline constexpr int kToolLabel = 32824;

// The procedure window's commands.
inline constexpr int kPrintZoom100 = 32792;  // 32792 .. 32801: 100% down to 10%
inline constexpr int kPrintZoom10 = 32801;
inline constexpr int kEditSelectAll = 32819;
inline constexpr int kMoveUp = 32827;
inline constexpr int kMoveDown = 32828;
inline constexpr int kMoveLeft = 32829;
inline constexpr int kMoveRight = 32830;
inline constexpr int kViewGraph = 32831;  // 视图/图形方式
inline constexpr int kObjectProperties = 32839;
inline constexpr int kDisplaySettings = 32843;  // 表格方式的显示设置
// The table view's right-click popup, its one item "显示设置".
inline constexpr int kFormDisplayConfig = 1678;

// The workspace tree's context menus; no resource menu holds them.
inline constexpr int kTreeCheckWorkspace = 1002;
inline constexpr int kTreeImportProject = 1003;
inline constexpr int kTreePasteProject = 1004;
inline constexpr int kTreeWorkspaceProperties = 1006;
inline constexpr int kTreeCutProcedure = 1007;
inline constexpr int kTreeCutGroup = 1008;
inline constexpr int kTreeCutRole = 1009;
inline constexpr int kTreePasteProcedure = 1010;
inline constexpr int kTreePasteGroup = 1011;
inline constexpr int kTreePasteRole = 1012;
inline constexpr int kTreeCheckProject = 1013;
inline constexpr int kTreeProjectProperties = 1014;
inline constexpr int kTreeCopyProcedure = 1015;
inline constexpr int kTreeCopyGroup = 1016;
inline constexpr int kTreeCopyRole = 1017;
inline constexpr int kTreeImportProcedure = 1018;
inline constexpr int kTreeExportProcedure = 1019;
inline constexpr int kTreeExportProject = 1020;
inline constexpr int kTreeSubmitProject = 1021;
inline constexpr int kTreeFetchProject = 1022;
inline constexpr int kTreeCheckProcedure = 1023;
inline constexpr int kTreeCopyProject = 1030;
inline constexpr int kTreeCutProject = 1031;
inline constexpr int kTreeDeleteProject = 1032;
inline constexpr int kTreeCutSubProcedure = 1033;
inline constexpr int kTreePasteSubProcedure = 1034;
inline constexpr int kTreeCopySubProcedure = 1035;
inline constexpr int kTreeImportSubProcedure = 1036;
inline constexpr int kTreeExportSubProcedure = 1037;
inline constexpr int kTreeCheckSubProcedure = 1038;
inline constexpr int kTreeNewProcedure = 1111;
inline constexpr int kTreeNewGroup = 1112;
inline constexpr int kTreeNewRole = 1113;
inline constexpr int kTreeProcedureProperties = 1115;
inline constexpr int kTreeGroupProperties = 1116;
inline constexpr int kTreeRoleProperties = 1117;
inline constexpr int kTreeDeleteProcedure = 1119;
inline constexpr int kTreeDeleteGroup = 1120;
inline constexpr int kTreeDeleteRole = 1121;
inline constexpr int kTreeExportGroups = 1230;
inline constexpr int kTreeImportGroups = 1231;
inline constexpr int kTreeExportRoles = 1232;
inline constexpr int kTreeImportRoles = 1233;
inline constexpr int kTreeSort = 1241;
inline constexpr int kTreeEditList = 1242;
inline constexpr int kTreeNewSubProcedure = 1250;
inline constexpr int kTreeSubProcedureProperties = 1251;
inline constexpr int kTreeDeleteSubProcedure = 1252;
inline constexpr int kTreeNewProject = 61448;

// The graph view's context menus: their items carry these ids, dispatched by the view's
// OnCommand.
enum ContextMenuId : int {
  // 类型转换
  kCtxToStraight = 1440,  // 直流
  kCtxToFork = 1441,      // 并发
  kCtxToSubFlow = 1442,   // 子流
  kCtxToAuxFlow = 1443,   // 辅流
  kCtxToBranch = 1444,    // 分流
  kCtxToJoin = 1445,      // 汇合
  // The task menu; copy, cut and paste also in the empty-area menu.
  kCtxTaskProperties = 1500,
  kCtxTaskDelete = 1501,
  kCtxTaskCopy = 1502,
  kCtxTaskCut = 1503,
  kCtxTaskPaste = 1504,
  // The flow menu.
  kCtxFlowProperties = 1510,
  kCtxFlowDelete = 1511,
  kCtxLeftCorner = 1512,      // 左角线
  kCtxRightCorner = 1513,     // 右角线
  kCtxHorizontalFold = 1514,  // 横折线
  kCtxVerticalFold = 1515,    // 竖折线
  kCtxFlowCopy = 1516,
  kCtxFlowCut = 1517,
  kCtxFlowPaste = 1518,
  kCtxAlignHorizontally = 1520,
  kCtxAlignVertically = 1521,
  kCtxSingleFold = 1531,  // 单折线
  // The label menu.
  kCtxLabelEdit = 1540,
  kCtxLabelFont = 1541,
  kCtxLabelDelete = 1542,
  // The empty-area menu.
  kCtxExportProcedure = 1550,
  kCtxProcedureProperties = 1551,
  // 流类型转换
  kCtxMainFlow = 1560,  // 主流
  kCtxAuxFlow = 1561,   // 辅流
};

// Sent by the group picker to the page that opened it, once the picked path is set.
inline constexpr int kPickGroupDone = 61454;  // ID_PICK_GROUP_DONE

}  // namespace vtr::cmd
