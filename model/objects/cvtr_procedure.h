#pragma once
// A procedure's document object: its record, its drawing objects (the n-th node,
// connection and label belong to the n-th task, flow and label record), its file path when
// it stands alone, and the window that shows it.
#include <memory>
#include <string>

#include "model/draw/node_conn.h"
#include "model/draw/node_graph.h"
#include "model/draw/node_label.h"
#include "model/objects/cvtr_object.h"
#include "model/records/vtr_procedure.h"

class CVantrelDoc;

class CVTRProcedure : public CVTRObject {
 public:
  // A new procedure with a fresh record named `strName`.
  CVTRProcedure(const std::string& strName, bool bIsSub);
  // No record yet: BuildGraph or the archive form attaches one.
  explicit CVTRProcedure(bool bIsSub);
  ~CVTRProcedure() override { FreeContents(); }

  void FreeContents();
  // Every drawing object and every task, flow and label record; the record itself stays.
  void ClearAll();

  // Writes a procedure file through the safe save path; only a complete save takes the
  // path and clears the modified flag.
  bool SaveToFile(const std::string& strPath);
  // The save dialog, then SaveToFile; *pbCancelled (when given) tells a cancelled dialog
  // from a failed write.
  bool SaveAs(bool* pbCancelled = nullptr);

  // The procedure takes the name wherever it shows its own name: the object, the record
  // (VTRProcedure::TakeName) and its start and end nodes.
  void TakeName(const std::string& strName);
  // Captions only; the records are renamed by their own operations.
  void SetStartEndNames(const std::string& strName);
  // Sub-flow nodes that show strOld, matched as the calling tasks are.
  void RenameSubFlowNodes(const std::string& strOld, const std::string& strNew, bool bMatchCase = false);

  // Records to drawing objects: the object takes `pRecord` (deleting a different one it
  // held) and rebuilds the three lists from it.
  void BuildGraph(VTRProcedure* pRecord);
  // Drawing objects' geometry back into the records.
  void SyncToModel();

  // The procedure form. Loading replaces the record's contents and the drawing objects only
  // once the whole form has been read; a bad form throws VTRArchiveError and changes nothing.
  void Serialize(VTRArchive& ar) override;
  // A whole procedure form's records (LoadProcedureForm) in place of the record's tasks,
  // flows, labels and attributes; the record itself stays, and the drawing is built anew.
  void TakeForm(std::unique_ptr<VTRProcedure> pFresh);
  // The form of one task, flow or label record; nothing for an index past the list. A
  // loaded task's references take the name rule (name_rule.h).
  void SerializeTask(int nIndex, VTRArchive& ar);
  void SerializeFlow(int nIndex, VTRArchive& ar);
  void SerializeLabel(int nIndex, VTRArchive& ar);

  std::string m_strName;
  std::string m_strPath;
  VTRProcedure* m_pRecord = nullptr;  // owned
  bool m_bClosed = true;
  CVantrelDoc* m_pDocument = nullptr;
  vtr::CGraphList m_graphList;  // owned objects
  vtr::CConnList m_connList;    // owned objects
  vtr::CLabelList m_labelList;  // owned objects

 private:
  void DeleteDrawObjects();
};

// The fewest bytes a procedure form takes, for checking a count of them.
std::size_t MinProcedureForm();
// The procedure form of records alone, with no drawing objects built or synced: a whole
// form into a fresh record (throws VTRArchiveError on a bad one), and a record's form.
std::unique_ptr<VTRProcedure> LoadProcedureForm(VTRArchive& ar);
// The procedure's own attributes from the start of a form, its tasks, flows and labels left unread.
std::unique_ptr<VTRProcedure> LoadProcedureFormAttributes(VTRArchive& ar);
void StoreProcedureForm(VTRArchive& ar, VTRProcedure& record);

// The caption of a flow: the selection code without "@" and cut before "[", ":" and the
// part of the description after its first ":" (else "："); the whole description when the
// code is empty. The flow page tests the code as entered (`bTestRawCode`).
std::string FlowCaption(const std::string& strSelectionCode, const std::string& strDesc,
                        bool bTestRawCode = false);

// Moves the ends of a four-point route onto the facing sides of the from node's rectangle
// `rcFrom` and the to node's `rcTo`, collapsing bends that lie inside a node.
void AdjustFlowEndPoints(vtr::LPoint& p0, vtr::LPoint& p1, vtr::LPoint& p2, vtr::LPoint& p3,
                         const vtr::LRect& rcFrom, const vtr::LRect& rcTo);
