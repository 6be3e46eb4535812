#include "qoDrawPrinter.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoFontDesc.h"
#include "qoStr.h"

namespace {

// The print dialog stand-in: it records what choosePrinter asked for and
// hands over the device context a test prepared (or cancels).
struct Answerer {
  int calls = 0;
  PRINTDLGA seen = {};
  HDC give = nullptr;
  int answer = 1;
};
Answerer answerer;

// When set, the dialog frees the two blocks it was given and answers these.
HGLOBAL* replaceBlocks = nullptr;

int answerDialog(tagPDA* dialog) {
  ++answerer.calls;
  answerer.seen = *dialog;
  if (replaceBlocks) {
    GlobalFree(dialog->hDevMode);
    GlobalFree(dialog->hDevNames);
    dialog->hDevMode = replaceBlocks[0];
    dialog->hDevNames = replaceBlocks[1];
  }
  if (answerer.answer) dialog->hDC = answerer.give;
  return answerer.answer;
}

// A memory device with a white 24-bit DIB selected, standing in for a
// printer: what is drawn on the page can be read back.
struct Page {
  Page(int width, int height) : width(width), height(height) {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    bits = static_cast<BYTE*>(memory);
    SelectObject(dc, bitmap);
    stride = (width * 3 + 3) & ~3;
    memset(bits, 255, size_t(stride) * height);
  }
  // The printer deletes the device context; the bitmap is ours.
  ~Page() { DeleteObject(bitmap); }

  COLORREF at(int x, int y) const {
    GdiFlush();
    const BYTE* p = bits + y * stride + 3 * x;
    return RGB(p[2], p[1], p[0]);
  }

  int width, height, stride;
  HDC dc;
  HBITMAP bitmap;
  BYTE* bits;
};

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// A printer whose device figures a test can set, for printers that a
// memory device cannot imitate (600 dots per inch, a physical offset).
class PrinterProbe : public qoDrawPrinter {
public:
  void setCaps(int dpi, int offset, int paperW, int paperH) {
    resolution_.set(dpi, dpi);
    physicalOffset_.set(offset, offset);
    paperSize_.set(paperW, paperH);
  }
};

std::string errorLine(int number) {
  return "E:qoDrawPrinter:" + std::to_string(number);
}

class qoDrawPrinterTest : public ::testing::Test {
protected:
  void SetUp() override {
    answerer = Answerer();
    previous = qoPrintDialogInstall(answerDialog);
    settings = GlobalAlloc(GMEM_MOVEABLE, 64);
    names = GlobalAlloc(GMEM_MOVEABLE, 64);
  }
  void TearDown() override {
    qoPrintDialogInstall(previous);
    GlobalFree(settings);
    GlobalFree(names);
  }

  // choosePrinter with the dialog answering dc.
  bool choose(qoDrawPrinter& printer, HDC dc) {
    answerer.give = dc;
    return printer.choosePrinter(owner, settings, names);
  }

  qoPrintDialogFn previous = nullptr;
  HGLOBAL settings = nullptr;
  HGLOBAL names = nullptr;
  HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(0x1234));
};

TEST_F(qoDrawPrinterTest, NewPrinterHasNoDevice) {
  qoDrawPrinter printer;
  EXPECT_EQ(printer.device(), nullptr);
  EXPECT_EQ(printer.width(), 0);
  EXPECT_EQ(printer.height(), 0);
  EXPECT_EQ(printer.resolution().width, 0);
  EXPECT_EQ(printer.paperSize().width, 0);
  EXPECT_EQ(printer.physicalOffset().x, 0);
  EXPECT_EQ(printer.job(), 0);
}

TEST_F(qoDrawPrinterTest, ChoosingNeedsBothSettingsHandles) {
  struct Case {
    HGLOBAL settings, names;
  } cases[] = {{nullptr, names}, {settings, nullptr}, {nullptr, nullptr}};
  for (const Case& c : cases) {
    qoTraceCapture log;
    qoDrawPrinter printer;
    EXPECT_FALSE(printer.choosePrinter(owner, c.settings, c.names));
    EXPECT_EQ(log.messages().front(), errorLine(22));
  }
  EXPECT_EQ(answerer.calls, 0);
}

