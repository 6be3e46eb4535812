// The part operations of the score screen's header column over the real
// main window, score, edit manager and application object: the right click
// on a part's header, the part menu answered through the popup-menu
// answerer, the questions and notices through the message-box answerer,
// the dialogs through the dialog answerer, and the drop list of the
// variation strip clicked as the system sends the clicks.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoPopupMenu.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItemGrip.h"
#include "qocPageRenderer.h"
#include "qocPart.h"
#include "qocGuiwDynamic.h"
#include "qocGuiwPart.h"
#include "qocPartPresets.h"
#include "qocPartSettings.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qofPartDocReader.h"
#include "qowAddPart.h"
#include "qowMain.h"
#include "qowScreen.h"
#include "musWinSelInst.h"

namespace {

// ---- Scripted answers

struct PartMenuItem {
  int id;
  std::string text;
};
std::vector<std::vector<PartMenuItem>> g_menus;  // every menu shown
int g_menuChoice = 0;

int partMenuAnswer(HMENU menu, UINT, int, int, HWND) {
  std::vector<PartMenuItem> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    char text[128] = {0};
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    if (info.fType & MFT_SEPARATOR) {
      items.push_back({0, "-"});
    } else {
      items.push_back({(int)info.wID, text});
    }
  }
  g_menus.push_back(items);
  return g_menuChoice;
}

std::vector<std::string> g_boxes;
int g_boxAnswer = IDYES;
int partsBox(HWND__*, const char* text, const char*, unsigned style) {
  g_boxes.push_back(text);
  if ((style & 0xF) == MB_OK) return IDOK;
  return g_boxAnswer;
}

// What the dialogs saw and how they are answered.
struct DialogScript {
  int instrumentAnswer = IDCANCEL;
  int instrumentCode = 0;     // picked before OK
  int instrumentShown = -1;   // the code the dialog opened with
  int addPartAnswer = IDCANCEL;
  std::vector<std::string> addPartNames;  // the templates listed
  std::vector<int> addPartCodes;
  int settingsPart = -1;  // the part the part settings dialog edits
  std::vector<std::string> order;  // the dialogs in the order they opened
};
DialogScript g_dialogs;

int partsDialog(qoWinDialog* dialog) {
  if (musWinSelInst* choice = dynamic_cast<musWinSelInst*>(dialog)) {
    g_dialogs.order.push_back("instrument");
    g_dialogs.instrumentShown = choice->code;
    choice->code = g_dialogs.instrumentCode;
    return g_dialogs.instrumentAnswer;
  }
  if (qowAddPart* add = dynamic_cast<qowAddPart*>(dialog)) {
    g_dialogs.order.push_back("add-part");
    for (int i = 0; i < add->list.rowCount(); ++i) {
      qocPartSettings* record = add->list.templateAt(i);
      g_dialogs.addPartNames.push_back(record->name.text() ? record->name.text() : "");
      g_dialogs.addPartCodes.push_back(record->instrumentCode);
    }
    return g_dialogs.addPartAnswer;
  }
  if (qocGuiwPart* settings = dynamic_cast<qocGuiwPart*>(dialog)) {
    g_dialogs.order.push_back("part-settings");
    g_dialogs.settingsPart = settings->partIndex;
    return IDCANCEL;
  }
  g_dialogs.order.push_back("other");
  return IDCANCEL;
}

