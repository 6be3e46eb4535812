// Print jobs and page rendering of the print service, with the print
// dialog answered by a metafile context standing in for a 600 dpi printer.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "../score/model/qocScoreTestEnv.h"
#include "qoDrawPrinter.h"
#include "qoMessageBox.h"
#include "qocBar.h"
#include "qocLayoutPage.h"
#include "qocPrintMain.h"
#include "qocPrintStagedScoreTest.h"
#include "qocProductTexts.h"
#include "qocRhythmTools.h"
#include "qocSigUnitList.h"

namespace {

std::string str(const qoStr& t) { return t.text() ? t.text() : ""; }

// The product's texts as the application answers them for printing.
class ProductTexts : public qocProductTexts {
public:
  qoStr formatMessage(int number, qoStr, qoStr) const override { return message(number); }
  qoStr fileMessage(int number, qoStr) const override { return message(number); }
  qoStr message(int number) const override {
    if (number == 1) return qoStr("Tarnwick Melvora Pro");
    if (number == 13) return qoStr("印刷データがありません。");
    if (number == 14) return qoStr("小節が入り切りません。");
    return strFormat("エラーが発生しました。エラー番号：%d", number);
  }
};

struct Box {
  std::string text;
  unsigned style;
};
std::vector<Box> g_boxes;

int answerJobBox(HWND__*, const char* text, const char*, unsigned style) {
  g_boxes.push_back({text, style});
  return IDOK;
}

// The print dialog: default blocks for the printer settings, then the
// user's choice (a paper, a device context) or Cancel.
struct Dialog {
  int confirm = 1;
  short chosenPaper = DMPAPER_A4;
  int jobDialogs = 0;
  // The dialog frees the blocks it was given and answers new ones, as the
  // system's dialog may; the last ones it answered.
  bool replaceBlocks = false;
  HGLOBAL answeredMode = nullptr, answeredNames = nullptr;
  // The metafile it answers is closed at once: a printer that is gone.
  bool closedDevice = false;
};
Dialog g_dialog;

int answerJobDialog(PRINTDLGA* dialog) {
  if (dialog->Flags & PD_RETURNDEFAULT) return 0;  // no default printer
  ++g_dialog.jobDialogs;
  if (g_dialog.replaceBlocks) {
    SIZE_T modeSize = GlobalSize(dialog->hDevMode), namesSize = GlobalSize(dialog->hDevNames);
    GlobalFree(dialog->hDevMode);
    GlobalFree(dialog->hDevNames);
    dialog->hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, modeSize);
    dialog->hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, namesSize);
  }
  g_dialog.answeredMode = dialog->hDevMode;
  g_dialog.answeredNames = dialog->hDevNames;
  if (!g_dialog.confirm) return 0;
  DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(dialog->hDevMode));
  if (mode) {
    mode->dmSize = sizeof(DEVMODEA);
    mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
    mode->dmPaperSize = g_dialog.chosenPaper;
    mode->dmOrientation = DMORIENT_PORTRAIT;
    GlobalUnlock(dialog->hDevMode);
  }
  dialog->hDC = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  if (g_dialog.closedDevice) DeleteEnhMetaFile(CloseEnhMetaFile(dialog->hDC));
  return 1;
}

// What the printer of a job went through.
struct Spool {
  std::string title;
  qoSize paper;
  int docs = 0, pagesStarted = 0, pagesEnded = 0, docsEnded = 0, printers = 0, deleted = 0;
  int failStartPage = 0;  // the n-th start fails (1-based), 0 never
  int failEndPage = 0;
  bool failDoc = false;
  HENHMETAFILE metafile = nullptr;
};
Spool g_spool;

