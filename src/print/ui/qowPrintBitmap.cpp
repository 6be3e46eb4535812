// "ﾋﾞｯﾄﾏｯﾌﾟで開く": the previewed page drawn at the bitmap resolution of the
// working layout, reduced by its oversampling, written as "qomva.bmp" in
// the user folder and handed to the viewer the user chose.
#include "qowPrint.h"

#include <windows.h>

#include "qoBitmap.h"
#include "qoByteBuffer.h"
#include "qoFileAccess.h"
#include "qoFileSafeWrite.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocPrintMain.h"
#include "qocProductTexts.h"

static const char* const kBitmapTag = "qowPrint";
static const long long kDrawingLimit = 16000;  // pixels per side, refused from here
static const long long kAskLimit = 4000;       // final pixels per side, asked from here
static const char* const kFailedText = "画像の作成に失敗しました。";

// The plain box of a failed image, without owner as the viewer is not
// started either.
static bool imageFailed(int line) {
  traceLog("E:%s:%d\n", kBitmapTag, line);
  qoMessageBoxShow(nullptr, kFailedText, "ｴﾗｰ", MB_OK);
  return false;
}

// Pixels of a page side: truncated toward zero, as the viewer's image is
// meant to have exactly this size. Out-of-range values stay out of range
// without overflowing.
static long long pagePixels(double millimetres, int dpi) {
  double pixels = millimetres * dpi / 25.4;
  if (pixels >= 1e9) return 1000000000LL;
  if (pixels <= -1e9) return -1000000000LL;
  return (long long)pixels;
}

// The 24-bit ".bmp" file of the image, whole in memory, so that the file
// only replaces the old one once it is complete.
static bool bitmapFileImage(qoBitmap& image, qoByteBuffer& out) {
  if (!image.pixels()) return false;
  GdiFlush();
  out.appendBytes("BM", 2);
  out.appendUInt32((unsigned)image.imageSize() + 54);
  out.appendUInt16(0);
  out.appendUInt16(0);
  out.appendUInt32(54);
  out.appendUInt32(40);
  out.appendInt32(image.width());
  out.appendInt32(image.height());
  out.appendUInt16(1);
  out.appendUInt16(24);
  out.appendUInt32(0);
  out.appendUInt32((unsigned)(image.stride() * image.height()));
  for (int i = 0; i < 4; ++i) out.appendUInt32(0);
  return out.appendBytes(image.pixels(), image.imageSize());
}

static qoStr resultText(int32_t code) {
  if (qocProductTexts* texts = qocProductTexts::instance()) return texts->message(code);
  return strFormat("エラーが発生しました。エラー番号：%d", code);
}

bool qowPrint::exportBitmap() {
  qoMessageBox* boxes = qoMessageBox::instance();
  if (!applyChanges()) return false;
  // The service holds this dialog's layout, whatever was prepared since.
  if (!service || !service->preparePrint(layout)) {
    traceLog("E:%s:%d\n", kBitmapTag, 5930);
    return false;
  }

  long long factor = layout.oversampling;
  long long width = pagePixels(service->layout.paperWidth.toDouble(), layout.bitmapDpi);
  long long height = pagePixels(service->layout.paperHeight.toDouble(), layout.bitmapDpi);
  long long drawingWidth = width * factor;
  long long drawingHeight = height * factor;
  // A stored oversampling below 1 or a negative resolution would make a
  // drawing that cannot be reduced: refused like an empty one.
  if (factor < 1 || width <= 0 || height <= 0 || drawingWidth >= kDrawingLimit ||
      drawingHeight >= kDrawingLimit) {
    const char* text =
        "イメージサイズが大きすぎます。\n\n※環境設定でビットマップ印刷用のＤＰＩまたはオーバサンプル数を減らしてください。";
    if (boxes)
      boxes->warning(hwnd, text);
    else
      qoMessageBoxShow(hwnd, text, "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
    return false;
  }
  if (width >= kAskLimit || height >= kAskLimit) {
    qoStr question = strFormat(
        "コンピュータに負荷がかかる可能性があります。処理を実行しますか？\n\n※完成後のビットマップサイズは %d x %d ドットになります。",
        (int)width, (int)height);
    bool yes = boxes ? boxes->askWarning(hwnd, question)
                     : qoMessageBoxShow(hwnd, question.text(), "",
                                        MB_YESNO | MB_ICONWARNING | MB_TOPMOST) == IDYES;
    if (!yes) return false;
  }

  qoBitmap reduced;
  {
    // The drawing is released as soon as it is reduced: both at once are
    // the largest memory the export needs.
    qoBitmap drawing;
    if (!service->renderPage(&drawing, (int)drawingWidth, (int)drawingHeight, preview.currentPage()))
      return imageFailed(5940);
    if (service->errorCode != 0) {
      traceLog("E:%s:%d\n", kBitmapTag, 5941);
      qoStr text = resultText(service->errorCode);
      if (boxes)
        boxes->warning(hwnd, text);
      else
        qoMessageBoxShow(hwnd, text.text(), "", MB_OK | MB_ICONWARNING | MB_TOPMOST);
      return false;
    }
    if (!drawing.reduceInto(&reduced, (int)factor)) return imageFailed(5942);
  }

  qoaPath* paths = qoaPath::instance();
  qoStr folder = paths ? paths->folder(folderExport, false) : qoStr("");
  if (folder.length() == 0) return imageFailed(5950);
  qoStr path = folder + "\\qomva.bmp";
  {
    qoByteBuffer file;
    if (!bitmapFileImage(reduced, file)) return imageFailed(5951);
    reduced.detach();
    // A temporary file beside the target takes the bytes; the old file is
    // replaced only when the new one is complete.
    if (!fileWriteBlockSafely(path, file.data, file.size)) return imageFailed(5952);
  }

  // The page file needs no viewer; only opening it does, and only that
  // step asks for the setting.
  qoaSettings* settings = qoaSettings::instance();
  qoStr viewer = settings ? settings->bitmapViewer : qoStr("");
  if (viewer.length() == 0) {
    const char* text = "環境設定でビットマップ表示ソフトの設定を行ってください。";
    if (boxes)
      boxes->info(hwnd, text);
    else
      qoMessageBoxShow(hwnd, text, "", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
    return false;
  }
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  // The user folder's name holds a blank: the viewer gets the path quoted.
  if (viewer == "auto")
    files->openWithAssociated(hwnd, path, folder, "open");
  else
    files->runProgram(viewer, path, true, folder);
  return true;
}
