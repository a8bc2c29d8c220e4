#pragma once
// Command routing. The main frame offers every command to the active procedure window's
// focused view, then to its child frame, then handles it itself; the first target that
// knows the id wins. The same call answers the update query that runs before a menu
// shows and whenever the state changes, so a command nobody knows is greyed out.

class CCmdUI {
 public:
  explicit CCmdUI(int nID) : m_nID(nID) {}

  void Enable(bool bOn = true) { m_bEnabled = bOn; }
  // 0 unchecked, 1 checked.
  void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }

  int m_nID;
  bool m_bEnabled = true;
  int m_nCheck = 0;
};

class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;
  // With pUI null, runs the command; with pUI set, fills in its state without running it.
  // Either way, true when this target handles the id.
  virtual bool OnCmdMsg(int nID, CCmdUI* pUI) = 0;
};
