// The main window and its user-menu palette together: the file commands
// settle an edited user menu first, its Cancel stopping the command. Boxes and file dialogs are
// answered by script over the real window, score and file service.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocEditMgr.h"
#include "qocMuiMain.h"
#include "qocUserMenu.h"
#include "qocUserMenuGroup.h"
#include "qowMain.h"
#include "qowUserMenuPalette.h"

namespace {

// Boxes, file dialogs and the sound editors' settle question in order:
// "box:<text>", "open", "save", "sound".
struct MenuWiringScript {
  std::vector<std::string> events;
  std::vector<int> boxAnswers;  // then OK, or Yes for questions
};
MenuWiringScript g_wiring;

int wiringBox(HWND__*, const char* text, const char*, unsigned style) {
  g_wiring.events.push_back(std::string("box:") + text);
  if (!g_wiring.boxAnswers.empty()) {
    int answer = g_wiring.boxAnswers.front();
    g_wiring.boxAnswers.erase(g_wiring.boxAnswers.begin());
    return answer;
  }
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}
int WINAPI wiringApiBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return wiringBox(owner, text, caption, style);
}
BOOL WINAPI wiringOpen(OPENFILENAMEA*) {
  g_wiring.events.push_back("open");
  return FALSE;
}
BOOL WINAPI wiringSave(OPENFILENAMEA*) {
  g_wiring.events.push_back("save");
  return FALSE;
}

class WiringSoundEditors : public qocMuiMain {
public:
  int settleSoundEdits(qoWin*) override {
    g_wiring.events.push_back("sound");
    return 0;
  }
};

const char* const kMenuQuestion = "box:メニューは編集されています。変更を保存しますか？";
const char* const kScoreQuestion = "box:新規 への変更を保存しますか？";

class qowMainUserMenuTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_wiring = MenuWiringScript();
    CreateDirectoryA((home + "\\menu").c_str(), nullptr);
    static qoFileAccessApi api = [] {
      qoFileAccessApi a = qoFileAccessSystemApi();
      a.getOpenFileName = wiringOpen;
      a.getSaveFileName = wiringSave;
      a.messageBox = wiringApiBox;
      return a;
    }();
    previousApi = qoFileAccess::installApi(&api);
    previousBox = qoMessageBoxInstall(wiringBox);
    ASSERT_TRUE(qoaMain::createGlobal());
    qoMessageBox::open(qoaProductInfo::instance()->productName());
    ASSERT_TRUE(qocUserMenu::createGlobal());
    previousEdit = qocEditMgr::setInstance(&edit);
    previousSound = qocMuiMain::setInstance(&sound);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    // What start-up does once the window is there.
    ASSERT_TRUE(window->palette.openMenu(""));
    g_wiring = MenuWiringScript();
  }

  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocMuiMain::setInstance(previousSound);
    qocEditMgr::setInstance(previousEdit);
    qocUserMenu::destroyGlobal();
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoMessageBoxInstall(previousBox);
    qoFileAccess::installApi(previousApi);
    qoFileAccess files;
    for (const char* folder : {"\\menu", "\\score", "\\backup"}) files.deleteFolder((home + folder).c_str());
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }

  bool dispatch(int command) { return window->onCommand(MAKEWPARAM(command, 0), 0); }

  // An edit through the palette's window: a separator in the open group.
  void editMenu() {
    SendMessageA(window->palette.hwnd, WM_COMMAND, MAKEWPARAM(6418, 0), 0);
    ASSERT_TRUE(qocUserMenu::instance()->modified);
  }

  qocEditMgr edit;
  WiringSoundEditors sound;
  std::unique_ptr<qowMain> window;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qocEditMgr* previousEdit = nullptr;
  qocMuiMain* previousSound = nullptr;
};

// Opening and saving a score with an edited menu ask the menu's question
// first; its Cancel stops the command before any dialog, No goes on with
// the edits kept in memory.
TEST_F(qowMainUserMenuTest, FileCommandsSettleAnEditedMenuFirst) {
  struct Case {
    const char* name;
    int command;
    std::vector<int> answers;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"open, menu cancelled", 5002, {IDCANCEL}, {kMenuQuestion}},
      {"open, menu kept, score cancelled", 5002, {IDNO, IDCANCEL},
       {kMenuQuestion, "sound", kScoreQuestion}},
      {"open, both let go", 5002, {IDNO, IDNO}, {kMenuQuestion, "sound", kScoreQuestion, "open"}},
      {"save, menu cancelled", 5004, {IDCANCEL}, {kMenuQuestion}},
      {"save as, menu cancelled", 5005, {IDCANCEL}, {kMenuQuestion}},
      {"save as, menu kept", 5005, {IDNO}, {kMenuQuestion, "sound", "save"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editMenu();
    score->title = "kept";
    qoaMain::instance()->setModified(true);
    g_wiring = MenuWiringScript();
    g_wiring.boxAnswers = c.answers;
    EXPECT_TRUE(dispatch(c.command));
    EXPECT_EQ(g_wiring.events, c.events);
    EXPECT_TRUE(qocUserMenu::instance()->modified);
    EXPECT_EQ(std::string(score->title.text()), "kept");
  }
  // An unedited menu asks nothing.
  window->palette.openMenu("");
  g_wiring = MenuWiringScript();
  g_wiring.boxAnswers = {IDCANCEL};
  EXPECT_TRUE(dispatch(5002));
  EXPECT_EQ(g_wiring.events, (std::vector<std::string>{"sound", kScoreQuestion}));
}

}  // namespace