// A 600 dpi printer with a physical offset of 40 dots over the metafile the
// dialog answers; the spooler calls are counted, not sent.
class ProbePrinter : public qoDrawPrinter {
public:
  ProbePrinter() { ++g_spool.printers; }
  ~ProbePrinter() override {
    ++g_spool.deleted;
    if (dc_) {
      if (g_spool.metafile) DeleteEnhMetaFile(g_spool.metafile);
      g_spool.metafile = CloseEnhMetaFile(dc_);
      dc_ = nullptr;
    }
  }
  bool choosePrinter(HWND owner, HGLOBAL settings, HGLOBAL names) override {
    if (!qoDrawPrinter::choosePrinter(owner, settings, names)) return false;
    resolution_.set(600, 600);
    physicalOffset_.set(40, 40);
    size_.set(4961 - 80, 7016 - 80);  // the printable area of an A4 sheet
    return true;
  }
  bool setPaperSize(int width, int height) override {
    g_spool.paper.set(width, height);
    return qoDrawPrinter::setPaperSize(width, height);
  }
  bool startDoc(qoStr title) override {
    g_spool.title = str(title);
    ++g_spool.docs;
    return !g_spool.failDoc;
  }
  bool startPage() override {
    ++g_spool.pagesStarted;
    return g_spool.pagesStarted != g_spool.failStartPage;
  }
  bool endPage() override {
    ++g_spool.pagesEnded;
    return g_spool.pagesEnded != g_spool.failEndPage;
  }
  bool endDoc() override {
    ++g_spool.docsEnded;
    return true;
  }
};

// A service whose layout pass makes a given number of empty pages (or a
// layout error) and whose page drawing adds a known block of ink: 512 x
// 1024 dots at (1024, 2048), which at 600 / 512 becomes 600 x 1200 at
// (1200, 2400) on the sheet.
class JobService : public qocPrintMain {
public:
  int pageCount = 1;
  int layoutError = 0;
  bool useProbe = true;
  std::vector<int> drawn;

  // The jobs are under test, not the pass: no bar layouts are needed for
  // the pages made below.
  bool buildBarLayouts() override { return true; }
  bool buildPages() override {
    clearPages();
    for (int i = 0; i < pageCount; ++i) {
      qocLayoutPage* page = new qocLayoutPage();
      page->pageIndex = i;
      pages.append(page);
    }
    errorCode = layoutError;
    return true;
  }
  bool layoutPage(int page) override {
    if (!qocPrintMain::layoutPage(page)) return false;
    drawn.push_back(page);
    pageImage.fillBox(1024, 2048, 512, 1024, 0, 0);
    return true;
  }

protected:
  qoDrawPrinter* newPrinter() override {
    return useProbe ? new ProbePrinter() : qocPrintMain::newPrinter();
  }
};

RECT boundsOf(HENHMETAFILE metafile) {
  ENHMETAHEADER header = {};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  return {header.rclBounds.left, header.rclBounds.top, header.rclBounds.right,
          header.rclBounds.bottom};
}

// Whether the print service logged its error line.
bool loggedLine(const qoTraceCapture& capture, int line) {
  std::string wanted = "E:qocPrintMain:" + std::to_string(line);
  for (const std::string& message : capture.messages())
    if (message == wanted) return true;
  return false;
}

class qocPrintMainJobsTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_boxes.clear();
    g_dialog = Dialog();
    g_spool = Spool();
    previousDialog = qoPrintDialogInstall(answerJobDialog);
    previousBox = qoMessageBoxInstall(answerJobBox);
    previousTexts = qocProductTexts::install(&texts);
    service.useDefaultPrinter();
    record.staffHeight.setDouble(6.35);
    record.setPaper(1, 1);
  }
  void TearDown() override {
    qocProductTexts::install(previousTexts);
    qoMessageBoxInstall(previousBox);
    qoPrintDialogInstall(previousDialog);
    if (g_spool.metafile) DeleteEnhMetaFile(g_spool.metafile);
  }
  bool logged(int line) { return loggedLine(log, line); }

  qoTraceCapture log;
  ProductTexts texts;
  JobService service;
  qocPrintLayout record;
  qoPrintDialogFn previousDialog = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qocProductTexts* previousTexts = nullptr;
};

