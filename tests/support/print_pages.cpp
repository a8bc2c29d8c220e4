/*
 * Checks a print preview against the PDF printed from the same document. ReadPdfMarks splits the
 * file into objects, inflates each page's content stream, breaks it into tokens and replays the
 * operators to learn where something not white is drawn. Those places are turned from points into
 * fractions of the page, so they fit a picture of any size. PreviewPages renders the preview's
 * scene into one picture per page, and MarksWithoutInk looks in such a picture for dark pixels at
 * each mark. Both page lists are in reading order, so a caller can pair them by index.
 */
#include "tests/support/print_pages.h"

#include <QByteArray>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTransform>
#include <algorithm>
#include <cctype>
#include <map>

#include "tests/support/test_env.h"

namespace vtr::test {
namespace {

// ---------------------------------------------------------------- the file's objects

struct PdfFile {
  QByteArray bytes;
  std::map<int, QByteArray> objects;  // number -> its text between "obj" and "endobj"

  explicit PdfFile(QByteArray data) : bytes(std::move(data)) {
    // Each search starts behind the last object, never inside its stream's bytes.
    static const QRegularExpression s_obj(QStringLiteral("(\\d+) 0 obj"));
    // Latin-1 turns each byte into exactly one character, so an offset matched in the text is also
    // valid in the bytes. A multi-byte decoding would shift the offsets after the first binary
    // stream.
    const QString text = QString::fromLatin1(bytes);
    for (qsizetype nFrom = 0;;) {
      const auto m = s_obj.match(text, nFrom);
      if (!m.hasMatch()) break;
      const qsizetype nStart = m.capturedEnd();
      const qsizetype nEnd = bytes.indexOf("endobj", nStart);
      // An object cut off by the end of the file is dropped, and those found before it stay.
      if (nEnd < 0) break;
      // When a number occurs twice, the later object replaces the earlier one.
      objects[m.captured(1).toInt()] = bytes.mid(nStart, nEnd - nStart);
      nFrom = nEnd + 6;
    }
  }

