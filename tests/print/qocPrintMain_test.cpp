#include "qocPrintMain.h"

#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../score/model/qocScoreTestEnv.h"
#include "qoDrawPrinter.h"
#include "qocBarLayout.h"
#include "qocBracketList.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemSorter.h"
#include "qocNotationFontSet.h"
#include "qocPart.h"

namespace {

std::string text(const qoStr& t) {
  return t.text() ? t.text() : "";
}

// A movable DEVMODE block as a printer driver answers it.
HGLOBAL deviceModeBlock(const char* name, short paperSize, short orientation) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(block));
  lstrcpynA(reinterpret_cast<char*>(mode->dmDeviceName), name, CCHDEVICENAME);
  mode->dmSize = sizeof(DEVMODEA);
  mode->dmFields = DM_PAPERSIZE | DM_ORIENTATION;
  mode->dmPaperSize = paperSize;
  mode->dmOrientation = orientation;
  GlobalUnlock(block);
  return block;
}

HGLOBAL deviceNamesBlock() {
  return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + 64);
}

struct Paper {
  short size = 0;
  short orientation = 0;
  DWORD fields = 0;
  std::string name;
};

Paper paperOf(void* block) {
  Paper paper;
  const DEVMODEA* mode = static_cast<const DEVMODEA*>(GlobalLock(block));
  if (!mode) return paper;
  paper.size = mode->dmPaperSize;
  paper.orientation = mode->dmOrientation;
  paper.fields = mode->dmFields;
  paper.name = std::string(reinterpret_cast<const char*>(mode->dmDeviceName));
  GlobalUnlock(block);
  return paper;
}

bool freed(void* block) {
  return GlobalFlags(block) == GMEM_INVALID_HANDLE;
}

// The print dialog the tests answer: a default printer (or none) for
// PD_RETURNDEFAULT, a user's choice or Cancel for the setup dialog.
struct FakePrinter {
  bool installed = true;   // a default printer exists
  HGLOBAL mode = nullptr;  // what the default printer answers (made per call when none)
  short paperSize = DMPAPER_A4;
  short orientation = DMORIENT_PORTRAIT;
  // Setup dialog: confirm, the user's paper, and whether it answers blocks
  // of its own (freeing the ones it was given or not).
  int confirm = 1;
  short chosenSize = DMPAPER_A5;
  short chosenOrientation = DMORIENT_PORTRAIT;
  bool answerNewBlocks = false;
  bool freeGivenBlocks = false;
  HGLOBAL newMode = nullptr, newNames = nullptr;
  // What the dialog saw.
  std::vector<PRINTDLGA> calls;
  Paper shown;
};
FakePrinter g_printer;

int answerPrintDialog(PRINTDLGA* dialog) {
  g_printer.calls.push_back(*dialog);
  if (dialog->Flags & PD_RETURNDEFAULT) {
    if (!g_printer.installed) return 0;
    dialog->hDevMode = g_printer.mode ? g_printer.mode
                                      : deviceModeBlock("Fake Printer", g_printer.paperSize,
                                                        g_printer.orientation);
    dialog->hDevNames = deviceNamesBlock();
    return 1;
  }
  g_printer.shown = paperOf(dialog->hDevMode);
  if (!g_printer.confirm) return 0;
  if (g_printer.answerNewBlocks) {
    // Made before the given ones go, so that no handle is reused.
    g_printer.newMode = deviceModeBlock("Chosen Printer", g_printer.chosenSize, g_printer.chosenOrientation);
    g_printer.newNames = deviceNamesBlock();
    if (g_printer.freeGivenBlocks) {
      GlobalFree(dialog->hDevMode);
      GlobalFree(dialog->hDevNames);
    }
    dialog->hDevMode = g_printer.newMode;
    dialog->hDevNames = g_printer.newNames;
    return 1;
  }
  DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(dialog->hDevMode));
  mode->dmPaperSize = g_printer.chosenSize;
  mode->dmOrientation = g_printer.chosenOrientation;
  GlobalUnlock(dialog->hDevMode);
  return 1;
}

class qocPrintMainTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_printer = FakePrinter();
    previous = qoPrintDialogInstall(answerPrintDialog);
  }
  void TearDown() override {
    qoPrintDialogInstall(previous);
    qocScoreTestEnv::TearDown();
  }
  bool logged(int line) {
    std::string wanted = "E:qocPrintMain:" + std::to_string(line);
    for (const std::string& message : logMessages())
      if (message == wanted) return true;
    return false;
  }

  qoPrintDialogFn previous = nullptr;
};

