/*
 * Drives the installer's options page in a real window and checks its controls, the application's
 * fields, the registry and the message boxes. The fixture packs a small product, makes its folder
 * current, starts the application and loads the setup; a test then calls show, which creates the
 * frame, and acts through posted clicks or direct calls to the page. Message boxes go to
 * answerBox, which records them in g_boxes and reads the page through g_app, so both must be set
 * up before the application starts. The pump runs the posted messages and notes when the installer
 * asks to quit.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoInstallFixture.h"
#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoMessageBox.h"
#include "qoToolScreenshot.h"
#include "qoRegExpect.h"
#include "qoCtrlChecks.h"
#include "qoaInstall.h"
#include "qocInstallOptions.h"
#include "qowConfigPage.h"

namespace {

// One message box as it was asked for, with the state of the OK button and the frame at that
// moment. Both flags stay false while g_app is null.
struct Box {
  std::string text;
  std::string caption;
  unsigned style;
  bool okEnabled;
  bool frameEnabled;
};
std::vector<Box> g_boxes;
// Not an owner: it points to the fixture's app and is cleared before that is deleted.
qoaInstall* g_app = nullptr;

// Takes the place of the real box and returns at once, so a test never waits for a user. The
// enabled states have to be read here, because the page enables its controls again once the box is
// answered.
int answerBox(HWND__*, const char* text, const char* caption, unsigned style) {
  Box box{text, caption, style, false, false};
  if (g_app) {
    box.okEnabled = !g_app->frame.page.okButton.disabled;
    box.frameEnabled = IsWindowEnabled(g_app->frame.hwnd) != 0;
  }
  g_boxes.push_back(box);
  return IDOK;
}

std::string g_browseTitle;
// Answers like the real dialog with a newly allocated item list, which belongs to the caller. The
// title is copied, since the info structure is the caller's too.
PIDLIST_ABSOLUTE WINAPI browseUsers(BROWSEINFOA* info) {
  g_browseTitle = info->lpszTitle ? info->lpszTitle : "";
  return ILCreateFromPathA("C:\\users");
}

// The installer's application with its frame shown over a packer-made
// package, started in the package folder as the program would be.
class qowConfigPageTest : public testing::Test {
protected:
  InstallPackage* package = nullptr;
  qoaInstall* app = nullptr;
  char previousFolder[MAX_PATH] = {};
  qoMessageBoxFn previousBox = nullptr;
  // Set by pump when it takes WM_QUIT. Each test has its own fixture object, so it starts false.
  bool quit = false;

  void SetUp() override { start("qomva check page"); }

  // The product key is a parameter so that a derived fixture can keep its registry entries under
  // another key. An ASSERT that fails in here leaves pointers null or the frame missing, which
  // TearDown allows for.
  void start(const std::string& pk) {
    g_boxes.clear();
    package = new InstallPackage("page", pk);
    ASSERT_TRUE(package->addGroup("", {{"qomva.exe", "program"}, {"b.txt", "bbb"}}));
    ASSERT_TRUE(package->addUninstaller());
    ASSERT_TRUE(package->save());
    GetCurrentDirectoryA(MAX_PATH, previousFolder);
    // Done before the application starts, with the earlier folder noted first so that TearDown can
    // return to it.
    ASSERT_TRUE(SetCurrentDirectoryA(package->package.folder.c_str()));
    qoMessageBox::open("ｾｯﾄｱｯﾌﾟ");
    previousBox = qoMessageBoxInstall(answerBox);
    app = new qoaInstall();
    // Set before start, so that a box raised during the start can already read the application.
    g_app = app;
    ASSERT_TRUE(app->start(GetModuleHandleA(nullptr), ""));
    ASSERT_EQ(app->setup.load(app->packageFolder), 0);
  }

  // Kept apart from start, so a test can save options or replace the dialog table before the page
  // exists. The window is created only if attach succeeds.
  bool show() {
    return app->frame.attach(app) && app->frame.createTopLevel(GetModuleHandleA(nullptr), SW_SHOW);
  }

  // The order matters: the window goes first, while the application that holds the frame still
  // exists, then the messages left are handled, and then the application is deleted.
  void TearDown() override {
    if (app && app->frame.hwnd) app->frame.destroyWindow();
    // Also removes a WM_QUIT that is still queued; otherwise it would reach the next test, which
    // runs on the same thread.
    pump();
    g_app = nullptr;
    delete app;
    qoMessageBoxInstall(previousBox);
    qoMessageBox::close();
    // Windows does not remove a folder that is a process's current one, so the test steps out of
    // the package before deleting it.
    SetCurrentDirectoryA(previousFolder);
    delete package;
  }

  void pump() {
    MSG msg;
    // PeekMessage does not wait, so the loop ends once the queue is empty. It also returns nonzero
    // for WM_QUIT, which therefore has to be told apart inside the loop.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  // A press and release in the middle of the control, posted to the page.
  void click(qoCtrl& control) {
    // The control's rectangle is in the page's client coordinates. The start-menu label at 30, 76
    // with size 110 by 20 is pressed at 85, 86.
    int x = control.rect.x + control.rect.width / 2;
    int y = control.rect.y + control.rect.height / 2;
    HWND page = app->frame.page.hwnd;
    PostMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    // The handlers run in here, a whole installation included, so the caller can check results as
    // soon as click returns.
    pump();
  }

  qowConfigPage& page() { return app->frame.page; }
};

TEST_F(qowConfigPageTest, FirstStartWithoutSavedOptions) {
  ASSERT_TRUE(show());
  pump();
  qowConfigPage& p = page();
  // The install folder is the base, "C:\Program Files", joined with the product folder, "Tarnwick
  // Check". The field shows the base alone.
  EXPECT_EQ(str(app->installFolder), "C:\\Program Files\\Tarnwick Check");
  EXPECT_EQ(str(p.locationField.text()), "C:\\Program Files");
  EXPECT_EQ(str(p.targetLine.text()), "場所：C:\\Program Files\\Tarnwick Check");
  EXPECT_TRUE(p.startMenuCheck.state());
  EXPECT_TRUE(p.desktopCheck.state());
  EXPECT_TRUE(p.extensionCheck.state());
  EXPECT_TRUE(p.allUsersRadio.state());
  EXPECT_FALSE(p.thisUserRadio.state());
  EXPECT_EQ(p.mode(), 1);
  EXPECT_EQ(p.scope(), 1);
  EXPECT_EQ(str(p.messageLine.text()), "※ OK ボタンを押すとセットアップが始まります。");
  // The base of mode 2 is kept without a backslash; the field adds one when it shows a drive.
  EXPECT_EQ(str(app->mode2Base), "C:");
  // The frame: its class, the setup's title and the page's client size.
  EXPECT_EQ(FindWindowA("qo01config", nullptr), app->frame.hwnd);
  char title[256] = {};
  GetWindowTextA(app->frame.hwnd, title, sizeof title);
  EXPECT_EQ(std::string(title), "qomva 2.05.0031 のｾｯﾄｱｯﾌﾟ");
  RECT client;
  GetClientRect(app->frame.hwnd, &client);
  EXPECT_EQ(client.right, 600);
  EXPECT_EQ(client.bottom, app->style.layout.rowsHeight(5) + 30);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(qowConfigPageTest, ControlsArePlacedInTheirRows) {
  ASSERT_TRUE(show());
  qowConfigPage& p = page();
  // The numbers in the table follow from these two values, so a changed style stops the test here
  // instead of failing row by row.
  ASSERT_EQ(app->style.margin(), 4);
  ASSERT_EQ(app->style.rowHeight(), 20);
  // Rows start every 24 pixels, 20 plus the margin of 4. Five of them and a first margin make 124,
  // and 30 more give 154.
  const int height = app->style.layout.rowsHeight(5) + 30;  // 154
  struct Row {
    const char* name;
    qoCtrl* control;
    int x, y, w, h;
  } rows[] = {
      {"location caption", &p.locationCaption, 4, 4, 110, 20},
      {"location field", &p.locationField, 114, 4, 350, 20},
      {"browse", &p.browseButton, 468, 4, 60, 20},
      {"target line", &p.targetLine, 14, 28, 578, 20},
      {"association caption", &p.associationCaption, 4, 52, 592, 20},
      {"start-menu check", &p.startMenuCheck, 14, 76, 16, 20},
      {"start-menu label", &p.startMenuLabel, 30, 76, 110, 20},
      {"desktop check", &p.desktopCheck, 144, 76, 16, 20},
      {"desktop label", &p.desktopLabel, 160, 76, 140, 20},
      {"extension check", &p.extensionCheck, 304, 76, 16, 20},
      {"extension label", &p.extensionLabel, 320, 76, 130, 20},
      {"all-users radio", &p.allUsersRadio, 14, 100, 16, 20},
      {"all-users label", &p.allUsersLabel, 30, 100, 120, 20},
      {"this-user radio", &p.thisUserRadio, 154, 100, 16, 20},
      {"this-user label", &p.thisUserLabel, 170, 100, 140, 20},
      {"cancel", &p.cancelButton, 512, height - 36, 80, 28},
      {"OK", &p.okButton, 428, height - 36, 80, 28},
      {"load defaults", &p.defaultsButton, 324, height - 36, 100, 28},
      // Up to a margin before the first button (400 would run under it).
      {"message line", &p.messageLine, 4, height - 31, 316, 20},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.control->rect.x, r.x) << r.name;
    EXPECT_EQ(r.control->rect.y, r.y) << r.name;
    EXPECT_EQ(r.control->rect.width, r.w) << r.name;
    EXPECT_EQ(r.control->rect.height, r.h) << r.name;
  }
  // The mode group is never laid out: nothing of it takes a point.
  EXPECT_EQ(p.fixedRadio.rect.width, 0);
  // A width of 0 means that no click can reach these controls, so tests choose the mode in code.
  EXPECT_EQ(p.unpackedLabel.rect.width, 0);
}

// On the screen: the message line's box ends a margin before the first
// button (at 400 pixels it reached 80 pixels under it), its whole text lies
// inside that box, and nothing is drawn between the two.
TEST_F(qowConfigPageTest, TheMessageLineStaysClearOfTheButtons) {
  ASSERT_TRUE(show());
  pump();
  qowConfigPage& p = page();
  // Paints the page before returning, so the screenshot does not catch an outdated window.
  RedrawWindow(p.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  pump();
  const qoRect line = p.messageLine.rect;
  const qoRect button = p.defaultsButton.rect;
  const int m = app->style.margin();
  // With the table's numbers, 4 + 316 + 4 is 324, exactly where the button begins.
  EXPECT_LE(line.x + line.width + m, button.x);
  // The text measured in the page's own face ("ＭＳ Ｐゴシック", 10 points)
  // fits the box with the label's inset.
  qoBitmap scratch;
  // The bitmap is never shown; it just gives the view a target whose font can be set and measured.
  ASSERT_TRUE(scratch.create(800, 40));
  qoDrawView view;
  view.attach(&scratch);
  ASSERT_TRUE(view.target()->setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1));
  int textWidth = p.messageLine.preferredWidth(view.target());
  view.target()->releaseFont();
  EXPECT_LE(textWidth + 2, line.width);

  ToolScreenshot shot = screenshotOf(p.hwnd);
  ASSERT_EQ(shot.width, 600);
  // The background colour is taken from the lower left corner, which lies outside the controls.
  // Ink is any pixel that differs from it.
  const COLORREF paper = shot.at(1, shot.height - 2);
  const int top = line.y, bottom = line.y + line.height;
  int left = shot.leftmostInk(0, button.x, top, bottom, paper);
  int right = shot.rightmostInk(0, button.x, top, bottom, paper);
  // Stops the test if the band holds no ink, since the checks after it would say nothing about an
  // undrawn text.
  ASSERT_GE(left, line.x) << "the message is drawn";
  EXPECT_LT(right, line.x + line.width) << "the text ends inside its box";
  // Its ink spans the measured text (the glyphs' own side bearings aside).
  EXPECT_GE(right - left + 1, textWidth - 8);
  // The strip from 320 to 324 must be bare; -1 is the answer when no ink is found.
  EXPECT_EQ(shot.rightmostInk(line.x + line.width, button.x, top, bottom, paper), -1)
      << "nothing between the line and the button";
}

TEST_F(qowConfigPageTest, PressesToggleChecksAndChooseTheScope) {
  ASSERT_TRUE(show());
  qowConfigPage& p = page();
  // A label acts for its control, so a press on the text toggles the box just as a press on the
  // box does.
  click(p.startMenuLabel);
  EXPECT_FALSE(p.startMenuCheck.state());
  click(p.startMenuCheck);
  EXPECT_TRUE(p.startMenuCheck.state());
  click(p.desktopCheck);
  EXPECT_FALSE(p.desktopCheck.state());
  click(p.thisUserLabel);
  EXPECT_EQ(p.scope(), 2);
  EXPECT_FALSE(p.allUsersRadio.state());
  click(p.allUsersRadio);
  EXPECT_EQ(p.scope(), 1);
  // Load defaults sets the three boxes again.
  click(p.defaultsButton);
  // The desktop box was left cleared above, so it is the one that shows the defaults being
  // restored.
  EXPECT_TRUE(p.desktopCheck.state());
  EXPECT_FALSE(quit);
}

TEST_F(qowConfigPageTest, TheLocationFollowsTheFieldAndAnEmptyOneResets) {
  ASSERT_TRUE(show());
  qowConfigPage& p = page();
  // Calls the page's edit handler directly instead of typing. The text ends in two backslashes,
  // and both are dropped before the product folder is joined on.
  p.controlsEditedText(&p, qowConfigPage::kLocationId, "D:\\Apps\\\\");
  EXPECT_EQ(str(app->installFolder), "D:\\Apps\\Tarnwick Check");
  EXPECT_EQ(str(p.targetLine.text()), "場所：D:\\Apps\\Tarnwick Check");
  // An empty field does not empty the install folder: the default base of mode 1 returns to both.
  p.controlsEditedText(&p, qowConfigPage::kLocationId, "");
  EXPECT_EQ(str(app->installFolder), "C:\\Program Files\\Tarnwick Check");
  EXPECT_EQ(str(p.locationField.text()), "C:\\Program Files");
  // In mode 2 an empty location is the Windows folder's drive, shown as a root.
  selectRadio(p.modeGroup, &p.fixedRadio);
  p.controlsEditedText(&p, qowConfigPage::kLocationId, "");
  // The base "C:" joined with a backslash and the product folder; the field shows the same base as
  // "C:\".
  EXPECT_EQ(str(app->installFolder), "C:\\Tarnwick Check");
  EXPECT_EQ(str(p.locationField.text()), "C:\\");
  // Mode 2 locks the choice of users but still lets the location be edited.
  EXPECT_TRUE(p.allUsersRadio.disabled);
  EXPECT_FALSE(p.locationField.disabled);
}

TEST_F(qowConfigPageTest, BrowseAsksForAFolderThroughTheDialogTable) {
  // A copy of the system table with one entry replaced, so the other calls stay real. The table is
  // a local, so the previous one is put back right after the click.
  qoFileAccessApi api = qoFileAccessSystemApi();
  api.browseForFolder = browseUsers;
  const qoFileAccessApi* previous = qoFileAccess::installApi(&api);
  ASSERT_TRUE(show());
  click(page().browseButton);
  qoFileAccess::installApi(previous);
  EXPECT_EQ(g_browseTitle, "ｲﾝｽﾄｰﾙ場所の選択");
  EXPECT_EQ(str(app->installFolder), "C:\\users\\Tarnwick Check");
  EXPECT_EQ(str(page().locationField.text()), "C:\\users");
}

TEST_F(qowConfigPageTest, CancelEndsTheInstallerWithoutABox) {
  ASSERT_TRUE(show());
  click(page().cancelButton);
  EXPECT_TRUE(quit);
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(qowConfigPageTest, ClosingTheFrameEndsTheInstaller) {
  ASSERT_TRUE(show());
  // Posts what the title bar's close button leads to; the end must be the same as with Cancel.
  PostMessageA(app->frame.hwnd, WM_CLOSE, 0, 0);
  pump();
  EXPECT_TRUE(quit);
}

TEST_F(qowConfigPageTest, AFailedRunReportsAndEnablesOkAndCancelAgain) {
  ASSERT_TRUE(show());
  // Emptied after loading, because load itself refuses an empty product key. The run then fails
  // with 12, the number shown in the box.
  app->setup.productKey = "";
  click(page().okButton);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "セットアップに失敗しました。ERR(12)");
  EXPECT_EQ(g_boxes[0].caption, "ｾｯﾄｱｯﾌﾟ");
  // The mask leaves just the icon bits, so the check does not depend on which buttons the box has.
  EXPECT_EQ(g_boxes[0].style & MB_ICONMASK, (unsigned)MB_ICONERROR);
  // While the run lasted the buttons and the frame were disabled.
  EXPECT_FALSE(g_boxes[0].okEnabled);
  EXPECT_FALSE(g_boxes[0].frameEnabled);
  // Once the box is answered the page is usable again and the installer keeps running, so the user
  // can try once more.
  EXPECT_FALSE(page().okButton.disabled);
  EXPECT_FALSE(page().cancelButton.disabled);
  EXPECT_TRUE(IsWindowEnabled(app->frame.hwnd));
  EXPECT_FALSE(app->busy);
  EXPECT_FALSE(quit);
}

TEST_F(qowConfigPageTest, NoInstallFolderAsksForOne) {
  ASSERT_TRUE(show());
  // Set directly, since an empty text in the location field would bring the default folder back
  // and never reach this message.
  app->installFolder = "";
  page().confirm();
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "インストール先を設定してください。");
  EXPECT_EQ(g_boxes[0].style & MB_ICONMASK, (unsigned)MB_ICONINFORMATION);
}

// ---- In the prefix copy: the options are saved, the package installed ----

TEST_F(qowConfigPageTest, RegistrySavedModeThreeUsesThePackageInPlace) {
  QO_REGISTRY_CASE();
  qocInstallOptions saved;
  saved.mode = 3;
  saved.scope = 2;
  saved.registerExtensions = 0;
  saved.startMenu = 1;
  saved.desktop = 0;
  // Mode 3 ignores this folder: the install folder checked below is the package's own.
  saved.folder = "C:\\elsewhere";
  ASSERT_TRUE(saveInstallOptions(HKEY_LOCAL_MACHINE, "qomva check page", saved));
  // The options are saved before the frame is created, so the page takes them up while it is being
  // built.
  ASSERT_TRUE(show());
  qowConfigPage& p = page();
  EXPECT_EQ(p.mode(), 3);
  EXPECT_EQ(str(app->installFolder), package->package.folder);
  EXPECT_TRUE(p.locationCaption.disabled);
  EXPECT_TRUE(p.locationField.disabled);
  EXPECT_TRUE(p.browseButton.disabled);
  EXPECT_TRUE(p.allUsersRadio.disabled);
  EXPECT_TRUE(p.thisUserLabel.disabled);
  EXPECT_FALSE(p.extensionCheck.state());
  EXPECT_TRUE(p.startMenuCheck.state());
  EXPECT_FALSE(p.desktopCheck.state());
  EXPECT_EQ(str(p.targetLine.text()), "場所：" + package->package.folder);
  // A saved mode 1 folder gives its base back.
  saved.mode = 1;
  // The product folder is taken off the end to find the base, "D:\Apps", and joined on again for
  // the install folder.
  saved.folder = "D:\\Apps\\Tarnwick Check";
  ASSERT_TRUE(saveInstallOptions(HKEY_LOCAL_MACHINE, "qomva check page", saved));
  p.loadSavedOptions();
  EXPECT_EQ(str(app->mode1Base), "D:\\Apps");
  EXPECT_EQ(str(app->installFolder), "D:\\Apps\\Tarnwick Check");
  EXPECT_EQ(p.scope(), 2);
  // Removes what this test saved, so a later test with the same product key finds no saved
  // options.
  ASSERT_TRUE(deleteInstallOptions(HKEY_LOCAL_MACHINE, "qomva check page"));
  qoRegExpect::query("HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check page");
}

TEST_F(qowConfigPageTest, RegistryACopyFailureNamesBothPaths) {
  QO_REGISTRY_CASE();
  ASSERT_TRUE(show());
  TempPackage target("page-target");
  page().controlsEditedText(&page(), qowConfigPage::kLocationId, target.folder.c_str());
  // Deleted after the setup was loaded, so the setup still lists the file and the copy fails for
  // lack of a source.
  ASSERT_TRUE(DeleteFileA(package->at("b.txt").c_str()));
  click(page().okButton);
  ASSERT_EQ(g_boxes.size(), 1u);
  std::string text = g_boxes[0].text;
  // The target path includes the product folder, which the page has added to the location typed.
  EXPECT_NE(text.find("書き込み先：" + target.folder + "\\Tarnwick Check\\b.txt\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("書き込み元：" + package->at("b.txt") + "\n"), std::string::npos) << text;
  EXPECT_FALSE(quit);
  EXPECT_FALSE(page().okButton.disabled);
  // The options were saved before the run, this-user records none.
  qocInstallOptions saved;
  // The failed run does not take the saved options back; they hold the choices made on the page.
  ASSERT_TRUE(loadInstallOptions(HKEY_LOCAL_MACHINE, "qomva check page", saved));
  EXPECT_EQ(saved.mode, 1);
  EXPECT_EQ(saved.scope, 1);
  ASSERT_TRUE(deleteInstallOptions(HKEY_LOCAL_MACHINE, "qomva check page"));
}

class qowConfigPageInstallTest : public qowConfigPageTest {
protected:
  // Uses its own product key, which keeps the entries of a full installation away from those of
  // the other tests.
  void SetUp() override { start("qomva check page install"); }
};

TEST_F(qowConfigPageInstallTest, RegistryOkInstallsAndEndsTheInstaller) {
  QO_REGISTRY_CASE();
  ASSERT_TRUE(show());
  TempPackage target("page-target");
  page().controlsEditedText(&page(), qowConfigPage::kLocationId, target.folder.c_str());
  // Chooses scope 2, so the registry checks at the end cover the case that differs from the
  // default.
  click(page().thisUserLabel);
  click(page().okButton);
  // Success also shows exactly one box, and unlike a failure it is followed by the end of the
  // installer.
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "セットアップが完了しました。");
  EXPECT_TRUE(quit);
  std::string f = target.folder + "\\Tarnwick Check";
  EXPECT_EQ(readText(f + "\\b.txt"), "bbb");
  EXPECT_EQ(str(page().messageLine.text()), "※ OK ボタンを押すとセットアップが始まります。");
  std::string product = "HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check page install";
  qoRegExpect::query(product);
  std::string record;
  // The record is put together byte by byte because a zero byte would end a C string. Its last
  // number is the length of the path that follows, held in one byte, so the path must stay under
  // 256 characters.
  record += (char)0;
  record += (char)1;
  record += (char)2;
  record += (char)1;
  record += (char)1;
  record += (char)1;
  record += (char)f.size();
  qoRegExpect::binary(product + "\\config", "@", record + f);
  // The install folder lies under HKEY_LOCAL_MACHINE whatever the scope.
  qoRegExpect::text(product + "\\install", "@", f);
  qoRegExpect::query("HKEY_CURRENT_USER\\SOFTWARE\\qomva check page install");
}

}  // namespace