// The save dialog answers this path (empty: cancelled) and notes that it
// was asked, with its folder and filter.
std::string g_savePath;
std::vector<std::string> g_saveAsked;
BOOL WINAPI partsSaveDialog(OPENFILENAMEA* ofn) {
  std::string filter;
  for (const char* f = ofn->lpstrFilter; f && *f; f += strlen(f) + 1) filter += std::string(f) + "|";
  // The dialog starts in the folder the caller gave, with the file
  // service's name for an empty default name.
  g_saveAsked.push_back(std::string(ofn->lpstrFile ? ofn->lpstrFile : "") + "|" + filter);
  if (g_savePath.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, g_savePath.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class qowScreenPartsTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(font.load((std::string(stage) + "\\system\\fonts").c_str()));
    g_menus.clear();
    g_menuChoice = 0;
    g_boxes.clear();
    g_boxAnswer = IDYES;
    g_dialogs = DialogScript();
    g_savePath.clear();
    g_saveAsked.clear();
    previousBox = qoMessageBoxInstall(partsBox);
    previousMenu = qoPopupMenuInstall(partMenuAnswer);
    previousDialog = qoWinDialogAnswerInstall(partsDialog);
    static qoFileAccessApi api = qoFileAccessSystemApi();
    api.getSaveFileName = partsSaveDialog;
    previousApi = qoFileAccess::installApi(&api);
    ASSERT_TRUE(qoaMain::createGlobal());
    app = qoaMain::instance();
    qoMessageBox::open(qoaProductInfo::instance()->productName());
    ASSERT_TRUE(qocDrawData::createGlobal());
    ASSERT_TRUE(qocPageRenderer::createGlobal());
    ASSERT_TRUE(qocItemGrip::createGlobal());
    ASSERT_TRUE(qocPartPresets::createGlobal());
    edit.setMusicFont(&font);
    previousEdit = qocEditMgr::setInstance(&edit);
    qoaSettings::instance()->useClipboard = false;
    // The part-preset folder of the test's home, listed by the add-part
    // dialog as "home directory".
    presets = home + "\\preset-part";
    CreateDirectoryA(presets.c_str(), nullptr);
    qoaSettings::instance()->partPresetFolder = "";
    frame.reset(new qowMain);
    qowMain::setInstance(frame.get());
    ASSERT_TRUE(frame->init());
    ASSERT_TRUE(frame->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(frame->openScore("", 13, false));
    pump();
    screen = &frame->screen;
    screen->setScrollPos(0, 0);
    ASSERT_EQ(score->parts.count(), 5);
    score->modified = 0;
    g_boxes.clear();
  }

  void TearDown() override {
    if (frame) frame->destroyWindow();
    qowMain::setInstance(nullptr);
    frame.reset();
    qocEditMgr::setInstance(previousEdit);
    qocPartPresets::destroyGlobal();
    qocItemGrip::destroyGlobal();
    qocPageRenderer::destroyGlobal();
    qocDrawData::destroyGlobal();
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoFileAccess::installApi(previousApi);
    qoWinDialogAnswerInstall(previousDialog);
    qoPopupMenuInstall(previousMenu);
    qoMessageBoxInstall(previousBox);
    for (const std::string& file : written) DeleteFileA(file.c_str());
    RemoveDirectoryA(presets.c_str());
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }

  static std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

  // The display's pointer goes to the point too: a move the window system
  // makes up (after a redraw, or when a test beside this one moves the
  // pointer) then carries the same point instead of another part's.
  LRESULT send(UINT message, WPARAM wParam, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(screen->hwnd, &at);
    SetCursorPos(at.x, at.y);
    return SendMessageA(screen->hwnd, message, wParam, MAKELPARAM(x, y));
  }
  int headerRight() { return score->pageHeadWidth + score->partNameWidth; }
  // A window point in the header column beside the part's staff, above the
  // play switch (which starts at the bottom line).
  int headerY(int part) {
    return score->getPart(part)->staffTopA - 2 * font.unitHeight() - screen->vScroll.nPos;
  }
  // Right click on the part's header; the menu's choice carried out.
  void rightClickHeader(int part) {
    int x = 4, y = headerY(part);
    send(WM_MOUSEMOVE, 0, x, y);
    send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
    send(WM_RBUTTONUP, 0, x, y);
    pump();
  }
  // The items of the last menu shown, as "id:text" (separators "-").
  std::vector<std::string> lastMenu() {
    std::vector<std::string> items;
    if (g_menus.empty()) return items;
    for (const PartMenuItem& item : g_menus.back())
      items.push_back(item.id ? std::to_string(item.id) + ":" + item.text : item.text);
    return items;
  }
  // A part of the kind (2 normal, 3 drum) named name inserted at index,
  // laid out.
  qocPart* insertPart(int index, int kind, const char* name) {
    qocPartSettings settings;
    settings.kind = kind;
    settings.name = name;
    qocPart* part = score->insertPart(index, settings, nullptr, nullptr);
    EXPECT_NE(part, nullptr);
    app->relayoutScore();
    return part;
  }
  std::vector<std::string> partNames() {
    std::vector<std::string> names;
    for (int i = 1; i < score->parts.count(); ++i) names.push_back(str(score->getPart(i)->name));
    return names;
  }
  // A command of the part menu as the menu sends it.
  void command(int id, LPARAM value = 0) {
    SendMessageA(screen->hwnd, WM_COMMAND, id, value);
    pump();
  }
  // The pointer over the part's header (the cursor's part for commands).
  void pointAtHeader(int part) { send(WM_MOUSEMOVE, 0, 4, headerY(part)); }

  qocDrawFontBmp font;
  qocEditMgr edit;
  qocEditMgr* previousEdit = nullptr;
  std::unique_ptr<qowMain> frame;
  qowScreen* screen = nullptr;
  qoaMain* app = nullptr;
  std::string presets;
  std::vector<std::string> written;
  qoMessageBoxFn previousBox = nullptr;
  qoPopupMenuFn previousMenu = nullptr;
  qoWinDialogAnswerFn previousDialog = nullptr;
  const qoFileAccessApi* previousApi = nullptr;
};

// ---- The part menu

TEST_F(qowScreenPartsTest, RightClickOnAPartHeaderOffersTheItemsOfItsKind) {
  insertPart(2, 3, "Drums");
  ASSERT_TRUE(score->getPart(2)->isDrum());
  ASSERT_FALSE(score->getPart(1)->isDrum());
  struct Case {
    int part;
    const char* notation;
  } cases[] = {{1, "212:ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ"}, {2, "212:ﾄﾞﾗﾑ譜の設定"}};
  for (const Case& c : cases) {
    g_menus.clear();
    rightClickHeader(c.part);
    ASSERT_EQ(g_menus.size(), 1u) << c.part;
    std::vector<std::string> expected = {"201:ﾊﾟｰﾄを上に追加",
                                         "202:ﾊﾟｰﾄを下に追加",
                                         "203:ﾊﾟｰﾄの削除",
                                         "204:ﾊﾟｰﾄの設定",
                                         "205:ﾊﾟｰﾄの設定をｴｸｽﾎﾟｰﾄ",
                                         "207:強弱の設定",
                                         c.notation,
                                         "-",
                                         "209:全ミュート",
                                         "210:全ミュート解除",
                                         "-",
                                         "213:キャンセル"};
    EXPECT_EQ(lastMenu(), expected) << c.part;
    EXPECT_EQ(edit.cursor.partIndex, c.part);
  }
  // The owner-drawn items carry their icon numbers.
  ASSERT_GE(screen->partMenu.drawList.count(), 9);
}

// A quick second right click arrives as a double click: it opens the part
// menu again, as a press would, and opens no settings.
TEST_F(qowScreenPartsTest, ARightDoubleClickOnAHeaderIsAPress) {
  rightClickHeader(1);
  ASSERT_EQ(g_menus.size(), 1u);
  int x = 4, y = headerY(1);
  send(WM_RBUTTONDBLCLK, MK_RBUTTON, x, y);
  send(WM_RBUTTONUP, 0, x, y);
  pump();
  EXPECT_EQ(g_menus.size(), 2u);
  EXPECT_EQ(edit.cursor.partIndex, 1);
}

TEST_F(qowScreenPartsTest, RightClickOutsideTheHeaderOpensNoPartMenu) {
  // In the score the symbol menu's, not the part menu's.
  int x = headerRight() + 40, y = headerY(1);
  send(WM_MOUSEMOVE, 0, x, y);
  send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
  send(WM_RBUTTONUP, 0, x, y);
  pump();
  EXPECT_TRUE(g_menus.empty());
  EXPECT_FALSE(screen->openPartMenu(0));  // the conductor part has none
  EXPECT_FALSE(screen->openPartMenu(9));
  EXPECT_TRUE(g_menus.empty());
}

TEST_F(qowScreenPartsTest, MuteAllFromThePartMenuLeavesTheConductorPart) {
  qocPart* conductor = score->getPart(0);
  const bool conductorBefore = conductor->soundFlag();
  g_menuChoice = 209;
  rightClickHeader(2);
  for (int i = 1; i < score->parts.count(); ++i) EXPECT_FALSE(score->getPart(i)->soundFlag()) << i;
  EXPECT_EQ(conductor->soundFlag(), conductorBefore);
  EXPECT_EQ(score->modified, 1);
  g_menuChoice = 210;
  rightClickHeader(3);
  for (int i = 1; i < score->parts.count(); ++i) EXPECT_TRUE(score->getPart(i)->soundFlag()) << i;
  EXPECT_EQ(conductor->soundFlag(), conductorBefore);
}

TEST_F(qowScreenPartsTest, CancelAndUnknownCommandsChangeNothing) {
  g_menuChoice = 213;
  rightClickHeader(1);
  EXPECT_EQ(score->parts.count(), 5);
  EXPECT_EQ(score->modified, 0);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_TRUE(g_dialogs.order.empty());
  // 206 does nothing and is taken; another id is not the screen's.
  EXPECT_TRUE(screen->onCommand(206, 0));
  EXPECT_FALSE(screen->onCommand(214, 0));
  EXPECT_FALSE(screen->onCommand(200, 0));
  EXPECT_EQ(score->modified, 0);
}

TEST_F(qowScreenPartsTest, SettingsDynamicsAndNotationOpenForTheMenusPart) {
  // "ﾊﾟｰﾄの設定": the part becomes current and its dialog opens.
  g_menuChoice = 204;
  rightClickHeader(3);
  ASSERT_EQ(g_dialogs.order.size(), 1u);
  EXPECT_EQ(g_dialogs.order[0], "part-settings");
  EXPECT_EQ(g_dialogs.settingsPart, 3);
  EXPECT_EQ(app->currentPartIndex, 3);
  // "強弱の設定": the dynamics panel of that part.
  g_menuChoice = 207;
  rightClickHeader(2);
  qocGuiwDynamic& dynamics = frame->dynamicsPanel;
  EXPECT_NE(dynamics.hwnd, nullptr);
  EXPECT_EQ(dynamics.part, score->getPart(2));
  dynamics.forgetPart();
  // "ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ": a normal part's own variation panel.
  qocPart* normal = score->getPart(1);
  ASSERT_FALSE(normal->isDrum());
  g_menuChoice = 212;
  rightClickHeader(1);
  EXPECT_TRUE(normal->soundPanelShown());
  // None of them for the conductor part or a part that is not there.
  for (int part : {0, 9}) {
    EXPECT_FALSE(screen->openPartSettings(part)) << part;
    EXPECT_FALSE(screen->openDynamicsSettings(part)) << part;
    EXPECT_FALSE(screen->openPartNotation(part)) << part;
  }
  EXPECT_EQ(g_dialogs.order.size(), 1u);
  EXPECT_TRUE(g_boxes.empty());
}

// ---- Deleting

TEST_F(qowScreenPartsTest, DeleteAsksWithThePartsNameOrNewAndDeletesOnYes) {
  score->getPart(2)->name = "Flute";
  score->getPart(3)->name = "";
  struct Case {
    int part;
    int answer;
    const char* question;
    int partsAfter;
  } cases[] = {
      {2, IDNO, "パート「 Flute 」を削除しますか？", 5},
      {2, IDYES, "パート「 Flute 」を削除しますか？", 4},
      // The part that was 3 is 2 now.
      {2, IDYES, "パート「 新規 」を削除しますか？", 3},
  };
  for (const Case& c : cases) {
    g_boxes.clear();
    g_boxAnswer = c.answer;
    g_menuChoice = 203;
    rightClickHeader(c.part);
    ASSERT_EQ(g_boxes.size(), 1u) << c.question;
    EXPECT_EQ(g_boxes[0], c.question);
    EXPECT_EQ(score->parts.count(), c.partsAfter) << c.question;
  }
  std::vector<std::string> names = partNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Flute"), 0);
}

TEST_F(qowScreenPartsTest, DeletionIsRefusedUnaskedBelowThreeParts) {
  g_boxAnswer = IDYES;
  while (score->parts.count() > 3) ASSERT_TRUE(screen->deletePart(score->parts.count() - 1));
  // The conductor part and two others: one more may go.
  g_boxes.clear();
  pointAtHeader(2);
  command(203);
  EXPECT_EQ(g_boxes.size(), 1u);
  ASSERT_EQ(score->parts.count(), 2);
  g_boxes.clear();
  pointAtHeader(1);
  command(203);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(score->parts.count(), 2);
  EXPECT_FALSE(screen->deletePart(1));
  EXPECT_FALSE(screen->deletePart(0));
  EXPECT_FALSE(screen->deletePart(7));
  EXPECT_TRUE(g_boxes.empty());
}

// ---- Showing and hiding

TEST_F(qowScreenPartsTest, HidingTheLastShownPartIsRefusedWithItsNotice) {
  for (int n = 1; n <= 3; ++n) command(100 + n);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(score->getPart(n)->shown, 0) << n;
  EXPECT_EQ(score->shownParts.count(), 1);  // laid out again
  EXPECT_EQ(score->modified, 1);
  EXPECT_TRUE(g_boxes.empty());
  command(104);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "全てのパートを非表示にする事はできません。");
  EXPECT_EQ(score->getPart(4)->shown, 1);
  // Showing again is always allowed.
  command(102);
  EXPECT_EQ(score->getPart(2)->shown, 1);
  EXPECT_EQ(score->shownParts.count(), 2);
  EXPECT_EQ(g_boxes.size(), 1u);
  // A number that names no part is taken and does nothing.
  command(150);
  EXPECT_EQ(g_boxes.size(), 1u);
}