// The conductor part comes first whatever its print flag; a part whose
// print flag is clear gets no entry, so no sorter and no part staff.
TEST_F(qocPrintMainTest, PartsToPrintAreTheConductorThenThePrintedParts) {
  ASSERT_TRUE(score->newDocument());
  ASSERT_EQ(score->parts.count(), 5);
  score->parts.get(0)->shown2 = 0;
  score->parts.get(2)->shown2 = 0;
  qocPrintMain service;
  ASSERT_TRUE(service.collectParts());
  ASSERT_EQ(service.parts.count(), 4);
  const int printed[] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(service.partAt(i), score->parts.get(printed[i])) << i;
  EXPECT_EQ(service.brackets.count(), score->brackets.count());
  ASSERT_TRUE(service.makeSorters());
  ASSERT_TRUE(service.makePartStaves());
  ASSERT_EQ(service.sorters.count(), 4);
  ASSERT_EQ(service.partStaves.count(), 4);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(service.sorterAt(i), nullptr);
    EXPECT_EQ(service.sorterAt(i)->part, service.partAt(i)) << i;
    EXPECT_EQ(service.sorterAt(i)->previousBarNumber, -1);
    EXPECT_NE(service.partStaffAt(i), nullptr);
  }
  // Making them again replaces them.
  ASSERT_TRUE(service.makeSorters());
  EXPECT_EQ(service.sorters.count(), 4);
  // A second collection follows the score.
  score->parts.get(2)->shown2 = 1;
  ASSERT_TRUE(service.collectParts());
  EXPECT_EQ(service.parts.count(), 5);
}

TEST_F(qocPrintMainTest, AccessorsAnswerNothingOutsideTheirLists) {
  ASSERT_TRUE(score->newDocument());
  qocPrintMain service;
  EXPECT_EQ(service.partAt(0), nullptr);
  ASSERT_TRUE(service.collectParts());
  ASSERT_TRUE(service.makeSorters());
  ASSERT_TRUE(service.makePartStaves());
  for (int i = 0; i < 3; ++i) service.barLayouts.append(new qocBarLayout);
  const int outside[] = {-1, service.parts.count(), 1000};
  for (int index : outside) {
    EXPECT_EQ(service.partAt(index), nullptr) << index;
    EXPECT_EQ(service.sorterAt(index), nullptr) << index;
    EXPECT_EQ(service.partStaffAt(index), nullptr) << index;
  }
  EXPECT_EQ(service.barLayoutAt(3), nullptr);
  EXPECT_EQ(service.barLayoutAt(-1), nullptr);
  EXPECT_EQ(service.barLayoutAt(2), service.barLayouts.get(2));
  EXPECT_EQ(service.previousBarLayout(0), nullptr);
  EXPECT_EQ(service.previousBarLayout(1), service.barLayouts.get(0));
  EXPECT_EQ(service.previousBarLayout(2), service.barLayouts.get(1));
  EXPECT_EQ(service.previousBarLayout(3), nullptr);
  EXPECT_EQ(service.previousBarLayout(-1), nullptr);
  ASSERT_TRUE(service.clearBarLayouts());
  ASSERT_TRUE(service.clearSorters());
  ASSERT_TRUE(service.clearPartStaves());
  EXPECT_EQ(service.barLayouts.count() + service.sorters.count() + service.partStaves.count(), 0);
  EXPECT_EQ(service.sorterAt(0), nullptr);
  // The two spare hooks take any five values and change nothing.
  const int parts = service.parts.count();
  EXPECT_TRUE(service.spareHook1(-1, 0, 1, 0x7fffffff, -0x7fffffff));
  EXPECT_TRUE(service.spareHook2(3, 2, 1, 0, -1));
  EXPECT_EQ(service.parts.count(), parts);
  EXPECT_EQ(service.errorCode, 0);
}

TEST_F(qocPrintMainTest, NewServiceHasNoDeviceAndTheDefaultWorkingLayout) {
  qocPrintMain service;
  EXPECT_EQ(service.deviceMode, nullptr);
  EXPECT_EQ(service.deviceNames, nullptr);
  EXPECT_DOUBLE_EQ(service.resolutionX, 20.0);
  EXPECT_DOUBLE_EQ(service.resolutionY, 20.0);
  EXPECT_EQ(service.errorCode, 0);
  EXPECT_EQ(service.widestSystem + service.leftMarginDots + service.gutterWidthDots, 0);
  EXPECT_EQ(service.layout.paper, 1);
  EXPECT_EQ(service.fontList.sets.count(), 0);
}

