#pragma once
// What paper gets and what a print preview shows, as pictures a test can compare: the
// marks each page of a PDF file draws, read from its page contents, and the pages of a
// live print preview, painted the way the preview paints them.
#include <QImage>
#include <QRectF>
#include <string>
#include <vector>

class QPrintPreviewWidget;
class QPrinter;

namespace vtr::test {

// One thing a PDF page draws in ink (a text item, a filled or stroked path, a picture),
// as the rectangle it covers, in fractions of the page from its top-left corner.
using PdfPageMarks = std::vector<QRectF>;

// The marks of every page of the file, in page order; empty when it cannot be read.
// Only what Qt's own PDF writer produces is understood.
std::vector<PdfPageMarks> ReadPdfMarks(const std::string& strPath);

// Every page of the preview (which is brought up to date first), nWidth pixels across,
// paper included.
std::vector<QImage> PreviewPages(QPrintPreviewWidget& preview, const QPrinter& printer, int nWidth);

// The marks that find no ink on the page picture, described for a failure message;
// empty when every mark has ink under it.
std::vector<std::string> MarksWithoutInk(const QImage& page, const PdfPageMarks& marks);

}  // namespace vtr::test