// ---- Export of the part's settings

TEST_F(qowScreenPartsTest, ExportedPartSettingsAreListedByTheAddPartDialog) {
  qocPart* part = score->getPart(2);
  part->name = "Oboe";
  part->shortName = "Ob.";
  part->instrumentCode = 69;
  const std::string path = presets + "\\oboe.prs";
  written.push_back(path);
  g_savePath = path;
  g_dialogs.instrumentAnswer = IDOK;
  g_dialogs.instrumentCode = 72;
  g_menuChoice = 205;
  rightClickHeader(2);
  EXPECT_EQ(g_dialogs.instrumentShown, 69);  // preset with the part's instrument
  ASSERT_EQ(g_saveAsked.size(), 1u);
  EXPECT_EQ(g_saveAsked[0], presets + "\\新規|ﾊﾟｰﾄ設定 (*.prs)|*.prs|");
  EXPECT_TRUE(g_boxes.empty());
  // Read back by the part-setting reader.
  qocPartSettings read;
  ASSERT_EQ(qofPartDocReader().readPart(path.c_str(), read), 0);
  EXPECT_EQ(str(read.name), "Oboe");
  EXPECT_EQ(read.instrumentCode, 72);
  EXPECT_EQ(score->parts.count(), 5);

  // The part menu's "add below" lists it in the add-part dialog ("home
  // directory"); OK adds a part made from it below part 3 (no sound
  // setting is made for it, so no instrument is asked).
  qoaSettings::instance()->addPartFlag = false;
  g_dialogs.addPartAnswer = IDOK;
  g_menuChoice = 202;
  rightClickHeader(3);
  ASSERT_EQ(g_dialogs.order.back(), "add-part");
  ASSERT_EQ(g_dialogs.addPartNames.size(), 1u);
  EXPECT_EQ(g_dialogs.addPartNames[0], "Oboe");
  EXPECT_EQ(g_dialogs.addPartCodes[0], 72);
  ASSERT_EQ(score->parts.count(), 6);
  EXPECT_EQ(str(score->getPart(4)->name), "Oboe");
}