TEST_F(qoDrawPrinterTest, CancelledDialogChangesNothingAndLogsNothing) {
  qoTraceCapture log;
  qoDrawPrinter printer;
  answerer.answer = 0;
  EXPECT_FALSE(choose(printer, nullptr));
  EXPECT_EQ(answerer.calls, 1);
  EXPECT_EQ(printer.device(), nullptr);
  EXPECT_EQ(printer.width(), 0);
  EXPECT_EQ(log.contents(), "");
}

// The dialog is asked for a device context with the caller's handles.
TEST_F(qoDrawPrinterTest, DialogGetsTheHandlesOwnerAndReturnDcFlag) {
  qoDrawPrinter printer;
  ASSERT_TRUE(choose(printer, CreateCompatibleDC(nullptr)));
  EXPECT_EQ(answerer.calls, 1);
  const PRINTDLGA& seen = answerer.seen;
  EXPECT_EQ(seen.lStructSize, sizeof(PRINTDLGA));
  EXPECT_EQ(seen.hwndOwner, owner);
  EXPECT_EQ(seen.hDevMode, settings);
  EXPECT_EQ(seen.hDevNames, names);
  EXPECT_EQ(seen.Flags, DWORD(PD_RETURNDC));
  EXPECT_EQ(seen.hDC, nullptr);
  EXPECT_EQ(seen.nCopies, 0);
  EXPECT_EQ(seen.nFromPage, 0);
  EXPECT_EQ(seen.hInstance, nullptr);
}

// Given a stand-in device (a memory DC or an enhanced metafile), the
// printer takes its resolution, offset, printable and paper sizes from the
// device's own capabilities and measures zero margins from the paper edge.
TEST_F(qoDrawPrinterTest, ReadsTheDeviceCapabilities) {
  RECT frame = {0, 0, 21000, 29700};
  HDC devices[] = {CreateCompatibleDC(nullptr), CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr)};
  for (HDC dc : devices) {
    ASSERT_NE(dc, nullptr);
    qoDrawPrinter printer;
    ASSERT_TRUE(choose(printer, dc));
    EXPECT_EQ(printer.device(), dc);
    EXPECT_EQ(printer.resolution().width, GetDeviceCaps(dc, LOGPIXELSX));
    EXPECT_EQ(printer.resolution().height, GetDeviceCaps(dc, LOGPIXELSY));
    EXPECT_EQ(printer.physicalOffset().x, GetDeviceCaps(dc, PHYSICALOFFSETX));
    EXPECT_EQ(printer.physicalOffset().y, GetDeviceCaps(dc, PHYSICALOFFSETY));
    EXPECT_EQ(printer.width(), GetDeviceCaps(dc, HORZRES));
    EXPECT_EQ(printer.height(), GetDeviceCaps(dc, VERTRES));
    EXPECT_EQ(printer.paperSize().width, GetDeviceCaps(dc, PHYSICALWIDTH));
    EXPECT_EQ(printer.paperSize().height, GetDeviceCaps(dc, PHYSICALHEIGHT));
    EXPECT_EQ(printer.marginOrigin().x, -GetDeviceCaps(dc, PHYSICALOFFSETX));
    EXPECT_EQ(printer.marginOrigin().y, -GetDeviceCaps(dc, PHYSICALOFFSETY));
    EXPECT_EQ(printer.innerSize().width, GetDeviceCaps(dc, PHYSICALWIDTH));
    EXPECT_EQ(printer.innerSize().height, GetDeviceCaps(dc, PHYSICALHEIGHT));
    EXPECT_GT(printer.resolution().width, 0);
    EXPECT_GT(printer.width(), 0);
  }
}

TEST_F(qoDrawPrinterTest, DeviceContextIsOwned) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  {
    qoDrawPrinter printer;
    ASSERT_TRUE(choose(printer, first));
    // Choosing again replaces the first device, which is deleted.
    ASSERT_TRUE(choose(printer, second));
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(printer.device(), second);
    EXPECT_EQ(GetObjectType(second), DWORD(OBJ_MEMDC));
  }
  EXPECT_EQ(GetObjectType(second), 0u);

  HDC third = CreateCompatibleDC(nullptr);
  qoDrawPrinter printer;
  ASSERT_TRUE(choose(printer, third));
  printer.setFontFace("Arial", 10, 0, 0, 0);
  HFONT font = printer.font();
  EXPECT_TRUE(printer.detach());
  EXPECT_EQ(printer.device(), nullptr);
  EXPECT_EQ(printer.font(), nullptr);
  EXPECT_EQ(GetObjectType(third), 0u);
  EXPECT_EQ(GetObjectType(font), 0u);
  EXPECT_TRUE(printer.detach());  // twice is harmless
}

