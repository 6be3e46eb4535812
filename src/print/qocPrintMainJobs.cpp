// The print service's units and outputs: preparing a layout in layout
// dots, replaying a page into a bitmap, and the two print jobs.

#include <windows.h>

#include <climits>
#include <memory>

#include "qoDrawPrinter.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qocPrintMain.h"
#include "qocProductTexts.h"

static const char* const kJobsTag = "qocPrintMain";

static bool jobFailed(int line) {
  traceLog("E:%s:%d\n", kJobsTag, line);
  return false;
}

// The program's boxes, or the same boxes without a caption before they
// are open.
static qoMessageBox& jobBoxes() {
  static qoMessageBox plain;
  qoMessageBox* open = qoMessageBox::instance();
  return open ? *open : plain;
}

static qoStr productText(int number) {
  qocProductTexts* texts = qocProductTexts::instance();
  return texts ? texts->message(number) : qoStr("");
}

qoDrawPrinter* qocPrintMain::newPrinter() { return new qoDrawPrinter(); }

bool qocPrintMain::showLayoutError(HWND__* owner, int code) {
  qocProductTexts* texts = qocProductTexts::instance();
  qoStr text = texts ? texts->message(code) : strFormat("エラーが発生しました。エラー番号：%d", code);
  return jobBoxes().warning(owner, text);
}

int qocPrintMain::toDots(double mm, double resolution) {
  const double dots = mm * resolution / 25.4 + 0.5;
  // A length no int can hold (a damaged record, a typed 9-digit value, a
  // staff height that gives no resolution) saturates instead of giving an
  // undefined conversion; no number at all is no length.
  if (!(dots == dots)) return 0;
  if (dots >= 2147483647.0) return INT_MAX;
  if (dots <= -2147483648.0) return INT_MIN;
  return static_cast<int>(dots);
}

bool qocPrintMain::preparePrint(const qocPrintLayout& record) {
  errorCode = 0;
  layout.assign(record);
  resolutionX = layout.layoutResolution;
  resolutionY = layout.layoutResolution;
  topMarginDots = qocPrintMain::toDots(layout.topMargin.toDouble(), resolutionY);
  bottomMarginDots = qocPrintMain::toDots(layout.bottomMargin.toDouble(), resolutionY);
  headerSpaceDots = qocPrintMain::toDots(layout.headerSpace.toDouble(), resolutionY);
  footerSpaceDots = qocPrintMain::toDots(layout.footerSpace.toDouble(), resolutionY);
  leftMarginDots = qocPrintMain::toDots(layout.leftMargin.toDouble(), resolutionX);
  rightMarginDots = qocPrintMain::toDots(layout.rightMargin.toDouble(), resolutionX);
  gutterWidthDots = qocPrintMain::toDots(layout.gutterWidth.toDouble(), resolutionX);
  if (!pageImage.begin(layout.paperWidth.toDouble(), layout.paperHeight.toDouble(),
                       layout.staffHeight.toDouble(), resolutionX, resolutionY, &musicFont))
    return jobFailed(3807);
  // A pass stopped by a layout error (no print data, bars too wide, no
  // font set) is an answer, not a failure: the code tells the user why.
  if (!buildBarLayouts()) return errorCode != 0;
  if (!buildPages()) return errorCode != 0;
  return true;
}

bool qocPrintMain::renderPage(qoBitmap* target, int width, int height, int page) {
  if (!target || !target->create(width, height)) return jobFailed(3751);
  target->clear(static_cast<COLORREF>(layout.paperColour));
  // A page that cannot be drawn leaves an empty image: the paper alone.
  layoutPage(page);
  // An empty image has no size: nothing to replay.
  if (pageImage.width() <= 0 || pageImage.height() <= 0) return true;
  pageImage.drawScaledTo(target, 0, 0, double(width) / pageImage.width(),
                         double(height) / pageImage.height(), 0);
  return true;
}

qoDrawPrinter* qocPrintMain::beginJob(HWND__* owner, const qocPrintLayout& record,
                                      int paperLine, int readLine) {
  qocPrintLayout copy;
  copy.assign(record);
  if (!writePaperToDevice(copy.paper, copy.portrait)) {
    jobFailed(paperLine);
    return nullptr;
  }
  qoDrawPrinter* printer = newPrinter();
  if (!printer) return nullptr;
  bool chosen = printer->choosePrinter(owner, static_cast<HGLOBAL>(deviceMode),
                                       static_cast<HGLOBAL>(deviceNames));
  // The dialog may have replaced the blocks: the paper is read from its own.
  keepDialogBlocks(printer->dialogSettings(), printer->dialogNames());
  if (!chosen) {
    delete printer;
    return nullptr;
  }
  int paperCode = copy.paper;
  unsigned char portraitByte = copy.portrait;
  if (!readPaperFromDevice(printerName, paperCode, portraitByte)) {
    delete printer;
    jobFailed(readLine);
    return nullptr;
  }
  // The paper the user chose decides this job's layout.
  copy.setPaper(paperCode, portraitByte);
  // A refused preparation leaves nothing fit to print.
  if (!preparePrint(copy)) {
    delete printer;
    return nullptr;
  }
  if (errorCode != 0) {
    delete printer;
    showLayoutError(owner, errorCode);
    return nullptr;
  }
  const qoSize& dpi = printer->resolution();
  printer->setPaperSize(qocPrintMain::toDots(layout.paperWidth.toDouble(), dpi.width),
                        qocPrintMain::toDots(layout.paperHeight.toDouble(), dpi.height));
  return printer;
}

bool qocPrintMain::drawJobPage(HWND__* owner, int page) {
  // A missing page would print a blank sheet: it is refused as no data.
  if (!layoutPage(page) || errorCode != 0) {
    showLayoutError(owner, errorCode != 0 ? errorCode : 13);
    return false;
  }
  return true;
}

bool qocPrintMain::replayOnPrinter(qoDrawPrinter* printer) {
  const qoSize& dpi = printer->resolution();
  const qoPoint& offset = printer->physicalOffset();
  return pageImage.drawScaledTo(printer, -offset.x, -offset.y, dpi.width / resolutionX,
                                dpi.height / resolutionY, 0);
}

bool qocPrintMain::printJob(HWND__* owner, const qocPrintLayout& record, int page) {
  std::unique_ptr<qoDrawPrinter> printer(beginJob(owner, record, 3836, 3846));
  if (!printer) return false;
  if (!drawJobPage(owner, page)) return false;
  if (!printer->startDoc(productText(1))) return jobFailed(3863);
  if (!printer->startPage()) {
    printer->endDoc();
    return jobFailed(3868);
  }
  replayOnPrinter(printer.get());
  bool ended = printer->endPage();
  printer->endDoc();
  return ended ? true : jobFailed(3872);
}

bool qocPrintMain::printJobWithNotice(HWND__* owner, const qocPrintLayout& record, int first,
                                      int last) {
  std::unique_ptr<qoDrawPrinter> printer(beginJob(owner, record, 3903, 3913));
  if (!printer) return false;
  if (!printer->startDoc(productText(1))) return jobFailed(3927);
  for (int page = first; page <= last; ++page) {
    // The pages sent so far stay in the ended document.
    if (!drawJobPage(owner, page)) {
      printer->endDoc();
      return false;
    }
    if (!printer->startPage()) {
      printer->endDoc();
      return jobFailed(3943);
    }
    replayOnPrinter(printer.get());
    if (!printer->endPage()) {
      printer->endDoc();
      return jobFailed(3947);
    }
  }
  printer->endDoc();
  jobBoxes().info(owner, "印刷が完了しました。");
  return true;
}