// 6.35 mm staff: R = 512, so a 600 dpi printer replays at 1.171875; A4 is
// 4961 x 7016 of its dots; the document is named after the product.
TEST_F(qocPrintMainJobsTest, TestPrintAt600DotsPerInch) {
  record.pageNumberPosition = 0;  // the ink block alone
  ASSERT_TRUE(service.printJob(nullptr, record, 0));
  EXPECT_DOUBLE_EQ(service.resolutionX, 512.0);
  EXPECT_DOUBLE_EQ(service.resolutionY, 512.0);
  EXPECT_EQ(g_spool.paper.width, 4961);
  EXPECT_EQ(g_spool.paper.height, 7016);
  EXPECT_EQ(g_spool.title, "Tarnwick Melvora Pro");
  EXPECT_EQ(g_spool.docs, 1);
  EXPECT_EQ(g_spool.pagesStarted, 1);
  EXPECT_EQ(g_spool.pagesEnded, 1);
  EXPECT_EQ(g_spool.docsEnded, 1);
  EXPECT_EQ(g_spool.deleted, g_spool.printers);
  EXPECT_TRUE(g_boxes.empty());  // a test print shows no notice

  // The ink block at 1.171875, shifted by the physical offset.
  ASSERT_NE(g_spool.metafile, nullptr);
  RECT ink = boundsOf(g_spool.metafile);
  EXPECT_NEAR(ink.left, 1200 - 40, 1);
  EXPECT_NEAR(ink.top, 2400 - 40, 1);
  EXPECT_NEAR(ink.right, 1200 + 600 - 1 - 40, 1);
  EXPECT_NEAR(ink.bottom, 2400 + 1200 - 1 - 40, 1);

  // Played back into a bitmap, the block is ink and its surroundings paper.
  qoBitmap sheet;
  ASSERT_TRUE(sheet.create(2000, 4000));
  sheet.clear(RGB(255, 255, 255));
  RECT whole = {0, 0, 0, 0};
  whole.left = ink.left;
  whole.top = ink.top;
  whole.right = ink.right + 1;
  whole.bottom = ink.bottom + 1;
  ASSERT_TRUE(PlayEnhMetaFile(sheet.device(), g_spool.metafile, &whole));
  EXPECT_EQ(sheet.getPixel(1160 + 300, 2360 + 600), RGB(0, 0, 0));
  EXPECT_EQ(sheet.getPixel(1160 - 5, 2360 + 600), RGB(255, 255, 255));
  EXPECT_EQ(sheet.getPixel(1160 + 300, 2360 + 1200 + 5), RGB(255, 255, 255));
}

TEST_F(qocPrintMainJobsTest, RangeJobPrintsOnePagePerPageAndThenTheNotice) {
  service.pageCount = 4;
  ASSERT_TRUE(service.printJobWithNotice(nullptr, record, 1, 3));
  EXPECT_EQ(service.drawn, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(g_spool.docs, 1);
  EXPECT_EQ(g_spool.pagesStarted, 3);
  EXPECT_EQ(g_spool.pagesEnded, 3);
  EXPECT_EQ(g_spool.docsEnded, 1);
  EXPECT_EQ(g_spool.paper.width, 4961);
  EXPECT_EQ(g_spool.title, "Tarnwick Melvora Pro");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "印刷が完了しました。");
  EXPECT_TRUE(g_boxes[0].style & MB_ICONINFORMATION);
}

TEST_F(qocPrintMainJobsTest, FirstAfterLastGivesAnEmptyDocumentAndTheNotice) {
  service.pageCount = 3;
  ASSERT_TRUE(service.printJobWithNotice(nullptr, record, 2, 1));
  EXPECT_EQ(g_spool.docs, 1);
  EXPECT_EQ(g_spool.pagesStarted, 0);
  EXPECT_EQ(g_spool.docsEnded, 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "印刷が完了しました。");
}