// Margins are measured from the paper edge; the origin is in printable
// area coordinates.
TEST_F(qoDrawPrinterTest, MarginsFromThePaperEdge) {
  PrinterProbe printer;
  printer.setCaps(600, 50, 4960, 7016);
  EXPECT_TRUE(printer.setMargins(600, 600, 600, 600));
  EXPECT_EQ(printer.marginOrigin().x, 550);
  EXPECT_EQ(printer.marginOrigin().y, 550);
  EXPECT_EQ(printer.innerSize().width, 4960 - 1200);
  EXPECT_EQ(printer.innerSize().height, 7016 - 1200);

  EXPECT_TRUE(printer.setPaperSize(1000, 2000));
  EXPECT_EQ(printer.paperSize().width, 1000);
  EXPECT_EQ(printer.paperSize().height, 2000);
  EXPECT_TRUE(printer.setMargins(100, 200, 30, 40));
  EXPECT_EQ(printer.marginOrigin().x, 50);
  EXPECT_EQ(printer.marginOrigin().y, -20);
  EXPECT_EQ(printer.innerSize().width, 700);
  EXPECT_EQ(printer.innerSize().height, 1930);
}

// Point sizes use 96 dots per inch on a printer, whatever its resolution
// (and also before a printer is chosen, where qoDraw would read 0).
TEST_F(qoDrawPrinterTest, FontsUseNinetySixDotsPerInch) {
  PrinterProbe printer;
  printer.setCaps(600, 0, 4960, 7016);
  EXPECT_EQ(printer.pixelsPerInch(), 96);
  EXPECT_EQ(printer.pointsToHeight(10), -13);
  EXPECT_EQ(printer.heightToPoints(-13), 9);

  qoDraw plain;
  EXPECT_NE(plain.pointsToHeight(10), -13);
}

TEST_F(qoDrawPrinterTest, SetFontReplacesTheFontLikeCreateFont) {
  qoDrawPrinter printer;
  ASSERT_TRUE(choose(printer, CreateCompatibleDC(nullptr)));
  EXPECT_TRUE(printer.setFontFace("Arial", 10, 1, 1, 1));
  HFONT first = printer.font();
  ASSERT_NE(first, nullptr);
  LOGFONTA lf = {};
  ASSERT_NE(GetObjectA(first, sizeof lf, &lf), 0);
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 0);
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "Arial");

  qoFontSpec spec("Times New Roman", 24, 0, 0, 0);
  spec.underline = 1;
  spec.strikeOut = 2;  // only 1 counts
  EXPECT_TRUE(printer.setFont(&spec));
  EXPECT_EQ(GetObjectType(first), 0u);  // the previous font is released
  ASSERT_NE(GetObjectA(printer.font(), sizeof lf, &lf), 0);
  EXPECT_EQ(lf.lfHeight, -32);
  EXPECT_EQ(lf.lfWeight, 0);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 0);
  EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
}

// A font that cannot be made (GDI out of handles): error 134 and no font.
// The printer holds no font before, so no handle is freed on the way.
TEST_F(qoDrawPrinterTest, SetFontFailureLogsAndLeavesNoFont) {
  qoDrawPrinter printer;
  qoTraceCapture log;
  std::vector<HFONT> hoard;
  for (int i = 0; i < 200000; ++i) {
    HFONT f = CreateFontA(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    if (!f) break;
    hoard.push_back(f);
  }
  bool exhausted = hoard.size() < 200000;
  qoFontSpec spec("Arial", 14);
  bool answer = printer.setFont(&spec);
  HFONT font = printer.font();
  for (HFONT f : hoard) DeleteObject(f);
  if (!exhausted) GTEST_SKIP() << "GDI handles could not be exhausted";
  EXPECT_FALSE(answer);
  EXPECT_EQ(font, nullptr);
  ASSERT_FALSE(log.messages().empty());
  EXPECT_EQ(log.messages().front(), errorLine(134));
  EXPECT_EQ(log.messages().size(), 1u);
}

TEST_F(qoDrawPrinterTest, DocumentAndPageCallsWithoutADevice) {
  qoTraceCapture log;
  qoDrawPrinter printer;
  EXPECT_FALSE(printer.startDoc("score"));
  EXPECT_FALSE(printer.startPage());
  EXPECT_TRUE(printer.endPage());
  EXPECT_TRUE(printer.endDoc());
  std::vector<std::string> lines = log.messages();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], errorLine(161));
  EXPECT_EQ(lines[1], errorLine(212));
  EXPECT_TRUE(lines.size() == 2 || (lines.size() == 3 && lines[2].empty()));
}

