/*
 * Brings up the real main window for a test and takes it down again. SetUp builds the program-wide
 * objects over a throwaway copy of the staged tree, runs the first start and opens a score, while
 * TearDown closes the window before the objects go and deletes the folder last. Message boxes and
 * dialogs raised meanwhile arrive at static functions, which pass them to the running fixture
 * through one shared pointer. The input helpers send window messages directly, and all but the
 * button press then drain the queue, so posted work is done before the test looks.
 */
#include "qoaMainWindowTest.h"

#include <cstdlib>

#include "../audio/waveFakeDevice.h"
#include "guiWinTool.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaStartAsEntry.h"
#include "qocFile.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qofSettingsWriter.h"
#include "qowMain.h"
#include "suRack.h"

namespace qoaMainHarness {

// Returns as soon as the queue is empty instead of waiting; messages that a handler posts
// meanwhile are dispatched in the same loop.
void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string windowText(HWND window) {
  char text[512] = {0};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The length test comes first because the unsigned subtraction would wrap for a text shorter than
// the tail. "Song *" with " *" compares from position 4.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace qoaMainHarness

// The installed answer functions are plain pointers without an object, so they find the fixture
// here.
qoaMainWindowTest* qoaMainWindowTest::current = nullptr;

qoaMainWindowTest::qoaMainWindowTest(const char* folderName) : name(folderName) {}

qoaMainWindowTest::~qoaMainWindowTest() = default;

int qoaMainWindowTest::scriptBox(HWND__* owner, const char* text, const char*, unsigned) {
  return current ? current->onMessageBox(owner, text) : IDOK;
}

int qoaMainWindowTest::scriptDialog(qoWinDialog* dialog) {
  return current ? current->onDialog(dialog) : IDCANCEL;
}

int qoaMainWindowTest::onDialog(qoWinDialog*) { return IDCANCEL; }

int qoaMainWindowTest::onMessageBox(HWND, const char* text) {
  boxes.push_back(text ? text : "");
  return boxAnswer;
}

// started is set as the last step of SetUp, so an early return at any point leaves it false.
bool qoaMainWindowTest::notStarted() { return IsSkipped() || HasFatalFailure() || !started; }

void qoaMainWindowTest::SetUp() {
  const char* stageDir = getenv("QO_STAGE_DIR");
  if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  boxes.clear();
  current = this;
  previousBox = qoMessageBoxInstall(scriptBox);
  qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  top = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId());
  install = top + "\\inst";
  home = top + "\\home";
  qoFileAccess files;
  // A local object, since the program-wide one is made only later. The delete clears a leftover
  // folder of the same name before the copy.
  files.deleteFolder(top.c_str());
  ASSERT_TRUE(files.createFolderPath(install.c_str()));
  ASSERT_TRUE(files.copyFolder(install.c_str(), stageDir));
  ASSERT_TRUE(qoaPath::createGlobal());
  qoaPath::instance()->installFolder = install.c_str();
  qoaPath::instance()->homeFolder = home.c_str();
  ASSERT_TRUE(qoFileAccess::createGlobal());
  ASSERT_TRUE(qoaSettings::createGlobal());
  ASSERT_TRUE(qocMainSw::createGlobal());
  ASSERT_TRUE(qocScore::createGlobal());
  ASSERT_TRUE(qocItemFactory::createGlobal());
  ASSERT_TRUE(qocFile::createGlobal());
  ASSERT_TRUE(qocPerfBuilder::createGlobal());
  ASSERT_TRUE(qoaMain::createGlobal());
  ASSERT_TRUE(qocMuiMain::createGlobal());
  fakeWave.reset(new waveFakeDevice(1, 1));
  dialogBefore = qoWinDialogAnswerInstall(scriptDialog);
  previousEdit = qocEditMgr::setInstance(&edit);
  beforeStart();
  // A failed ASSERT in the hook returns only from the hook, so SetUp has to stop itself.
  if (HasFatalFailure()) return;

  // The settings `make run` writes, the first start, the main window and
  // its first score.
  ASSERT_TRUE(qoFileAccess::instance()->createFolderPath(qoaPath::instance()->configFolder()));
  // This rack serves only to write the settings file; it is destroyed and the settings are reset
  // before the start.
  ASSERT_TRUE(suRack::createGlobal());
  qoaSettings::instance()->midiMapperModule = "no device";
  ASSERT_EQ(qofSettingsWriter().write(*qoaSettings::instance(), *suRack::instance()), 0);
  suRack::destroyGlobal();
  qoaSettings::instance()->reset();
  ASSERT_TRUE(qoaStartAsEntry(qoaMain::instance()));
  ASSERT_EQ(qoaMain::instance()->initReport, 0);
  window.reset(new qowMain);
  qowMain::setInstance(window.get());
  ASSERT_TRUE(window->init());
  ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ASSERT_TRUE(window->openScore("", 13, false));
  qoaMainHarness::pump();
  score = qocScore::instance();
  afterStart();
  if (HasFatalFailure()) return;
  // Boxes shown during the start are dropped, so a test counts only its own.
  boxes.clear();
  started = true;
}

void qoaMainWindowTest::TearDown() {
  // googletest calls TearDown after a skip too; top is still empty then and nothing was installed.
  if (top.empty()) return;
  if (window) {
    closePanels();
    window->destroyWindow();
  }
  // Unregistered before the window object is deleted, so the instance pointer never dangles.
  qowMain::setInstance(nullptr);
  window.reset();
  qocEditMgr::setInstance(previousEdit);
  qoWinDialogAnswerInstall(dialogBefore);
  fakeWave.reset();
  afterClose();
  qocMuiMain::destroyGlobal();
  qoaMain::destroyGlobal();
  qocPerfBuilder::destroyGlobal();
  qocFile::destroyGlobal();
  qocItemFactory::destroyGlobal();
  qocScore::destroyGlobal();
  qocMainSw::destroyGlobal();
  qoaSettings::destroyGlobal();
  qoaPath::destroyGlobal();
  qoFileAccess::destroyGlobal();
  // The program-wide file service is gone by now, so a temporary one deletes the folder.
  qoFileAccess().deleteFolder(top.c_str());
  qoErrorNumber::close();
  qoMessageBoxInstall(previousBox);
  current = nullptr;
}

void qoaMainWindowTest::command(int id, LPARAM value) {
  SendMessageA(window->hwnd, WM_COMMAND, MAKEWPARAM(id, 0), value);
  qoaMainHarness::pump();
}

// Does not pump, so a test can act while the button is down.
void qoaMainWindowTest::press(guiWinTool& panel, int x, int y) {
  SendMessageA(panel.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

void qoaMainWindowTest::release(guiWinTool& panel, int x, int y) {
  SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  qoaMainHarness::pump();
}

// Clicks the middle, halves rounded down: x 10 and width 25 give 22.
void qoaMainWindowTest::click(guiWinTool& panel, const qoCtrl& control) {
  int x = control.rect.x + control.rect.width / 2, y = control.rect.y + control.rect.height / 2;
  press(panel, x, y);
  release(panel, x, y);
}

bool qoaMainWindowTest::titleMarked() {
  return qoaMainHarness::endsWith(qoaMainHarness::windowText(window->hwnd), " *");
}
