/*
 * Draws a task as a picture with its caption and finds nodes in a list by kind, selection or
 * point. Construction resets the fields, then attaches a picture that nodes with the same picture
 * number share. The first Draw converts the picture's pixel size to logical units and places the
 * caption; until then the rectangles assume a size. Update erases at the old place before it moves
 * or re-captions the node, then draws it again.
 */
#include "model/draw/node_graph.h"

#include <memory>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/prompts.h"
#include "resources/bitmap_resources.h"

namespace vtr {

bool IsValidNodeKind(int nKind) {
  switch (nKind) {
    case NodeStart: case NodeEnd: case NodeStraight: case NodeBranch: case NodeParallel:
    case NodeSubFlow: case NodeAuxFlow: case NodeBranchReview: case NodeBranchCountersign:
    case NodeParallelCountersign: case NodeStraightReview: case NodeStraightCountersign:
    case NodeParallelReview: case NodeJoin: case NodeFork:
      return true;
    default:
      return false;
  }
}

namespace {

// The picture is 32 pixels square; until it is measured a node counts as 480 twips, its
// size on a 96-dot screen.
constexpr std::int32_t kInitialExtent = 480;
constexpr ColorRef kPictureBkColor = MakeRgb(200, 200, 200);

// A kind other than start or end, including -1 and invalid numbers, gets the general task caption.
const std::string& CaptionOfKind(int nKind) {
  static const std::string s_start = Cp("主作业程序");
  static const std::string s_end = Cp("结束");
  static const std::string s_task = Cp("任务");
  return nKind == NodeStart ? s_start : nKind == NodeEnd ? s_end : s_task;
}

}  // namespace

CNodeGraph::CNodeGraph() {
  Init();
  LoadPicture(kFallbackNodeBitmap);
}

CNodeGraph::CNodeGraph(int nKind) : CNodeGraph(nKind, nullptr) {}

CNodeGraph::CNodeGraph(int nKind, const LPoint* pPos) {
  Init();
  SetKind(nKind);
  if (pPos) m_ptPos = *pPos;
  m_strText = CaptionOfKind(nKind);
}

void CNodeGraph::Init() {
  m_ptPos = {0, 0};
  m_bSizeKnown = false;
  m_nWidth = 32;
  m_nHeight = 32;
  m_ptTextOffset = {0, -60};
  m_strText = CaptionOfKind(-1);
  m_nKind = -1;
}

void CNodeGraph::LoadPicture(int nId) {
  // The pictures are resources that live as long as the program: each is decoded once.
  static std::unordered_map<int, std::unique_ptr<CDib>> s_pictures;
  // Indexing creates an empty slot on first use. A number without a resource leaves an empty CDib
  // there, so its lookup is not repeated either.
  std::unique_ptr<CDib>& pPicture = s_pictures[nId];
  if (!pPicture) {
    pPicture = std::make_unique<CDib>();
    std::span<const std::uint8_t> bytes = FindBitmapResource(nId);
    if (!bytes.empty()) pPicture->AttachMemory(bytes.data(), bytes.size(), false);
  }
  m_dib.ShareFrom(*pPicture);
}

void CNodeGraph::SetKind(int nKind) {
  int nPicture = nKind;
  if (!IsValidNodeKind(nKind)) {
    vtr::MessageOk(kMsgBadBitmapId);
    nPicture = kFallbackNodeBitmap;
  }
  LoadPicture(nPicture);
  // The kind is stored even when the picture fell back: an invalid 999 shows picture 130 but stays
  // 999 here.
  m_nKind = nKind;
}

LRect CNodeGraph::GetRect() const {
  const LPoint p = m_ptPos;
  if (SizeIsInitial())
    return {p.x, p.y, Wrap(std::int64_t{p.x} + kInitialExtent), Wrap(std::int64_t{p.y} - kInitialExtent)};
  // y grows upward, so the bottom is the smaller value: a 480 square at (1000, 2000) gives right
  // 1480 and bottom 1520.
  return {p.x, p.y, Wrap(std::int64_t{p.x} + m_nWidth), Wrap(std::int64_t{p.y} - m_nHeight)};
}

LRect CNodeGraph::GetFullRect() const {
  const LPoint p = m_ptPos;
  if (SizeIsInitial())
    return {p.x, p.y, Wrap(std::int64_t{p.x} + kInitialExtent),
            Wrap(std::int64_t{p.y} - m_lf.lfHeight - kInitialExtent - 60)};
  // The offset already includes the picture's height. With y 2000, offset -540 and lfHeight 180
  // the bottom is 1280, the same as the branch above gives.
  return {p.x, p.y, Wrap(std::int64_t{p.x} + m_nWidth),
          Wrap(std::int64_t{p.y} + m_ptTextOffset.y - m_lf.lfHeight)};
}

void CNodeGraph::Draw(CDrawSurface* pDC) {
  if (!pDC) return;
  m_dib.SelectPalette(pDC, false);
  // This must run once only, because the offset is adjusted in place: a 480 square turns (0, -60)
  // into (240, -540), and a second pass would shift the caption again.
  if (!m_bSizeKnown) {
    const LSize size = pDC->DPtoLP(m_dib.GetSize());
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    m_ptTextOffset.x = Wrap(std::int64_t{m_ptTextOffset.x} + m_nWidth / 2);
    m_ptTextOffset.y = Wrap(std::int64_t{m_ptTextOffset.y} - m_nHeight);
    m_bSizeKnown = true;
  }
  const BkMode oldMode = pDC->SetBkMode(BkMode::Transparent);
  const ColorRef oldBk = pDC->SetBkColor(kPictureBkColor);
  // The height is negated because m_ptPos is the top left corner and the picture extends toward
  // smaller y.
  m_dib.Draw(pDC, m_ptPos.x, m_ptPos.y, m_nWidth, Wrap(-std::int64_t{m_nHeight}));
  pDC->SetBkColor(oldBk);
  pDC->SetBkMode(oldMode);
  pDC->SetTextAlign(HAlign::Center, VAlign::Bottom);
  DrawText(pDC);
}

void CNodeGraph::Update(CDrawSurface* pDC, std::int32_t dx, std::int32_t dy, int nKind,
                        const std::optional<std::string>& caption) {
  if (!pDC) return;
  const std::string& strCaption = caption ? *caption : std::string();
  const bool bUnchanged = dx == 0 && dy == 0 && strCaption == m_strText;
  // Erasing comes before the changes below because GetRect works from the current position.
  if (!bUnchanged) {
    pDC->FillRect(GetRect(), kWhite);
    EraseText(pDC);
  }
  if (dx != 0 || dy != 0) {
    m_ptPos += LPoint{dx, dy};
    MoveTo(m_ptPos);
  }
  if (caption && *caption != m_strText) m_strText = *caption;
  // -1 keeps the kind. Another invalid number brings up SetKind's message before the redraw.
  if (nKind != -1) {
    m_nKind = nKind;
    SetKind(nKind);
  }
  Draw(pDC);
}

bool CGraphList::HasStartNode() const {
  for (CNodeGraph* pNode : *this)
    if (pNode->m_nKind == NodeStart) return true;
  return false;
}

CNodeGraph* CGraphList::GetSelected() const {
  for (CNodeGraph* pNode : *this)
    if (pNode->m_bSelected) return pNode;
  return nullptr;
}

// Each node's picture and caption are both tested before the next node, so an earlier node's
// caption wins over a later node's picture.
CNodeGraph* CGraphList::HitTest(LPoint pt, CDrawSurface* pDC) const {
  for (CNodeGraph* pNode : *this) {
    if (pNode->GetRect().ContainsUp(pt)) return pNode;
    if (pDC && pNode->GetTextRect(pDC).ContainsUp(pt)) return pNode;
  }
  return nullptr;
}

}  // namespace vtr