// A memory device has no spooler: StartDoc refuses the document.
TEST_F(qoDrawPrinterTest, RefusedDocumentLogsAndKeepsNoJob) {
  qoDrawPrinter printer;
  ASSERT_TRUE(choose(printer, CreateCompatibleDC(nullptr)));
  qoTraceCapture log;
  EXPECT_FALSE(printer.startDoc(""));
  EXPECT_EQ(printer.job(), 0);
  std::vector<std::string> lines = log.messages();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "＊印刷開始");
  EXPECT_EQ(lines[1], errorLine(180));
  // The lines carry the log's time stamp.
  EXPECT_EQ(log.contents()[0], '"');
}

// Given a stand-in printer, the page calls bracket the spooler calls with
// their trace lines, and drawing between them lands on the page. A memory
// device has no spooler: the system takes the page's start and refuses its
// end, which the printer reports.
TEST_F(qoDrawPrinterTest, PagesThroughTheInjectedDevice) {
  Page page(200, 100);
  qoDrawPrinter printer;
  ASSERT_TRUE(choose(printer, page.dc));
  qoTraceCapture log;
  EXPECT_TRUE(printer.startPage());
  EXPECT_TRUE(printer.fillBox(10, 20, 30, 40, RGB(200, 0, 0), 0));
  EXPECT_TRUE(printer.line(0, 90, 50, 90, kBlack));
  EXPECT_FALSE(printer.endPage());
  EXPECT_TRUE(printer.endDoc());
  EXPECT_EQ(printer.job(), 0);

  std::vector<std::string> lines = log.messages();
  ASSERT_GE(lines.size(), 6u);
  char first[64];
  snprintf(first, sizeof first, "ページの開始Ｓ(%08x)",
           static_cast<unsigned>(reinterpret_cast<UINT_PTR>(page.dc)));
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1], "ページの開始Ｅ");
  EXPECT_EQ(lines[2], "ページの終了Ｓ");
  EXPECT_EQ(lines[3], errorLine(227));
  EXPECT_EQ(lines[4], "印刷の終了Ｓ");
  EXPECT_EQ(lines[5], "印刷の終了Ｅ");

  EXPECT_EQ(page.at(10, 20), RGB(200, 0, 0));
  EXPECT_EQ(page.at(39, 59), RGB(200, 0, 0));
  EXPECT_EQ(page.at(40, 59), kWhite);
  EXPECT_EQ(page.at(25, 90), kBlack);
}

// A device context the system no longer knows (the printer's metafile
// closed under it) refuses the page: StartPage answers SP_ERROR, which is
// not zero, and the printer reports it with its own line.
TEST_F(qoDrawPrinterTest, RefusedPageStartIsReported) {
  HDC stale = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(stale, nullptr);
  qoDrawPrinter printer;
  ASSERT_TRUE(choose(printer, stale));
  DeleteEnhMetaFile(CloseEnhMetaFile(stale));
  qoTraceCapture log;
  EXPECT_FALSE(printer.startPage());
  EXPECT_FALSE(printer.endPage());
  std::vector<std::string> lines = log.messages();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], errorLine(215));
  EXPECT_EQ(lines[2], "ページの終了Ｓ");
  EXPECT_EQ(lines[3], errorLine(227));
}

