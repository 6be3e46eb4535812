// The print service in the program entry's start-up and destruction, run
// in process against a copy of the staged install tree and a throwaway
// home folder, as the application object's start-up tests do: the entry
// makes the service right after the user palette menu and starts it (the
// default printer, answered here, and the font sets of the install), and
// destroys it with the other services after the main loop.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <memory>

#include "../audio/waveFakeDevice.h"

#include <cstdlib>
#include <string>

#include "qoDrawPrinter.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaNameTables.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaTestFiles.h"
#include "qocDrawData.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPrintMain.h"
#include "qocScore.h"
#include "qocSigUnitList.h"
#include "qocTempoList.h"
#include "qocTransTools.h"
#include "qocUserMenu.h"
#include "qosMain.h"

namespace {


int cancelDialog(qoWinDialog*) {
  return IDCANCEL;
}

// The default printer: B5 landscape.
int answerDefaultPrinter(PRINTDLGA* dialog) {
  if (!(dialog->Flags & PD_RETURNDEFAULT)) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(block));
  mode->dmPaperSize = DMPAPER_B5;
  mode->dmOrientation = DMORIENT_LANDSCAPE;
  GlobalUnlock(block);
  dialog->hDevMode = block;
  dialog->hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES));
  return 1;
}

// The services as the entry's steps leave them, at each checkpoint; the
// start stops after the print service's step.
class qosMainPrintProbe : public qosMain {
public:
  struct Seen {
    int number = 0;
    bool userMenu = false, print = false, transTools = false;
    int fontSets = -1;
    int paper = -1;
  };
  void checkpoint(int number) override {
    qosMain::checkpoint(number);
    Seen s;
    s.number = number;
    s.userMenu = qocUserMenu::instance() != nullptr;
    s.transTools = qocTransTools::instance() != nullptr;
    if (qocPrintMain* print = qocPrintMain::instance()) {
      s.print = true;
      s.fontSets = print->fontList.sets.count();
      s.paper = print->layout.paper;
    }
    seen.push_back(s);
    if (number == stopAt) throw 1;
  }
  int start() { return guard('F', 3, [this] { return startServices(GetModuleHandleA(nullptr), ""); }); }
  int destroy() { return guard('E', 4, [this] { return destroyServices(); }); }
  const Seen* at(int number) const {
    for (const Seen& s : seen)
      if (s.number == number) return &s;
    return nullptr;
  }
  std::vector<Seen> seen;
  int stopAt = 0;
};

class qosMainPrintTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    shownBoxes().clear();
    previousBox = qoMessageBoxInstall(recordBox);
    errors = qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qosMainPrint-" + std::to_string(GetCurrentProcessId());
    std::string install = top + "\\inst", home = top + "\\home";
    qoFileAccess files;
    files.deleteFolder(top.c_str());
    ASSERT_TRUE(files.createFolderPath(install.c_str()));
    ASSERT_TRUE(files.copyFolder(install.c_str(), stageDir));
    ASSERT_TRUE(files.createFolderPath(home.c_str()));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = install.c_str();
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qocMuiMain::createGlobal());
    fakeWave.reset(new waveFakeDevice(1, 1));
    dialogBefore = qoWinDialogAnswerInstall(cancelDialog);
    printDialogBefore = qoPrintDialogInstall(answerDefaultPrinter);
    started = true;
  }
  void TearDown() override {
    if (!started) return;
    qoPrintDialogInstall(printDialogBefore);
    qoWinDialogAnswerInstall(dialogBefore);
    fakeWave.reset();
    // What the entry's destruction leaves to the steps after it.
    qocPrintMain::destroyGlobal();
    qocMuiMain::destroyGlobal();
    qoaMain::destroyGlobal();
    qocMainSw::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qocTempoList::destroyGlobal();
    qocSigUnitList::destroyGlobal();
    qocDrawData::destroyGlobal();
    qoaNameTables::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess().deleteFolder(top.c_str());
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }

  bool started = false;
  qoMessageBoxFn previousBox = nullptr;
  std::unique_ptr<waveFakeDevice> fakeWave;  // one wave device each way
  qoWinDialogAnswerFn dialogBefore = nullptr;
  qoPrintDialogFn printDialogBefore = nullptr;
  qoErrorNumber* errors = nullptr;
  std::string top;
};

TEST_F(qosMainPrintTest, EntryStartsThePrintServiceAfterThePaletteMenuAndDeletesItAtTheEnd) {
  qosMainPrintProbe entry;
  entry.stopAt = 818;
  EXPECT_EQ(3, entry.start());
  const qosMainPrintProbe::Seen* before = entry.at(811);
  ASSERT_NE(nullptr, before) << (shownBoxes().empty() ? "" : shownBoxes().back());
  EXPECT_FALSE(before->userMenu);
  EXPECT_FALSE(before->print);
  const qosMainPrintProbe::Seen* after = entry.at(818);
  ASSERT_NE(nullptr, after);
  EXPECT_TRUE(after->userMenu);
  EXPECT_TRUE(after->print);
  EXPECT_FALSE(after->transTools);
  // Started: the default printer's paper and the install's "default" set.
  EXPECT_EQ(after->paper, 4);
  EXPECT_EQ(after->fontSets, 1);
  ASSERT_NE(nullptr, qocPrintMain::instance());
  EXPECT_NE(nullptr, qocPrintMain::instance()->fontList.findByName("default"));

  qosMainPrintProbe end;
  EXPECT_EQ(0, end.destroy());
  const qosMainPrintProbe::Seen* first = end.at(1005);
  ASSERT_NE(nullptr, first);
  EXPECT_TRUE(first->print);
  EXPECT_EQ(nullptr, qocPrintMain::instance());
}

}  // namespace