TEST_F(qowScreenPartsTest, ExportCancelledOrUnwritableWritesNothing) {
  const std::string path = presets + "\\kept.prs";
  written.push_back(path);
  // The instrument question cancelled: no file name is asked.
  g_savePath = path;
  g_dialogs.instrumentAnswer = IDCANCEL;
  pointAtHeader(1);
  EXPECT_FALSE(screen->exportPartSettings(1));
  EXPECT_TRUE(g_saveAsked.empty());
  // The file name cancelled.
  g_dialogs.instrumentAnswer = IDOK;
  g_savePath.clear();
  EXPECT_FALSE(screen->exportPartSettings(1));
  EXPECT_EQ(g_saveAsked.size(), 1u);
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(g_boxes.empty());
  // A folder that is not there: the error box with the number and path.
  const std::string missing = home + "\\no-such-folder\\part.prs";
  g_savePath = missing;
  EXPECT_FALSE(screen->exportPartSettings(1));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("ファイルの作成に失敗しました。(ERR:3)"), std::string::npos) << g_boxes[0];
  EXPECT_NE(g_boxes[0].find(missing), std::string::npos) << g_boxes[0];
  EXPECT_FALSE(screen->exportPartSettings(9));
}

// ---- The variation strip and its drop list

class qowScreenVariationTest : public qowScreenPartsTest {
protected:
  void SetUp() override {
    qowScreenPartsTest::SetUp();
    if (IsSkipped()) return;
    qoaSettings::instance()->clockMode = 1;
    list = score->soundSettingList(1);
    ASSERT_NE(list, nullptr);
    first = list->newMidi("test", 0, 0);
    second = list->newMidi("test", 0, 1);
    ASSERT_TRUE(first && second);
    first->name = "Strings";
    second->name = "Horns";
  }
  // A left click on the part's variation strip.
  void clickStrip(int part) {
    int x = headerRight() - 2, y = headerY(part);
    send(WM_MOUSEMOVE, 0, x, y);
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
    pump();
  }
  std::vector<std::string> rows() {
    std::vector<std::string> labels;
    qoChoiceList& choices = screen->variationList.choices;
    for (int i = 0; i < choices.count(); ++i)
      labels.push_back(str(choices.labelAt(i)) + (choices.entries.get(i)->selected ? "*" : ""));
    return labels;
  }
  // A click on a row of the open drop list, as the list gets it.
  void clickRow(int row) {
    qoWinDropList& dropList = screen->variationList;
    ASSERT_NE(dropList.hwnd, nullptr);
    int y = row * dropList.rowHeight + dropList.rowHeight / 2;
    SendMessageA(dropList.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, y));
    SendMessageA(dropList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
    SendMessageA(dropList.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10, y));
    pump();
  }

  qocPartSoundList* list = nullptr;
  qocPartSound* first = nullptr;
  qocPartSound* second = nullptr;
};