// The print dialog may free the blocks it is given and answer new ones,
// confirmed or cancelled: the printer hands back what the dialog answered
// so that its caller reads and frees the live blocks.
TEST_F(qoDrawPrinterTest, HandsBackTheBlocksTheDialogAnswered) {
  struct Case {
    int answer;
    bool replace;
  } cases[] = {{1, false}, {1, true}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer * 10 + c.replace);
    answerer.answer = c.answer;
    HGLOBAL given[2] = {GlobalAlloc(GMEM_MOVEABLE, 64), GlobalAlloc(GMEM_MOVEABLE, 64)};
    HGLOBAL answered[2] = {given[0], given[1]};
    if (c.replace) {
      answered[0] = GlobalAlloc(GMEM_MOVEABLE, 64);
      answered[1] = GlobalAlloc(GMEM_MOVEABLE, 64);
    }
    replaceBlocks = c.replace ? answered : nullptr;
    qoDrawPrinter printer;
    answerer.give = c.answer ? CreateCompatibleDC(nullptr) : nullptr;
    EXPECT_EQ(printer.choosePrinter(owner, given[0], given[1]), c.answer != 0);
    EXPECT_EQ(printer.dialogSettings(), answered[0]);
    EXPECT_EQ(printer.dialogNames(), answered[1]);
    replaceBlocks = nullptr;
    GlobalFree(answered[0]);
    GlobalFree(answered[1]);
  }
  // A refusal before the dialog answers no blocks.
  qoDrawPrinter printer;
  EXPECT_FALSE(printer.choosePrinter(owner, nullptr, names));
  EXPECT_EQ(printer.dialogSettings(), nullptr);
  EXPECT_EQ(printer.dialogNames(), nullptr);
}

// The four calibration rectangles, outlined with the device's default
// black pen and filled with its white brush, one after the other.
TEST_F(qoDrawPrinterTest, CalibrationPageAtTheDeviceResolution) {
  Page page(700, 700);
  qoDrawPrinter printer;
  ASSERT_TRUE(choose(printer, page.dc));
  int r = GetDeviceCaps(page.dc, LOGPIXELSX);
  ASSERT_EQ(r, GetDeviceCaps(page.dc, LOGPIXELSY));
  printer.setPaperSize(700, 700);
  printer.setMargins(0, 0, 0, 0);
  EXPECT_TRUE(printer.drawCalibration());
  int square = int(3.5 * r), centimetre = int(r / 2.54);
  struct Pixel {
    int x, y;
    COLORREF colour;
  } pixels[] = {
      {0, 0, kBlack},
      {699, 699, kBlack},
      {r, 500, kBlack},                          // one-inch inset, left edge
      {700 - r - 1, 300, kBlack},                // and right edge
      {700 - r, 300, kWhite},
      {r + square - 1, r + 5, kBlack},           // 3.5-inch square, right edge
      {r + square, r + 5, kWhite},
      {r + centimetre - 1, r + 5, kBlack},       // one-centimetre square
      {r + centimetre, r + 5, kWhite},
      {r + 5, r + 5, kWhite},
      {r - 1, 500, kWhite},
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(page.at(p.x, p.y), p.colour) << p.x << ", " << p.y;
}

// The calibration measures from the margin origin with the resolution,
// truncating 3.5 inches and 1 / 2.54 inch.
TEST_F(qoDrawPrinterTest, CalibrationFromTheMarginOriginAtAnotherResolution) {
  Page page(500, 500);
  PrinterProbe printer;
  ASSERT_TRUE(choose(printer, page.dc));
  printer.setCaps(50, 0, 500, 500);
  printer.setMargins(20, 20, 10, 10);  // origin (20, 10), inner 460 x 480
  EXPECT_TRUE(printer.drawCalibration());
  struct Pixel {
    int x, y;
    COLORREF colour;
  } pixels[] = {
      {20, 200, kBlack},   {19, 200, kWhite},  {479, 200, kBlack},  // inner area
      {480, 200, kWhite},  {300, 489, kBlack}, {300, 490, kWhite},
      {70, 300, kBlack},   {429, 300, kBlack},                       // inset 50
      {244, 100, kBlack},  {245, 100, kWhite},                       // 20 + 50 + 175
      {88, 65, kBlack},    {89, 65, kWhite},                          // 20 + 50 + 19
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(page.at(p.x, p.y), p.colour) << p.x << ", " << p.y;
}

TEST_F(qoDrawPrinterTest, InstallAnswersThePreviousDialog) {
  EXPECT_EQ(qoPrintDialogInstall(nullptr), answerDialog);
  EXPECT_EQ(qoPrintDialogInstall(answerDialog), nullptr);
}

}  // namespace