  // The number of the object a key of a dictionary refers to ("/Contents 8 0 R"), or -1.
  static int Reference(const QByteArray& object, const char* pszKey) {
    // The white space demanded after the key keeps "/Length" from matching a longer key such as
    // "/Length1".
    const QRegularExpression re(QStringLiteral("%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(pszKey)));
    const auto m = re.match(QString::fromLatin1(object));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }

  // The decoded stream of an object, or nothing.
  QByteArray Stream(int nObject) const {
    const auto it = objects.find(nObject);
    if (it == objects.end()) return {};
    const QByteArray& object = it->second;
    qsizetype nData = object.indexOf("stream");
    if (nData < 0) return {};
    // Step over the word "stream" and the one line end after it; further line breaks already
    // belong to the data.
    nData += 6;
    if (object.mid(nData, 2) == "\r\n") nData += 2;
    else if (object[nData] == '\n') nData += 1;
    qsizetype nLength = object.indexOf("endstream", nData) - nData;
    static const QRegularExpression s_direct(QStringLiteral("/Length\\s+(\\d+)(?!\\s+0\\s+R)"));
    // The length may stand in an object of its own: "/Length 9 0 R" takes the number that is the
    // whole text of object 9. A declared length wins over the search for "endstream", since
    // compressed bytes could contain that word by chance.
    if (const int nRef = Reference(object, "/Length"); nRef >= 0 && objects.count(nRef)) {
      nLength = objects.at(nRef).trimmed().toLongLong();
    } else if (const auto m = s_direct.match(QString::fromLatin1(object)); m.hasMatch()) {
      nLength = m.captured(1).toLongLong();
    }
    const QByteArray data = object.mid(nData, nLength);
    if (!object.contains("/FlateDecode")) return data;
    // qUncompress reads zlib data behind a big-endian guess of the size.
    QByteArray framed(4, '\0');
    // The size is only a hint, which qUncompress outgrows when needed, so a rough factor will do,
    // capped at 64 MiB. For 1000 bytes it is 9024, or 0x2340, framed as 00 00 23 40.
    const quint32 nGuess = static_cast<quint32>(std::min<qsizetype>(data.size() * 8 + 1024, 1 << 26));
    for (int i = 0; i < 4; ++i) framed[i] = static_cast<char>(nGuess >> (24 - 8 * i));
    return qUncompress(framed + data);
  }
};

// ---------------------------------------------------------------- page contents

struct Token {
  // Only a Number fills dValue. Operands are names, strings and brackets; any other word is an
  // Operator, which ends its run of operands.
  enum Kind { Number, Operand, Operator } eKind;
  double dValue = 0;
  QByteArray text;
};

// Array brackets become tokens of their own, so the numbers between them arrive as plain numbers:
// "[<0012> -20] TJ" gives "[", "<0012>", -20, "]" and the operator TJ.
std::vector<Token> Tokenize(const QByteArray& s) {
  std::vector<Token> tokens;
  qsizetype i = 0;
  const qsizetype n = s.size();
  const auto isDelimiter = [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '/' || c == '[' || c == ']' || c == '<' ||
           c == '>' || c == '(' || c == ')' || c == '%';
  };
  while (i < n) {
    const char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '%') {
      while (i < n && s[i] != '\n' && s[i] != '\r') ++i;
    } else if (c == '(') {
      // A literal string, its parentheses balanced unless escaped.
      int nDepth = 0;
      const qsizetype nStart = i;
      for (; i < n; ++i) {
        if (s[i] == '\\') ++i;
        else if (s[i] == '(') ++nDepth;
        else if (s[i] == ')' && --nDepth == 0) break;
      }
      // Move past the closing parenthesis. In an unterminated string i may now exceed n, which
      // ends the outer loop, and mid() clips the text.
      ++i;
      tokens.push_back({Token::Operand, 0, s.mid(nStart, i - nStart)});
    } else if (c == '<' || c == '[' || c == ']' || c == '>') {
      const qsizetype nEnd = c == '<' ? s.indexOf('>', i) : i;
      const qsizetype nStop = nEnd < 0 ? n : nEnd + 1;
      tokens.push_back({Token::Operand, 0, s.mid(i, nStop - i)});
      i = nStop;
    } else {
      const qsizetype nStart = i;
      // The first character is taken unchecked: a slash is itself a delimiter yet begins a name,
      // and a stray ")" must still advance i or the loop would never end.
      ++i;
      while (i < n && !isDelimiter(s[i])) ++i;
      const QByteArray word = s.mid(nStart, i - nStart);
      bool bNumber = false;
      const double d = word.toDouble(&bNumber);
      if (bNumber) tokens.push_back({Token::Number, d, word});
      else if (c == '/') tokens.push_back({Token::Operand, 0, word});
      else tokens.push_back({Token::Operator, 0, word});
    }
  }
  return tokens;
}

// What "q" saves and "Q" brings back. The matrix leads from the current user space to the page's
// points.
struct GraphicsState {
  QTransform ctm;
  bool bFillWhite = false;
  bool bStrokeWhite = false;
};

// Walks a page's contents the way a viewer paints them and notes every mark, in the
// page's own units (points, y growing upward).
std::vector<QRectF> MarksOf(const QByteArray& contents) {
  std::vector<QRectF> marks;
  std::vector<GraphicsState> stack;
  GraphicsState gs;
  std::vector<double> operands;
  std::vector<QPointF> path;
  QTransform textLine;
  double dFontSize = 0;
  QRectF text;
  // White needs at least one component and all of them at full value: "1 1 1 rg" is white, "1 0 0
  // rg" is not. A pattern named alone leaves no operands and so counts as ink.
  const auto isWhite = [&operands]() {
    return !operands.empty() && std::all_of(operands.begin(), operands.end(), [](double d) { return d >= 0.999; });
  };
  // The path is emptied even when it is white and leaves no mark, so that its points cannot run
  // into the next path.
  const auto paintPath = [&](bool bWhite) {
    if (!path.empty() && !bWhite) {
      QRectF rc(path.front(), path.front());
      for (const QPointF& pt : path) rc |= QRectF(pt, pt);
      marks.push_back(rc.normalized());
    }
    path.clear();
  };
  for (const Token& t : Tokenize(contents)) {
    if (t.eKind == Token::Number) {
      operands.push_back(t.dValue);
      continue;
    }
    if (t.eKind == Token::Operand) {
      // A colour given by a pattern, a font's name: not a number to keep.
      if (!t.text.startsWith('/')) operands.push_back(-1);
      continue;
    }
    const QByteArray& op = t.text;
    // Counts back from the last operand, so for "a b c d e f cm" arg(5) is a and arg(0) is f. A
    // missing operand reads as 0.
    const auto arg = [&operands](std::size_t nFromEnd) {
      return nFromEnd < operands.size() ? operands[operands.size() - 1 - nFromEnd] : 0.0;
    };
    if (op == "q") {
      stack.push_back(gs);
    } else if (op == "Q") {
      if (!stack.empty()) {
        gs = stack.back();
        stack.pop_back();
      }
    } else if (op == "cm" && operands.size() >= 6) {
      // Qt applies the left factor first, so the new matrix goes in front of the old one. After
      // "0.1 0 0 -0.1 0 842 cm" the point (100, 100) lands at (10, 832).
      gs.ctm = QTransform(arg(5), arg(4), arg(3), arg(2), arg(1), arg(0)) * gs.ctm;
    } else if (op == "sc" || op == "scn" || op == "g" || op == "rg") {
      gs.bFillWhite = isWhite();
    } else if (op == "SC" || op == "SCN" || op == "G" || op == "RG") {
      gs.bStrokeWhite = isWhite();
    } else if (op == "BT") {
      textLine = QTransform();
      text = QRectF();
    } else if (op == "ET") {
      // All the strings shown between BT and ET make one mark; white text or none at all leaves
      // the rectangle null and adds nothing.
      if (!text.isNull()) marks.push_back(text);
      text = QRectF();
    } else if (op == "Tf") {
      dFontSize = arg(0);
    } else if (op == "Tm" && operands.size() >= 6) {
      textLine = QTransform(arg(5), arg(4), arg(3), arg(2), arg(1), arg(0));
    } else if (op == "Td" || op == "TD") {
      // The offset is measured from the start of the current line and in its scale, so successive
      // moves add up.
      textLine = QTransform::fromTranslate(arg(1), arg(0)) * textLine;
    } else if (op == "Tj" || op == "TJ" || op == "'" || op == "\"") {
      if (!gs.bFillWhite) {
        // The glyph's cell from below its baseline to its top, in text space.
        const QRectF cell(0, -0.25 * dFontSize, 0.8 * dFontSize, 1.1 * dFontSize);
        const QRectF rc = (textLine * gs.ctm).mapRect(cell);
        text = text.isNull() ? rc : text | rc;
      }
    } else if (op == "m" || op == "l") {
      path.push_back(gs.ctm.map(QPointF(arg(1), arg(0))));
    } else if (op == "c") {
      for (std::size_t k : {5, 3, 1}) path.push_back(gs.ctm.map(QPointF(arg(k), arg(k - 1))));
    } else if (op == "v" || op == "y") {
      for (std::size_t k : {3, 1}) path.push_back(gs.ctm.map(QPointF(arg(k), arg(k - 1))));
    } else if (op == "re") {
      const QRectF rc(arg(3), arg(2), arg(1), arg(0));
      for (const QPointF& pt : {rc.topLeft(), rc.topRight(), rc.bottomLeft(), rc.bottomRight()})
        path.push_back(gs.ctm.map(pt));
    } else if (op == "f" || op == "F" || op == "f*") {
      paintPath(gs.bFillWhite);
    } else if (op == "S" || op == "s") {
      paintPath(gs.bStrokeWhite);
    } else if (op == "B" || op == "B*" || op == "b" || op == "b*") {
      // Fill and stroke together are invisible only when both colours are white.
      paintPath(gs.bFillWhite && gs.bStrokeWhite);
    } else if (op == "n") {
      path.clear();  // a clip, painted nowhere
    } else if (op == "Do") {
      // A picture fills the unit square of its own space, so the matrix alone places it: "200 0 0
      // 100 50 60 cm" puts it at 50 to 250 across and 60 to 160 upward.
      marks.push_back(gs.ctm.mapRect(QRectF(0, 0, 1, 1)));
    }
    // Operators not handled above also use up their operands here; otherwise these would spoil the
    // next colour test.
    operands.clear();
  }
  return marks;
}

}  // namespace

std::vector<PdfPageMarks> ReadPdfMarks(const std::string& strPath) {
  const PdfFile pdf(QByteArray::fromStdString(ReadFile(strPath)));
  // The pages in the order of the page tree's kids.
  std::vector<int> arrPages;
  static const QRegularExpression s_kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
  static const QRegularExpression s_ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
  for (const auto& [nNumber, object] : pdf.objects) {
    // The plural tells the tree node from the pages themselves, whose type is "/Page".
    if (!object.contains("/Type /Pages")) continue;
    const auto kids = s_kids.match(QString::fromLatin1(object));
    for (auto it = s_ref.globalMatch(kids.captured(1)); it.hasNext();) arrPages.push_back(it.next().captured(1).toInt());
  }
  static const QRegularExpression s_box(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
  std::vector<PdfPageMarks> pages;
  for (int nPage : arrPages) {
    const auto it = pdf.objects.find(nPage);
    if (it == pdf.objects.end()) return {};
    const auto box = s_box.match(QString::fromLatin1(it->second));
    // Each kid must carry its own media box. One page without it empties the whole result, as a
    // shorter list would pair the remaining pages wrongly.
    if (!box.hasMatch()) return {};
    // With y growing upward, bottom() of this rectangle is the paper's upper edge. On a page 800
    // points high, a mark from 700 to 760 gets the top (800 - 760) / 800 = 0.05 and the height
    // 0.075.
    const QRectF rcMedia(QPointF(box.captured(1).toDouble(), box.captured(2).toDouble()),
                         QPointF(box.captured(3).toDouble(), box.captured(4).toDouble()));
    PdfPageMarks marks;
    for (const QRectF& rc : MarksOf(pdf.Stream(PdfFile::Reference(it->second, "/Contents")))) {
      // From points upward to fractions of the page downward.
      const QRectF rcPage((rc.left() - rcMedia.left()) / rcMedia.width(),
                          (rcMedia.bottom() - rc.bottom()) / rcMedia.height(), rc.width() / rcMedia.width(),
                          rc.height() / rcMedia.height());
      // intersects() is false for a rectangle without width or height, so thin lines need the two
      // extra tests to be kept.
      if (rcPage.intersects(QRectF(0, 0, 1, 1)) || rcPage.width() == 0 || rcPage.height() == 0) marks.push_back(rcPage);
    }
    // A page without marks is still added, to keep the indexes in step with the page numbers.
    pages.push_back(std::move(marks));
  }
  return pages;
}

std::vector<QImage> PreviewPages(QPrintPreviewWidget& preview, const QPrinter& printer, int nWidth) {
  preview.updatePreview();
  std::vector<QImage> pages;
  auto* pView = preview.findChild<QGraphicsView*>();
  if (!pView || !pView->scene()) return pages;
  // The preview lays its pages out in reading order, each at the corner of its paper.
  QList<QGraphicsItem*> items = pView->scene()->items();
  // The scene returns its items in stacking order, which says nothing about page order.
  std::sort(items.begin(), items.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
    return a->pos().y() != b->pos().y() ? a->pos().y() < b->pos().y() : a->pos().x() < b->pos().x();
  });
  // The paper's size in printer pixels, used below as the extent of one page in the scene.
  const QSizeF paper = printer.pageLayout().fullRectPixels(printer.resolution()).size();
  // Keeps the paper's proportions: a 210 by 297 sheet drawn 1000 wide becomes 1414 high.
  const int nHeight = qRound(nWidth * paper.height() / paper.width());
  for (const QGraphicsItem* pItem : items) {
    QImage img(nWidth, nHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, which could pass for ink where the scene paints
    // nothing.
    img.fill(Qt::white);
    QPainter painter(&img);
    // The height was rounded, so keeping the aspect ratio could leave a thin unpainted strip at an
    // edge.
    pView->scene()->render(&painter, QRectF(img.rect()), QRectF(pItem->pos(), paper), Qt::IgnoreAspectRatio);
    // The painter must let go of the picture before it is moved into the list.
    painter.end();
    pages.push_back(std::move(img));
  }
  return pages;
}

std::vector<std::string> MarksWithoutInk(const QImage& page, const PdfPageMarks& marks) {
  std::vector<std::string> missing;
  // Fractions are scaled to this picture's pixels. Even a mark of no width at x = 500 is then
  // searched for in columns 498 to 501.
  const double w = page.width(), h = page.height();
  for (const QRectF& mark : marks) {
    // A pixel and a half around it, for the rounding of thin lines and small glyphs.
    const QRect rc = QRectF(mark.x() * w, mark.y() * h, mark.width() * w, mark.height() * h)
                         .adjusted(-1.5, -1.5, 1.5, 1.5)
                         .toAlignedRect() &
                     page.rect();
    // One pixel darker than grey 230 is enough. Pure yellow, at 215, still counts, while paler
    // tints pass for paper. A mark wholly outside the picture has no pixels to search and is
    // reported as missing.
    bool bInk = false;
    for (int y = rc.top(); y <= rc.bottom() && !bInk; ++y)
      for (int x = rc.left(); x <= rc.right() && !bInk; ++x) bInk = qGray(page.pixel(x, y)) < 230;
    if (!bInk)
      missing.push_back("no ink at " + std::to_string(rc.x()) + "," + std::to_string(rc.y()) + " " +
                        std::to_string(rc.width()) + "x" + std::to_string(rc.height()));
  }
  return missing;
}

}  // namespace vtr::test