TEST_F(qowScreenVariationTest, TheListMarksTheCurrentRowAndOffClearsIt) {
  qocPart* part = score->getPart(2);
  ASSERT_TRUE(part->setActiveSound(second));
  ASSERT_EQ(part->activeSound(), second);
  clickStrip(2);
  ASSERT_NE(screen->variationList.hwnd, nullptr);
  std::vector<std::string> labels = rows();
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[0], "OFF");
  EXPECT_EQ(labels[labels.size() - 2], "Strings");
  EXPECT_EQ(labels[labels.size() - 1], "Horns*");
  EXPECT_EQ(screen->variationList.markedRow, (int)labels.size() - 1);
  EXPECT_EQ(screen->variationList.commandId, 211);
  // Opened at the strip, below the part's staff top.
  RECT box;
  GetWindowRect(screen->variationList.hwnd, &box);
  POINT origin = {headerRight() - score->drumLabelWidth, score->getPart(2)->staffTopA + 18};
  ClientToScreen(screen->hwnd, &origin);
  EXPECT_EQ(box.left, origin.x);
  EXPECT_EQ(box.top, origin.y);

  // The row of the other setting makes it the part's.
  clickRow((int)labels.size() - 2);
  EXPECT_EQ(screen->variationList.hwnd, nullptr);
  EXPECT_EQ(part->activeSound(), first);
  EXPECT_EQ(score->modified, 1);

  // "OFF" clears it, and the next opening marks "OFF".
  clickStrip(2);
  clickRow(0);
  EXPECT_EQ(part->activeSound(), nullptr);
  clickStrip(2);
  labels = rows();
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0], "OFF*");
  for (size_t i = 1; i < labels.size(); ++i) EXPECT_EQ(labels[i].find('*'), std::string::npos);
  clickRow(0);
  // Another part's setting stayed.
  EXPECT_NE(score->getPart(1)->activeSound(), first);
}

