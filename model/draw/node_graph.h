#pragma once
// A task's drawing: the picture of its node kind with the task's caption below it.
#include <optional>
#include <string>

#include "model/draw/dib.h"
#include "model/draw/draw_list.h"
#include "model/draw/draw_obj.h"
#include "model/records/vtr_values.h"

namespace vtr {

// Node kinds ("DIBID"), which are also the numbers of their pictures.
enum NodeKind {
  NodeStart = kNodeStart,
  NodeEnd = kNodeEnd,
  NodeStraight = kNodeStraight,  // 直流
  NodeBranch = kNodeBranch,      // 分流
  NodeParallel = kNodeParallel,  // 并流
  NodeSubFlow = kNodeSubFlow,    // 子流
  NodeAuxFlow = kNodeAuxFlow,    // 辅流
  NodeBranchCountersign = kNodeBranchCountersign,
  NodeBranchReview = kNodeBranchReview,
  NodeParallelCountersign = kNodeParallelCountersign,
  NodeStraightReview = kNodeStraightReview,
  NodeStraightCountersign = kNodeStraightCountersign,
  NodeParallelReview = kNodeParallelReview,
  NodeJoin = kNodeJoin,  // 汇合
  NodeFork = kNodeFork,  // 并发
};
// The picture shown for a kind that is not one of the above.
inline constexpr int kFallbackNodeBitmap = 130;
bool IsValidNodeKind(int nKind);

inline constexpr const char* kMsgBadBitmapId = "错误的位图ID！";  // UTF-8; shown as model text

class CNodeGraph : public CDrawObj {
 public:
  CNodeGraph();  // picture 130, kind -1
  explicit CNodeGraph(int nKind);
  CNodeGraph(int nKind, const LPoint* pPos);

  // Loads the kind's picture (130 with a message for an invalid kind) and keeps the kind
  // as given. The size found at the first drawing stays.
  void SetKind(int nKind);
  // The picture's rectangle; 480 x 480 until the first drawing has measured it.
  LRect GetRect() const;
  // The picture with the caption band below it.
  LRect GetFullRect() const;
  void Draw(CDrawSurface* pDC) override;
  // Moves by (dx, dy), re-captions (when given), re-kinds (unless -1) and redraws, erasing
  // the old drawing first unless nothing but the kind changes.
  void Update(CDrawSurface* pDC, std::int32_t dx, std::int32_t dy, int nKind,
              const std::optional<std::string>& caption);

  bool m_bSizeKnown = false;
  CDib m_dib;  // attached to the picture resource, not copied
  int m_nKind = -1;
  std::int32_t m_nWidth = 32;
  std::int32_t m_nHeight = 32;

 private:
  void Init();
  void LoadPicture(int nId);
  bool SizeIsInitial() const { return m_nWidth == 32 && m_nHeight == 32; }
};

class CGraphList : public CDrawList<CNodeGraph> {
 public:
  bool HasStartNode() const;
  CNodeGraph* GetSelected() const;
  // The first node whose picture, or (with a surface) whose caption, holds the point;
  // edges on the left and bottom count, on the right and top do not.
  CNodeGraph* HitTest(LPoint pt, CDrawSurface* pDC) const;
};

}  // namespace vtr
