#pragma once
// Test helper: the real main window as a new user meets it. The
// application's first start against a copy of the staged tree (QO_STAGE_DIR;
// the test skips without it) in a throwaway folder with its own home, the
// settings `make run` writes, the main window shown without activation and
// its first score. Message boxes are recorded and answered with boxAnswer;
// other dialogs go to onDialog (cancelled); a fake wave device stands for
// the missing hardware. A test derives its fixture from it and names its
// folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qocEditMgr.h"

class guiWinTool;
class qoCtrl;
class qocScore;
class qowMain;
class waveFakeDevice;

namespace qoaMainHarness {

// Every pending message of the thread, dispatched.
void pump();
std::string windowText(HWND window);
bool endsWith(const std::string& text, const std::string& tail);

}  // namespace qoaMainHarness

class qoaMainWindowTest : public ::testing::Test {
protected:
  // name: the throwaway folder's name below the temporary folder (the
  // process id is added).
  explicit qoaMainWindowTest(const char* name);
  ~qoaMainWindowTest() override;
  void SetUp() override;
  void TearDown() override;

  // Hooks: after the program-wide objects exist, before the first start;
  // after the first score is shown; before the main window goes; after the
  // main window and the fake device have gone, before the program-wide
  // objects go (what beforeStart made is undone there).
  virtual void beforeStart() {}
  virtual void afterStart() {}
  virtual void closePanels() {}
  virtual void afterClose() {}
  // A message box asked over owner: recorded in boxes, answered with
  // boxAnswer.
  virtual int onMessageBox(HWND owner, const char* text);
  // Any other dialog run modally: its answer (cancelled unless overridden).
  virtual int onDialog(qoWinDialog* dialog);
  // True when SetUp stopped early (skipped or failed): a derived SetUp
  // returns then.
  bool notStarted();

  void command(int id, LPARAM value = 0);
  void press(guiWinTool& panel, int x, int y);
  void release(guiWinTool& panel, int x, int y);
  void click(guiWinTool& panel, const qoCtrl& control);
  // The window title ends with the document's modified mark.
  bool titleMarked();

  std::vector<std::string> boxes;
  int boxAnswer = IDOK;
  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  qocScore* score = nullptr;
  std::string top, install, home;
  // One output and one input device, for the rack.
  std::unique_ptr<waveFakeDevice> fakeWave;

private:
  static int scriptBox(HWND__* owner, const char* text, const char*, unsigned);
  static int scriptDialog(qoWinDialog* dialog);
  static qoaMainWindowTest* current;
  std::string name;
  bool started = false;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn dialogBefore = nullptr;
  qocEditMgr* previousEdit = nullptr;
};