TEST_F(qowScreenVariationTest, RowsPastTheListClearAndDeletedSettingsAreNoChoice) {
  qocPart* part = score->getPart(1);
  pointAtHeader(1);
  ASSERT_TRUE(screen->openVariationList());
  int last = screen->variationList.choices.count() - 1;
  clickRow(last);
  EXPECT_EQ(part->activeSound(), second);
  // A row beyond the offered settings clears, as "OFF" does.
  ASSERT_TRUE(screen->openVariationList());
  SendMessageA(screen->hwnd, WM_COMMAND, MAKEWPARAM(211, 201), 99);
  pump();
  EXPECT_EQ(part->activeSound(), nullptr);
  screen->variationList.destroyWindow();
  // A setting deleted while the list was open is not taken.
  ASSERT_TRUE(screen->openVariationList());
  int index = list->indexOf(second);
  ASSERT_GE(index, 0);
  ASSERT_TRUE(score->deleteSoundSetting(index));
  EXPECT_FALSE(screen->chooseVariation(last));
  EXPECT_EQ(part->activeSound(), nullptr);
  screen->variationList.destroyWindow();
}

TEST_F(qowScreenVariationTest, TheOpenInstrumentListRefusesTheDropList) {
  suRack::instance()->instrumentListOpen = true;
  clickStrip(2);
  EXPECT_EQ(screen->variationList.hwnd, nullptr);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "楽器リストを閉じてから操作を行ってください。");
  suRack::instance()->instrumentListOpen = false;
  g_boxes.clear();
  clickStrip(2);
  EXPECT_NE(screen->variationList.hwnd, nullptr);
  screen->variationList.destroyWindow();
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(qowScreenVariationTest, TheOpenListGoesWithTheScreen) {
  clickStrip(1);
  ASSERT_NE(screen->variationList.hwnd, nullptr);
  HWND list = screen->variationList.hwnd;
  screen->destroyWindow();
  EXPECT_EQ(screen->variationList.hwnd, nullptr);
  EXPECT_FALSE(IsWindow(list));
}

}  // namespace
