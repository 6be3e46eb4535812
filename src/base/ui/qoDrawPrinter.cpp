#include "qoDrawPrinter.h"

#include <commdlg.h>

#include <cassert>

#include "qoFontDesc.h"
#include "qoGdiCount.h"
#include "qoStr.h"
#include "qoTrace.h"

static const char* const kDrawPrinterTag = "qoDrawPrinter";

static bool failDrawPrinter(int number) {
  traceLog("E:%s:%d\n", kDrawPrinterTag, number);
  return false;
}

static qoPrintDialogFn printDialog = nullptr;

qoPrintDialogFn qoPrintDialogInstall(qoPrintDialogFn fn) {
  qoPrintDialogFn previous = printDialog;
  printDialog = fn;
  return previous;
}

bool qoPrintDialogRun(PRINTDLGA* dialog) {
  if (printDialog) return printDialog(dialog) != 0;
  return PrintDlgA(dialog) != 0;
}

qoDrawPrinter::qoDrawPrinter() : job_(0), dialogSettings_(nullptr), dialogNames_(nullptr) {}

qoDrawPrinter::~qoDrawPrinter() { qoDrawPrinter::detach(); }

bool qoDrawPrinter::detach() {
  if (dc_) qoGdiCount::deleteDc(dc_);
  dc_ = nullptr;
  return qoDraw::detach();
}

bool qoDrawPrinter::setMargins(int left, int right, int top, int bottom) {
  marginOrigin_.set(left - physicalOffset_.x, top - physicalOffset_.y);
  innerSize_.set(paperSize_.width - left - right, paperSize_.height - top - bottom);
  return true;
}

bool qoDrawPrinter::setFont(const qoFontSpec* spec) {
  assert(spec);
  releaseFont();
  // The same font qoDraw::createFont makes, with this form's own error.
  font_ = qoGdiCount::made(CreateFontA(pointsToHeight(spec->points), 0, 0, 0, spec->weight,
                      spec->italic == 1 ? 1 : 0, spec->underline == 1 ? 1 : 0,
                      spec->strikeOut == 1 ? 1 : 0, static_cast<DWORD>(spec->charSet), 0, 0, 0, 0,
                      spec->face.text()));
  return font_ ? true : failDrawPrinter(134);
}

bool qoDrawPrinter::setFontFace(qoStr face, int points, char bold, char italic, char japanese) {
  qoFontSpec spec(face, points, bold, italic, japanese);
  return setFont(&spec);
}

int qoDrawPrinter::pixelsPerInch() { return 96; }

bool qoDrawPrinter::choosePrinter(HWND owner, HGLOBAL settings, HGLOBAL names) {
  dialogSettings_ = nullptr;
  dialogNames_ = nullptr;
  if (!settings || !names) return failDrawPrinter(22);
  PRINTDLGA dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.hDevMode = settings;
  dialog.hDevNames = names;
  dialog.Flags = PD_RETURNDC;
  bool confirmed = qoPrintDialogRun(&dialog);
  // The dialog may free the blocks it was given and answer new ones, also
  // when cancelled: the caller takes these back before it reads either.
  dialogSettings_ = dialog.hDevMode;
  dialogNames_ = dialog.hDevNames;
  if (!confirmed || !dialog.hDC) return false;

  // A second choice replaces the first printer; its context is not leaked.
  if (dc_ && dc_ != dialog.hDC) qoGdiCount::deleteDc(dc_);
  HDC dc = dialog.hDC;
  // The dialog made the context; it is ours to delete from here on.
  if (dc != dc_) qoGdiCount::made(dc);
  resolution_.set(GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
  physicalOffset_.set(GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY));
  paperSize_.set(GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT));
  dc_ = dc;
  size_.set(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
  setMargins(0, 0, 0, 0);
  return true;
}

bool qoDrawPrinter::setPaperSize(int width, int height) {
  paperSize_.set(width, height);
  return true;
}

bool qoDrawPrinter::startDoc(qoStr title) {
  if (!dc_) return failDrawPrinter(161);
  traceLog("＊印刷開始\n");
  qoStr name = title.length() > 0 ? title : qoStr("新規");
  DOCINFOA info = {};
  info.cbSize = sizeof(info);
  info.lpszDocName = name.text();
  job_ = StartDocA(dc_, &info);
  // SP_ERROR is negative: anything but a positive job is a refusal.
  if (job_ <= 0) {
    job_ = 0;
    return failDrawPrinter(180);
  }
  traceLog(" 印刷ジョブ開始Ｅ\n");
  return true;
}

bool qoDrawPrinter::endDoc() {
  if (!dc_) return true;
  traceLog("印刷の終了Ｓ\n");
  EndDoc(dc_);
  job_ = 0;
  traceLog("印刷の終了Ｅ\n");
  return true;
}

bool qoDrawPrinter::startPage() {
  if (!dc_) return failDrawPrinter(212);
  // Device context handles are 32-bit values even in a 64-bit process.
  traceLog("ページの開始Ｓ(%08x)\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(dc_)));
  // SP_ERROR is negative: only a positive answer started the page.
  if (StartPage(dc_) <= 0) return failDrawPrinter(215);
  traceLog("ページの開始Ｅ\n");
  return true;
}

bool qoDrawPrinter::endPage() {
  if (!dc_) return true;
  traceLog("ページの終了Ｓ\n");
  // A refused page was not printed: the caller must not report it done.
  if (EndPage(dc_) <= 0) return failDrawPrinter(227);
  traceLog("ページの終了Ｅ\n");
  return true;
}

bool qoDrawPrinter::drawCalibration() {
  int x = marginOrigin_.x;
  int y = marginOrigin_.y;
  int w = innerSize_.width;
  int h = innerSize_.height;
  int rx = resolution_.width;
  int ry = resolution_.height;
  // The inner area measured from the margin origin, as the other three are.
  Rectangle(dc_, x, y, x + w, y + h);
  Rectangle(dc_, x + rx, y + ry, x + w - rx, y + h - ry);
  Rectangle(dc_, x + rx, y + ry, x + rx + static_cast<int>(3.5 * rx),
            y + ry + static_cast<int>(3.5 * ry));
  Rectangle(dc_, x + rx, y + ry, x + rx + static_cast<int>(rx / 2.54),
            y + ry + static_cast<int>(ry / 2.54));
  return true;
}