// A layout error shows the product's text for its code and nothing is
// printed; both jobs answer false.
TEST_F(qocPrintMainJobsTest, LayoutErrorsShowTheirTextAndPrintNothing) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {{13, "印刷データがありません。"},
               {14, "小節が入り切りません。"},
               {16, "エラーが発生しました。エラー番号：16"}};
  for (const Case& c : cases) {
    for (int range = 0; range < 2; ++range) {
      SCOPED_TRACE(c.code * 10 + range);
      g_boxes.clear();
      g_spool = Spool();
      service.layoutError = c.code;
      bool answer = range ? service.printJobWithNotice(nullptr, record, 0, 0)
                          : service.printJob(nullptr, record, 0);
      EXPECT_FALSE(answer);
      ASSERT_EQ(g_boxes.size(), 1u);
      EXPECT_EQ(g_boxes[0].text, c.text);
      EXPECT_TRUE(g_boxes[0].style & MB_ICONWARNING);
      EXPECT_EQ(g_spool.docs, 0);
      EXPECT_EQ(g_spool.pagesStarted, 0);
      EXPECT_EQ(g_spool.deleted, g_spool.printers);
    }
  }
}

// A page beyond the pages (the paper changed in the dialog) would print a
// blank sheet: it shows "no print data" instead.
TEST_F(qocPrintMainJobsTest, MissingPageShowsNoPrintDataInsteadOfABlankSheet) {
  service.pageCount = 2;
  EXPECT_FALSE(service.printJob(nullptr, record, 2));
  EXPECT_EQ(g_spool.docs, 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "印刷データがありません。");

  // In a range the pages before stay in the ended document; no notice.
  g_boxes.clear();
  g_spool = Spool();
  EXPECT_FALSE(service.printJobWithNotice(nullptr, record, 0, 3));
  EXPECT_EQ(g_spool.pagesStarted, 2);
  EXPECT_EQ(g_spool.pagesEnded, 2);
  EXPECT_EQ(g_spool.docsEnded, 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "印刷データがありません。");
}

// A page that cannot be started or ended ends the document there: no
// notice, false, the error line logged.
TEST_F(qocPrintMainJobsTest, FailedPageAbortsTheRangeWithoutNotice) {
  struct Case {
    int failStart, failEnd, line, started, ended;
  } cases[] = {{2, 0, 3943, 2, 1}, {0, 2, 3947, 2, 2}};
  service.pageCount = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    g_boxes.clear();
    g_spool = Spool();
    g_spool.failStartPage = c.failStart;
    g_spool.failEndPage = c.failEnd;
    qoTraceCapture capture;
    EXPECT_FALSE(service.printJobWithNotice(nullptr, record, 0, 2));
    EXPECT_EQ(g_spool.pagesStarted, c.started);
    EXPECT_EQ(g_spool.pagesEnded, c.ended);
    EXPECT_EQ(g_spool.docsEnded, 1);
    EXPECT_TRUE(g_boxes.empty());
    std::vector<std::string> lines = capture.messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "E:qocPrintMain:" + std::to_string(c.line)),
              lines.end());
  }
}

TEST_F(qocPrintMainJobsTest, TestPrintPageFailuresAreLogged) {
  g_spool.failStartPage = 1;
  EXPECT_FALSE(service.printJob(nullptr, record, 0));
  EXPECT_EQ(g_spool.docsEnded, 1);
  EXPECT_TRUE(logged(3868));
  g_spool = Spool();
  g_spool.failDoc = true;
  EXPECT_FALSE(service.printJob(nullptr, record, 0));
  EXPECT_EQ(g_spool.pagesStarted, 0);
  EXPECT_TRUE(logged(3863));
  g_spool = Spool();
  g_spool.failDoc = true;
  EXPECT_FALSE(service.printJobWithNotice(nullptr, record, 0, 0));
  EXPECT_TRUE(logged(3927));
  EXPECT_TRUE(g_boxes.empty());
}