// The default printer is asked with PD_RETURNDEFAULT; the working layout
// takes its paper where the paper has a code and its orientation always.
TEST_F(qocPrintMainTest, DefaultPrinterGivesItsPaperToTheWorkingLayout) {
  struct Case {
    short size, orientation;
    int paper, portrait;
  } cases[] = {{DMPAPER_A3, DMORIENT_LANDSCAPE, 0, 0}, {DMPAPER_A4, DMORIENT_PORTRAIT, 1, 1},
               {DMPAPER_A5, DMORIENT_PORTRAIT, 2, 1},  {DMPAPER_B4, DMORIENT_LANDSCAPE, 3, 0},
               {DMPAPER_B5, 0, 4, 1},                  {DMPAPER_LETTER, DMORIENT_LANDSCAPE, 2, 0},
               {DMPAPER_A4SMALL, DMORIENT_PORTRAIT, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    g_printer.calls.clear();
    g_printer.paperSize = c.size;
    g_printer.orientation = c.orientation;
    qocPrintMain service;
    service.layout.setPaper(2, 1);
    ASSERT_TRUE(service.useDefaultPrinter());
    ASSERT_EQ(g_printer.calls.size(), 1u);
    EXPECT_EQ(g_printer.calls[0].lStructSize, sizeof(PRINTDLGA));
    EXPECT_EQ(g_printer.calls[0].Flags, DWORD(PD_RETURNDEFAULT));
    EXPECT_EQ(g_printer.calls[0].hDevMode, nullptr);
    EXPECT_EQ(service.layout.paper, c.paper);
    EXPECT_EQ(service.layout.portrait, c.portrait);
    EXPECT_EQ(text(service.printerName), "Fake Printer");
    EXPECT_NE(service.deviceMode, nullptr);
    EXPECT_NE(service.deviceNames, nullptr);
  }
}

// Without a printer the service works on zero-filled blocks the size of
// the structures, and paper written into them reads back.
TEST_F(qocPrintMainTest, WithoutAPrinterZeroFilledBlocksTakeThePaper) {
  g_printer.installed = false;
  qocPrintMain service;
  ASSERT_TRUE(service.useDefaultPrinter());
  ASSERT_NE(service.deviceMode, nullptr);
  ASSERT_NE(service.deviceNames, nullptr);
  EXPECT_GE(GlobalSize(service.deviceMode), sizeof(DEVMODEA));
  EXPECT_GE(GlobalSize(service.deviceNames), sizeof(DEVNAMES));
  Paper empty = paperOf(service.deviceMode);
  EXPECT_EQ(empty.size, 0);
  EXPECT_EQ(empty.name, "");
  EXPECT_EQ(service.layout.paper, 1);
  ASSERT_TRUE(service.writePaperToDevice(3, 0));
  Paper written = paperOf(service.deviceMode);
  EXPECT_EQ(written.size, DMPAPER_B4);
  EXPECT_EQ(written.orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(written.fields, 0u);  // the field mask stays the driver's
  qoStr name = "before";
  int paper = 1;
  unsigned char portrait = 1;
  ASSERT_TRUE(service.readPaperFromDevice(name, paper, portrait));
  EXPECT_EQ(text(name), "");
  EXPECT_EQ(paper, 3);
  EXPECT_EQ(portrait, 0);
}

// After a failed default printer the set-up dialog still opens, over the
// owner, with the service's blocks holding the record's paper; OK gives
// the user's paper to the record.
TEST_F(qocPrintMainTest, SetupDialogOpensAfterAFailedDefaultPrinter) {
  g_printer.installed = false;
  qocPrintMain service;
  service.useDefaultPrinter();
  qocPrintLayout record;
  record.setPaper(0, 0);
  g_printer.chosenSize = DMPAPER_A5;
  g_printer.chosenOrientation = DMORIENT_PORTRAIT;
  HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(0x4321));
  ASSERT_TRUE(service.printerDialog(owner, record));
  ASSERT_EQ(g_printer.calls.size(), 2u);
  const PRINTDLGA& seen = g_printer.calls[1];
  EXPECT_EQ(seen.lStructSize, sizeof(PRINTDLGA));
  EXPECT_EQ(seen.Flags, DWORD(PD_PRINTSETUP));
  EXPECT_EQ(seen.hwndOwner, owner);
  EXPECT_EQ(seen.hDevMode, service.deviceMode);
  EXPECT_EQ(seen.hDevNames, service.deviceNames);
  EXPECT_EQ(g_printer.shown.size, DMPAPER_A3);
  EXPECT_EQ(g_printer.shown.orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(record.paper, 2);
  EXPECT_EQ(record.portrait, 1);
  // The size follows the code only at the record's next setPaper or assign.
  EXPECT_EQ(record.paperWidth.toInt(), 420);
}

// A paper code without a printer size leaves the device's size as it was
// and sets only the orientation.
TEST_F(qocPrintMainTest, PaperCodeSevenChangesOnlyTheOrientation) {
  g_printer.paperSize = DMPAPER_LETTER;
  g_printer.orientation = DMORIENT_PORTRAIT;
  qocPrintMain service;
  service.useDefaultPrinter();
  qocPrintLayout record;
  record.setPaper(7, 0);
  g_printer.confirm = 0;
  EXPECT_FALSE(service.printerDialog(nullptr, record));
  EXPECT_EQ(g_printer.shown.size, DMPAPER_LETTER);
  EXPECT_EQ(g_printer.shown.orientation, DMORIENT_LANDSCAPE);
}

// Cancel: false, the record as it was, and the device keeps the paper
// written for the dialog.
TEST_F(qocPrintMainTest, CancelKeepsTheRecord) {
  qocPrintMain service;
  service.useDefaultPrinter();
  qocPrintLayout record;
  record.setPaper(4, 0);
  g_printer.confirm = 0;
  g_printer.chosenSize = DMPAPER_A3;
  EXPECT_FALSE(service.printerDialog(nullptr, record));
  EXPECT_EQ(record.paper, 4);
  EXPECT_EQ(record.portrait, 0);
  EXPECT_EQ(record.paperWidth.toInt(), 257);
  EXPECT_EQ(paperOf(service.deviceMode).size, DMPAPER_B5);
  EXPECT_EQ(paperOf(service.deviceMode).orientation, DMORIENT_LANDSCAPE);
}

TEST_F(qocPrintMainTest, WithoutBlocksNothingIsWrittenAndNoDialogShows) {
  qocPrintMain service;
  qocPrintLayout record;
  EXPECT_FALSE(service.writePaperToDevice(1, 1));
  EXPECT_TRUE(logged(187));
  EXPECT_FALSE(service.printerDialog(nullptr, record));
  EXPECT_TRUE(logged(158));
  EXPECT_TRUE(g_printer.calls.empty());
  qoStr name = "kept";
  int paper = 3;
  unsigned char portrait = 0;
  EXPECT_FALSE(service.readPaperFromDevice(name, paper, portrait));
  EXPECT_EQ(text(name), "kept");
  EXPECT_EQ(paper, 3);
  EXPECT_EQ(portrait, 0);
}

// A device mode that does not lock (a discarded, empty block) or is too
// small to hold the paper fields is neither read nor written.
TEST_F(qocPrintMainTest, ADeviceModeThatCannotBeUsedIsLeftAlone) {
  struct Case {
    SIZE_T size;
    int line;
  } cases[] = {{0, 188}, {16, 189}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    g_printer.mode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, c.size);
    ASSERT_NE(g_printer.mode, nullptr);
    qocPrintMain service;
    service.layout.setPaper(2, 0);
    ASSERT_TRUE(service.useDefaultPrinter());
    EXPECT_EQ(service.deviceMode, g_printer.mode);
    EXPECT_EQ(service.layout.paper, 2);
    EXPECT_EQ(service.layout.portrait, 0);
    EXPECT_EQ(text(service.printerName), "");
    EXPECT_FALSE(service.writePaperToDevice(0, 1));
    EXPECT_TRUE(logged(c.line));
    qoStr name = "kept";
    int paper = 3;
    unsigned char portrait = 0;
    EXPECT_FALSE(service.readPaperFromDevice(name, paper, portrait));
    EXPECT_EQ(text(name), "kept");
    EXPECT_EQ(paper, 3);
    qocPrintLayout record;
    record.setPaper(4, 1);
    EXPECT_FALSE(service.printerDialog(nullptr, record));
    EXPECT_EQ(record.paper, 4);
    EXPECT_EQ(g_printer.calls.size(), 1u);  // only the default printer's
    g_printer.calls.clear();
    if (c.size > 0) {
      std::vector<char> zeros(c.size, 0);
      char* bytes = static_cast<char*>(GlobalLock(service.deviceMode));
      ASSERT_NE(bytes, nullptr);
      EXPECT_EQ(std::string(bytes, c.size), std::string(zeros.begin(), zeros.end()));
      GlobalUnlock(service.deviceMode);
    }
  }
}

// The dialog may answer blocks of its own: the service keeps them, frees
// the ones it handed in unless the dialog freed them, and frees what it
// holds once when it goes.
TEST_F(qocPrintMainTest, TheServiceKeepsTheBlocksTheDialogAnswers) {
  for (bool dialogFrees : {false, true}) {
    SCOPED_TRACE(dialogFrees);
    g_printer.answerNewBlocks = true;
    g_printer.freeGivenBlocks = dialogFrees;
    g_printer.chosenSize = DMPAPER_A3;
    g_printer.chosenOrientation = DMORIENT_LANDSCAPE;
    qocPrintMain* service = new qocPrintMain;
    service->useDefaultPrinter();
    void* givenMode = service->deviceMode;
    void* givenNames = service->deviceNames;
    qocPrintLayout record;
    ASSERT_TRUE(service->printerDialog(nullptr, record));
    EXPECT_EQ(service->deviceMode, g_printer.newMode);
    EXPECT_EQ(service->deviceNames, g_printer.newNames);
    EXPECT_TRUE(freed(givenMode));
    EXPECT_TRUE(freed(givenNames));
    EXPECT_EQ(record.paper, 0);
    EXPECT_EQ(record.portrait, 0);
    EXPECT_EQ(text(service->printerName), "Chosen Printer");
    // The next dialog is handed the blocks the last one answered.
    g_printer.answerNewBlocks = false;
    g_printer.chosenSize = DMPAPER_B4;
    ASSERT_TRUE(service->printerDialog(nullptr, record));
    EXPECT_EQ(g_printer.calls.back().hDevMode, g_printer.newMode);
    EXPECT_EQ(record.paper, 3);
    delete service;
    EXPECT_TRUE(freed(g_printer.newMode));
    EXPECT_TRUE(freed(g_printer.newNames));
  }
}

// Start-up asks for the default printer and loads the font sets of the
// install's font folder.
TEST_F(qocPrintMainTest, StartUpTakesTheDefaultPrinterAndTheStagedFontSets) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  qoaPath::instance()->installFolder = stage;
  g_printer.paperSize = DMPAPER_B5;
  g_printer.orientation = DMORIENT_LANDSCAPE;
  qocPrintMain service;
  ASSERT_TRUE(service.startUp());
  EXPECT_EQ(service.layout.paper, 4);
  EXPECT_EQ(service.layout.portrait, 0);
  EXPECT_EQ(service.layout.paperWidth.toInt(), 257);
  ASSERT_EQ(service.fontList.sets.count(), 1);
  qocNotationFontSet* set = service.fontList.findByName("default");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(text(set->drawPath), std::string(stage) + "\\system\\fonts\\dwk-draw.qvf");
  // Without a font folder there are no sets, and start-up still goes on.
  qoaPath::instance()->installFolder = (home + "\\nowhere").c_str();
  ASSERT_TRUE(service.startUp());
  EXPECT_EQ(service.fontList.sets.count(), 0);
  EXPECT_EQ(service.fontList.findByName("default"), nullptr);
}

// The system's own dialog answers the default printer without showing
// anything: a headless machine has none and gets the empty blocks.
TEST_F(qocPrintMainTest, TheSystemsDefaultPrinterQuestionShowsNothing) {
  qoPrintDialogInstall(nullptr);
  qocPrintMain service;
  ASSERT_TRUE(service.useDefaultPrinter());
  EXPECT_NE(service.deviceMode, nullptr);
  EXPECT_NE(service.deviceNames, nullptr);
  EXPECT_TRUE(service.writePaperToDevice(0, 1));
}

TEST_F(qocPrintMainTest, OneProgramWideService) {
  EXPECT_EQ(qocPrintMain::instance(), nullptr);
  ASSERT_TRUE(qocPrintMain::createGlobal());
  qocPrintMain* first = qocPrintMain::instance();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(qocPrintMain::createGlobal());
  EXPECT_NE(qocPrintMain::instance(), nullptr);
  ASSERT_TRUE(qocPrintMain::destroyGlobal());
  EXPECT_EQ(qocPrintMain::instance(), nullptr);
}

}  // namespace