// The real printer context over a metafile: the system refuses the
// document (no spooler), the job says so and ends.
TEST_F(qocPrintMainJobsTest, RealPrinterContextWithoutSpooler) {
  service.useProbe = false;
  EXPECT_FALSE(service.printJob(nullptr, record, 0));
  EXPECT_TRUE(logged(3863));
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(qocPrintMainJobsTest, CancelEndsQuietly) {
  g_dialog.confirm = 0;
  qoTraceCapture capture;
  EXPECT_FALSE(service.printJob(nullptr, record, 0));
  EXPECT_FALSE(service.printJobWithNotice(nullptr, record, 0, 0));
  EXPECT_EQ(g_dialog.jobDialogs, 2);
  EXPECT_EQ(g_spool.docs, 0);
  EXPECT_EQ(g_spool.deleted, g_spool.printers);
  EXPECT_TRUE(g_boxes.empty());
  for (const std::string& line : capture.messages()) EXPECT_EQ(line.find("E:"), std::string::npos);
}

// A staff height of 0 cannot size the page image: nothing is printed and
// nothing shown.
TEST_F(qocPrintMainJobsTest, RefusedPreparationPrintsNothing) {
  record.staffHeight.setInt(0);
  EXPECT_FALSE(service.printJob(nullptr, record, 0));
  EXPECT_FALSE(service.printJobWithNotice(nullptr, record, 0, 0));
  EXPECT_TRUE(logged(3807));
  EXPECT_EQ(g_spool.docs, 0);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(g_spool.deleted, g_spool.printers);
}

// The paper chosen in the dialog lays out the job: A5 at 600 dpi.
TEST_F(qocPrintMainJobsTest, PaperChosenInTheDialogDecidesTheJob) {
  g_dialog.chosenPaper = DMPAPER_A5;
  ASSERT_TRUE(service.printJob(nullptr, record, 0));
  EXPECT_EQ(service.layout.paper, 2);
  EXPECT_EQ(g_spool.paper.width, 3496);
  EXPECT_EQ(g_spool.paper.height, 4961);
  EXPECT_EQ(record.paper, 1);  // the caller's record is not changed
}

TEST_F(qocPrintMainJobsTest, PreparationConvertsMillimetresToLayoutDots) {
  record.leftMargin.setDouble(10);
  record.topMargin.setDouble(15);
  record.gutterWidth.setDouble(20);
  record.headerSpace.setDouble(5);
  ASSERT_TRUE(service.preparePrint(record));
  // 512 dots per inch: trunc(mm x 512 / 25.4 + 0.5).
  EXPECT_EQ(service.leftMarginDots, 202);
  EXPECT_EQ(service.topMarginDots, 302);
  EXPECT_EQ(service.gutterWidthDots, 403);
  EXPECT_EQ(service.headerSpaceDots, 101);
  EXPECT_EQ(service.pageImage.width(), 4233);
  EXPECT_EQ(service.pageImage.height(), 5987);
  EXPECT_EQ(service.errorCode, 0);
  // A layout error still answers true; the outputs examine it.
  service.layoutError = 15;
  EXPECT_TRUE(service.preparePrint(record));
  EXPECT_EQ(service.errorCode, 15);
}

// renderPage: the bitmap at the asked size, the paper colour, the page
// scaled into it; an invalid page leaves the paper only.
TEST_F(qocPrintMainJobsTest, RenderPageScalesThePageIntoTheBitmap) {
  ASSERT_TRUE(service.preparePrint(record));
  service.layout.paperColour = RGB(250, 240, 230);
  qoBitmap target;
  // A4 at R = 512 is 4233 x 5987 dots; a tenth of it.
  ASSERT_TRUE(service.renderPage(&target, 423, 599, 0));
  EXPECT_EQ(target.width(), 423);
  EXPECT_EQ(target.height(), 599);
  EXPECT_EQ(target.getPixel(1024 * 423 / 4233 + 25, 2048 * 599 / 5987 + 50), RGB(0, 0, 0));
  EXPECT_EQ(target.getPixel(5, 5), RGB(250, 240, 230));

  ASSERT_TRUE(service.renderPage(&target, 423, 599, 1));
  for (int y = 0; y < 599; y += 3)
    for (int x = 0; x < 423; x += 3)
      ASSERT_EQ(target.getPixel(x, y), RGB(250, 240, 230)) << x << "," << y;
}

TEST_F(qocPrintMainJobsTest, RenderPageWithoutTargetFails) {
  EXPECT_FALSE(service.renderPage(nullptr, 10, 10, 0));
  EXPECT_TRUE(logged(3751));
}

// The real printer context with the spooler Wine lacks standing in for
// StartDoc only: the document is taken as a spooler takes it, and the page
// calls go to the device context the print dialog answered.
class SpoolerPrinter : public qoDrawPrinter {
public:
  bool startDoc(qoStr title) override {
    if (!dc_) return false;
    g_spool.title = str(title);
    ++g_spool.docs;
    job_ = 1;
    return true;
  }
};

// The print service as the program has it; only its printer contexts have
// the stand-in spooler.
class SpoolService : public qocPrintMain {
protected:
  qoDrawPrinter* newPrinter() override { return new SpoolerPrinter(); }
};

// The real print service over a real score of a conductor part, one staff
// and eight empty bars, with the installed print font; the print dialog
// and the boxes answered as above. Skipped without a stage.
class qocPrintMainRealJobsTest : public qocPrintStagedScoreTestOf<SpoolService> {
protected:
  void SetUp() override {
    qocPrintStagedScoreTestOf<SpoolService>::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(score->appendPart(1), nullptr);
    ASSERT_NE(score->appendPart(2), nullptr);
    ASSERT_TRUE(score->insertSectionWithClefs(0, 48, 8));
    score->updateAllParts();
    score->renumberBars();

    g_boxes.clear();
    g_dialog = Dialog();
    g_spool = Spool();
    previousDialog = qoPrintDialogInstall(answerJobDialog);
    previousBox = qoMessageBoxInstall(answerJobBox);
    previousTexts = qocProductTexts::install(&texts);
    service.useDefaultPrinter();
    installed = true;
  }
  void TearDown() override {
    if (installed) {
      qocProductTexts::install(previousTexts);
      qoMessageBoxInstall(previousBox);
      qoPrintDialogInstall(previousDialog);
    }
    qocPrintStagedScoreTestOf<SpoolService>::TearDown();
  }
  bool logged(const qoTraceCapture& capture, int line) { return loggedLine(capture, line); }

  bool installed = false;
  ProductTexts texts;
  qocPrintLayout record;
  qoPrintDialogFn previousDialog = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qocProductTexts* previousTexts = nullptr;
};

// The score lays out on its own paper; each way of stopping the pass with
// a layout error is an answer of the preparation (true, the code), and each
// job shows that code's text in one warning box and starts no document:
// 13 a score of section heads and ends only, 14 all eight bars fixed on a
// system too narrow for them, 16 no font set.
TEST_F(qocPrintMainRealJobsTest, LayoutErrorsReachTheUserAsTheirText) {
  ASSERT_TRUE(service.preparePrint(record));
  ASSERT_EQ(service.errorCode, 0);
  ASSERT_GT(service.pages.count(), 0);
  std::vector<int> counted;
  for (int i = 0; i < score->bars.count(); ++i)
    if (score->bars.get(i)->kind == 0) counted.push_back(i);
  struct Case {
    int code;
    std::function<void(qocPrintLayout&)> make;
  } cases[] = {
      {13,
       [&](qocPrintLayout&) {
         for (int i : counted) score->bars.get(i)->kind = 1;
       }},
      {14,
       [&](qocPrintLayout& r) {
         r.barsPerSystemFixed = 1;
         r.barsPerSystem = 8;
         r.staffHeight.setInt(30);
       }},
      {16, [&](qocPrintLayout&) { service.fontList.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    qocPrintLayout failing;
    failing.assign(record);
    c.make(failing);
    EXPECT_TRUE(service.preparePrint(failing));
    EXPECT_EQ(service.errorCode, c.code);
    EXPECT_EQ(service.pages.count(), 0);
    for (int range = 0; range < 2; ++range) {
      SCOPED_TRACE(range);
      g_boxes.clear();
      g_spool = Spool();
      qoTraceCapture capture;
      EXPECT_FALSE(range ? service.printJobWithNotice(nullptr, failing, 0, 0)
                         : service.printJob(nullptr, failing, 0));
      ASSERT_EQ(g_boxes.size(), 1u);
      EXPECT_EQ(g_boxes[0].text, str(texts.message(c.code)));
      EXPECT_TRUE(g_boxes[0].style & MB_ICONWARNING);
      EXPECT_EQ(g_spool.docs, 0);
    }
    for (int i : counted) score->bars.get(i)->kind = 0;
  }
}

// A page the printer refuses ends the job there: the document is ended,
// the job logs its line and answers false, and the range job shows no
// completion notice. A printer whose device context is gone refuses the
// page's start; a metafile takes the start and the drawing but refuses the
// end (it is no spooled page).
TEST_F(qocPrintMainRealJobsTest, RefusedPageEndsTheJobWithoutNotice) {
  struct Case {
    bool deviceGone, range;
    int line;
  } cases[] = {{true, false, 3868}, {true, true, 3943}, {false, false, 3872}, {false, true, 3947}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    g_boxes.clear();
    g_spool = Spool();
    g_dialog.closedDevice = c.deviceGone;
    qoTraceCapture capture;
    EXPECT_FALSE(c.range ? service.printJobWithNotice(nullptr, record, 0, 0)
                         : service.printJob(nullptr, record, 0));
    EXPECT_EQ(g_spool.docs, 1);
    EXPECT_TRUE(logged(capture, c.line));
    std::vector<std::string> lines = capture.messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "印刷の終了Ｅ"), lines.end());  // ended
    EXPECT_TRUE(g_boxes.empty());
  }
}

// The print dialog frees the printer settings it was given and answers
// new blocks with A5 chosen: the job reads the paper from those, and the
// service keeps them as its settings (freed once, when it ends).
TEST_F(qocPrintMainRealJobsTest, BlocksTheDialogReplacedAreTakenBack) {
  g_dialog.replaceBlocks = true;
  g_dialog.chosenPaper = DMPAPER_A5;
  void* before = service.deviceMode;
  qoTraceCapture capture;
  service.printJob(nullptr, record, 0);
  EXPECT_NE(service.deviceMode, before);
  EXPECT_EQ(service.deviceMode, g_dialog.answeredMode);
  EXPECT_EQ(service.deviceNames, g_dialog.answeredNames);
  EXPECT_FALSE(logged(capture, 3846));
  EXPECT_EQ(service.layout.paper, 2);
  EXPECT_EQ(g_spool.docs, 1);

  // Cancelled, the dialog's new blocks are the service's all the same.
  g_dialog.confirm = 0;
  g_spool = Spool();
  EXPECT_FALSE(service.printJobWithNotice(nullptr, record, 0, 0));
  EXPECT_EQ(service.deviceMode, g_dialog.answeredMode);
  EXPECT_EQ(service.deviceNames, g_dialog.answeredNames);
  EXPECT_EQ(g_spool.docs, 0);
  EXPECT_TRUE(g_boxes.empty());
}

}  // namespace
