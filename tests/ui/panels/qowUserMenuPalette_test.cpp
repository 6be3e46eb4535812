// The user-menu palette through its real window: right-clicks and commands
// as the person makes them, popups and boxes answered by script, the group
// dialog played by a script, menu files written and read below a throwaway
// user folder through the real codec.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../../audio/suGuiwDialogTestUtil.h"
#include "../../base/core/qoTestFileBytes.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoPopupMenu.h"
#include "qoWin.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocMainSwHost.h"
#include "qocUserMenu.h"
#include "qocUserMenuFileChooser.h"
#include "qocUserMenuFramedFace.h"
#include "qocUserMenuGroup.h"
#include "qocUserMenuSymbolFace.h"
#include "qofMenuPaletteWriter.h"
#include "qowMenuGroupSettings.h"
#include "qowUserMenuPalette.h"

namespace {

typedef sudialog::DialogScript<qowMenuGroupSettings> GroupScript;

struct PopupItem {
  int id;  // 0 for a separator
  std::string text;
  bool grey;
};

// Boxes, popups and save dialogs in the order they came, with their answers.
struct PaletteScript {
  std::vector<std::string> boxes;
  std::vector<int> boxAnswers;  // then OK, or Yes for questions
  std::vector<std::vector<PopupItem>> popups;
  std::vector<int> popupAnswers;  // then dismissed
  std::vector<std::string> saveDialogs;  // the initial file-name text
  std::vector<std::string> savePaths;    // then cancelled
};
PaletteScript g_script;

int scriptedBox(HWND__*, const char* text, const char*, unsigned style) {
  g_script.boxes.push_back(text);
  if (!g_script.boxAnswers.empty()) {
    int answer = g_script.boxAnswers.front();
    g_script.boxAnswers.erase(g_script.boxAnswers.begin());
    return answer;
  }
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

int WINAPI scriptedApiBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return scriptedBox(owner, text, caption, style);
}

BOOL WINAPI scriptedSave(OPENFILENAMEA* ofn) {
  g_script.saveDialogs.push_back(ofn->lpstrFile);
  if (g_script.savePaths.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, g_script.savePaths.front().c_str(), (int)ofn->nMaxFile);
  g_script.savePaths.erase(g_script.savePaths.begin());
  ofn->nFilterIndex = 1;
  return TRUE;
}

int scriptedPopup(HMENU menu, UINT, int, int, HWND) {
  std::vector<PopupItem> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {0};
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    UINT state = GetMenuState(menu, i, MF_BYPOSITION);
    int id = (state & MF_SEPARATOR) ? 0 : (int)GetMenuItemID(menu, i);
    items.push_back({id, text, (state & MF_GRAYED) != 0});
  }
  g_script.popups.push_back(items);
  if (g_script.popupAnswers.empty()) return 0;
  int answer = g_script.popupAnswers.front();
  g_script.popupAnswers.erase(g_script.popupAnswers.begin());
  return answer;
}

std::vector<int> idsOf(const std::vector<PopupItem>& items) {
  std::vector<int> ids;
  for (const PopupItem& item : items) ids.push_back(item.id);
  return ids;
}

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

// The main window's status line as the palette reaches it.
class HintHost : public qocMainSwHost {
public:
  bool applySwitch(int, int) override { return true; }
  bool showHint(qoStr text) override {
    hints.push_back(str(text));
    return true;
  }
  std::vector<std::string> hints;
};

class PaletteTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_script = PaletteScript();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    home = std::string(temp) + "qowUserMenuPalette_" + std::to_string(GetCurrentProcessId());
    menuFolder = home + "\\menu";
    CreateDirectoryA(home.c_str(), nullptr);
    CreateDirectoryA(menuFolder.c_str(), nullptr);
    CreateDirectoryA((menuFolder + "\\Pro").c_str(), nullptr);
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocUserMenu::createGlobal());
    menu = qocUserMenu::instance();
    edit.setMusicFont(&font);
    previousEdit = qocEditMgr::setInstance(&edit);
    previousBox = qoMessageBoxInstall(scriptedBox);
    static qoFileAccessApi api = [] {
      qoFileAccessApi a = qoFileAccessSystemApi();
      a.getSaveFileName = scriptedSave;
      a.messageBox = scriptedApiBox;
      return a;
    }();
    previousApi = qoFileAccess::installApi(&api);
    previousPopup = qoPopupMenuInstall(scriptedPopup);
    for (const char* text : {"note\tlen=4", "rest\tlen=4", "fermata"}) {
      qocItem* item = qocItemFactory::instance()->createFromText(text);
      ASSERT_NE(item, nullptr) << text;
      letters[item->typeCode] = text[0] == 'n' ? 'N' : text[0] == 'r' ? 'R' : 'F';
      delete item;
    }
    owner.instance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(owner.createTopLevel(owner.instance, SW_SHOWNOACTIVATE));
    ASSERT_TRUE(palette.initSizes());
    ASSERT_TRUE(palette.createChild(owner.instance, owner.hwnd, 26));
    palette.moveResize(0, 0, 900, qowUserMenuPalette::kHeight, false);
    palette.show(SW_SHOWNA);
    ASSERT_TRUE(palette.openMenu(""));
    pump();
  }

  void TearDown() override {
    if (palette.hwnd) palette.destroyWindow();
    if (owner.hwnd) owner.destroyWindow();
    pump();
    qoPopupMenuInstall(previousPopup);
    qoFileAccess::installApi(previousApi);
    qoMessageBoxInstall(previousBox);
    qocEditMgr::setInstance(previousEdit);
    qocUserMenu::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess().deleteFolder(home.c_str());
  }

  // Groups A (cells note, separator, rest), B (empty) and C; B open;
  // unmodified.
  void buildSmallMenu() {
    menu->clear();
    menu->buildHead("small");
    qocUserMenuGroup* a = menu->addGroup("a", "A");
    a->addItemText("note\tlen=4");
    a->addCell(new qocUserMenuFramedFace());
    a->addItemText("rest\tlen=4");
    menu->addGroup("b", "B");
    menu->addGroup("c", "C");
    menu->buildTail();
    menu->selectGroup(menu->findGroup("b"));
    palette.setModified(false);
  }

  // The group tabs in order, the open one marked with "*".
  std::string tabs() {
    std::string text;
    for (int i = 0; i < menu->entries.count(); ++i) {
      qocUserMenuEntry* entry = menu->entries.get(i);
      if (entry->kind != qocUserMenuEntry::kGroup) continue;
      if (!text.empty()) text += " ";
      if (entry == menu->currentGroup) text += "*";
      text += str(static_cast<qocUserMenuGroup*>(entry)->label);
    }
    return text;
  }

  // The open group's cells: N, R, F for symbols, "-" for an empty one, "|"
  // for a separator; the selected one marked with "*".
  std::string cells() {
    qocUserMenuGroup* group = menu->currentGroup;
    if (!group) return "<none>";
    std::string text;
    for (int i = 0; i < group->cells.count(); ++i) {
      qocUserMenuFace* cell = group->cellAt(i);
      if (!text.empty()) text += " ";
      if (cell == group->selectedCell) text += "*";
      if (cell->kind != qocUserMenuFace::kSymbol) {
        text += "|";
        continue;
      }
      qocItem* item = static_cast<qocUserMenuSymbolFace*>(cell)->item;
      text += item ? std::string(1, letters[item->typeCode]) : "-";
    }
    return text;
  }

  std::string inputLetter() {
    qocItem* item = edit.inputItem();
    return item ? std::string(1, letters[item->typeCode]) : "-";
  }

  void command(int id, LPARAM value = 0, int code = 0) {
    SendMessageA(palette.hwnd, WM_COMMAND, MAKEWPARAM(id, code), value);
    pump();
  }

  // A right-click through the window at the point.
  void rightClick(int x, int y) {
    SendMessageA(palette.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    SendMessageA(palette.hwnd, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  void rightClickOn(const qocUserMenuEntry* entry) {
    ASSERT_NE(entry, nullptr);
    ASSERT_GT(entry->rect.width, 0);
    rightClick(entry->rect.x + entry->rect.width / 2, entry->rect.y + entry->rect.height / 2);
  }
  POINT cellPoint(int index) {
    qocUserMenuFace* cell = menu->currentGroup->cellAt(index);
    return {menu->cellArea.x + cell->rect.x + cell->rect.width / 2,
            menu->cellArea.y + cell->rect.y + cell->rect.height / 2};
  }

  bool markShown() {
    qocUserMenuEntry* mark = menu->findButton(qowUserMenuPalette::kSaveMark);
    return mark && mark->visible;
  }

  std::string path(const char* name) { return menuFolder + "\\" + name; }
  bool fileThere(const std::string& file) {
    return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  std::string lastFile() { return str(qoaSettings::instance()->userMenuFile); }

  std::string home, menuFolder;
  qocUserMenu* menu = nullptr;
  qocDrawFontBmp font;
  qocEditMgr edit;
  qoWin owner;
  qowUserMenuPalette palette;
  std::map<int, char> letters;
  qocEditMgr* previousEdit = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  const qoFileAccessApi* previousApi = nullptr;
  qoPopupMenuFn previousPopup = nullptr;
};

const char* const kDefaultRefused =
    "default メニューは書き換えられません。別の名前で保存してください"
    "(メニュー名かファイルマークを右クリックするとメニューが開きます)。";
const char* const kProRefused =
    "Pro フォルダへの保存は出来ません。別の場所へ保存してください"
    "(メニュー名かファイルマークを右クリックするとメニューが開きます)。";

TEST_F(PaletteTest, IsAChildPanel116HighShowingTheBuiltInMenuWithoutTheFileMark) {
  EXPECT_EQ(palette.preferredHeight(), 116);
  EXPECT_EQ(GetDlgCtrlID(palette.hwnd), 26);
  EXPECT_EQ(GetParent(palette.hwnd), owner.hwnd);
  qocUserMenuEntryList groups;
  menu->collectGroups(groups);
  EXPECT_EQ(groups.count(), 25);
  EXPECT_TRUE(menu->currentPath.length() == 0);
  EXPECT_FALSE(menu->modified);
  EXPECT_FALSE(markShown());
  EXPECT_EQ(lastFile(), "");
  // The cell area lies below the tab row inside the 116 pixels.
  EXPECT_EQ(menu->tabArea.height, 24);
  EXPECT_EQ(menu->cellArea.y, 3 + 24 + 3);
  EXPECT_EQ(menu->cellArea.height, 80);
  EXPECT_LE(menu->cellArea.y + menu->cellArea.height, 116);
  EXPECT_EQ(palette.colours.colour(4), RGB(0x96, 0x96, 0x96));
  EXPECT_EQ(palette.colours.colour(46), RGB(0xDC, 0xE6, 0xFA));
}

// The group commands, each from B open among A B C with an empty group
// clipboard; the settings dialog is answered with OK.
TEST_F(PaletteTest, GroupCommandsInsertSelectCopyAndDeleteGroups) {
  struct Case {
    const char* name;
    std::vector<int> before;  // commands run first (their changes count)
    const char* open;         // the group opened before the command; "" none
    int command;
    std::vector<int> answers;  // box answers
    const char* tabsAfter;
    bool modified;
    const char* clipboard;  // its label afterwards
  } cases[] = {
      {"new before", {}, "b", 6409, {}, "A *新規 B C", true, ""},
      {"new after", {}, "b", 6410, {}, "A B *新規 C", true, ""},
      {"new at the start of the groups", {}, "", 6408, {}, "*新規 A B C", true, ""},
      {"delete asked, yes", {}, "b", 6411, {IDYES}, "A *C", true, ""},
      {"delete asked, no", {}, "b", 6411, {IDNO}, "A *B C", false, ""},
      {"delete the last group", {}, "c", 6411, {IDYES}, "A B", true, ""},
      {"copy", {}, "b", 6412, {}, "A *B C", false, "B"},
      {"cut", {}, "b", 6413, {}, "A *C", true, "B"},
      {"paste before", {6412}, "a", 6414, {}, "*B A B C", true, "B"},
      {"paste after", {6412}, "a", 6415, {}, "A *B B C", true, "B"},
      {"cut, paste after", {6413}, "a", 6415, {}, "A *B C", true, "B"},
      {"no group: delete", {}, "", 6411, {}, "A B C", false, ""},
      {"no group: copy", {}, "", 6412, {}, "A B C", false, ""},
      {"no group: cut", {}, "", 6413, {}, "A B C", false, ""},
      {"no group: paste", {}, "", 6414, {}, "A B C", false, ""},
      {"no group: settings", {}, "", 6416, {}, "A B C", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildSmallMenu();
    palette.clipboard.reset();
    for (int before : c.before) command(before);
    menu->selectGroup(*c.open ? menu->findGroup(c.open) : nullptr);
    palette.setModified(false);
    g_script = PaletteScript();
    g_script.boxAnswers = c.answers;
    GroupScript script({[](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.okButton); }});
    command(c.command);
    EXPECT_EQ(tabs(), c.tabsAfter);
    EXPECT_EQ(menu->modified, c.modified);
    EXPECT_EQ(markShown(), c.modified);
    EXPECT_EQ(str(palette.clipboard.label), c.clipboard);
    EXPECT_FALSE(script.overran);
  }
  // Deleting asks with the group's name.
  buildSmallMenu();
  g_script = PaletteScript();
  g_script.boxAnswers = {IDNO};
  command(6411);
  EXPECT_EQ(g_script.boxes, std::vector<std::string>{"グループ「 B 」を削除しますか？"});
  // A pasted group is a deep copy: its cells are its own.
  buildSmallMenu();
  menu->selectGroup(menu->findGroup("a"));
  command(6412);
  command(6415);
  EXPECT_EQ(tabs(), "A *A B C");
  EXPECT_EQ(cells(), "N | R");
  EXPECT_NE(menu->currentGroup, menu->findGroup("a"));
}

// A new group opens the dialog as "新規", no key name, width 20; OK
// inserts what the dialog holds, Cancel changes nothing. The settings of
// the open group go through the dialog the same way.
TEST_F(PaletteTest, TheGroupDialogFillsNewAndEditedGroups) {
  buildSmallMenu();
  std::vector<std::string> shown;
  auto fieldsShown = [&shown](qowMenuGroupSettings& d) {
    shown.push_back(sudialog::textOf(d.labelField.text()) + "/" +
                    sudialog::textOf(d.widthField.text()) + "/" +
                    sudialog::textOf(d.keyField.text()));
  };
  {
    GroupScript script({fieldsShown,
                        [](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.keyField); },
                        [](qowMenuGroupSettings& d) { sudialog::typeIntoEditor(d, "mine"); },
                        [](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.okButton); }});
    command(6410);
    EXPECT_EQ(script.caption, "ﾒﾆｭｰｸﾞﾙｰﾌﾟの設定");
    EXPECT_EQ(script.client.right, 280);
    EXPECT_EQ(script.client.bottom, 120);
  }
  EXPECT_EQ(shown, std::vector<std::string>{"新規/20/"});
  EXPECT_EQ(tabs(), "A B *新規 C");
  ASSERT_NE(menu->findGroup("mine"), nullptr);
  EXPECT_EQ(menu->findGroup("mine")->cellWidth, 20);

  // Cancel: nothing inserted, nothing marked.
  palette.setModified(false);
  {
    GroupScript script({[](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.cancelButton); }});
    command(6409);
  }
  EXPECT_EQ(tabs(), "A B *新規 C");
  EXPECT_FALSE(menu->modified);

  // The open group's settings: label and width change, the cells stay.
  menu->selectGroup(menu->findGroup("a"));
  menu->findGroup("a")->setCellWidth(40);
  shown.clear();
  {
    GroupScript script({fieldsShown,
                        [](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.labelField); },
                        [](qowMenuGroupSettings& d) { sudialog::typeIntoEditor(d, "Z"); },
                        [](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.widthField); },
                        [](qowMenuGroupSettings& d) { sudialog::typeIntoEditor(d, "33"); },
                        [](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.okButton); }});
    command(6416);
  }
  EXPECT_EQ(shown, std::vector<std::string>{"A/40/a"});
  EXPECT_EQ(tabs(), "*Z B 新規 C");
  EXPECT_EQ(menu->currentGroup->cellWidth, 33);
  EXPECT_EQ(menu->currentGroup->groupKey, "a");
  EXPECT_EQ(cells(), "N | R");
  EXPECT_TRUE(menu->modified);

  // Cancelled settings leave the group as it was, edits in the dialog too.
  palette.setModified(false);
  {
    GroupScript script({[](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.labelField); },
                        [](qowMenuGroupSettings& d) { sudialog::typeIntoEditor(d, "gone"); },
                        [](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.cancelButton); }});
    command(6416);
  }
  EXPECT_EQ(tabs(), "*Z B 新規 C");
  EXPECT_FALSE(menu->modified);
}

// The width field: 5 shows 10 once left, an emptied field 20, a text that
// is no number 10; the other fields take their text as it is.
TEST_F(PaletteTest, TheGroupDialogKeepsTheWidthAtTenOrMore) {
  struct Case {
    const char* typed;
    const char* shown;
    int width;
  } cases[] = {{"5", "10", 10}, {"\b", "20", 20}, {"abc", "10", 10}, {"45", "45", 45},
               {"-3", "10", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    qowMenuGroupSettings dialog;
    dialog.group.setCellWidth(30);
    std::string shown;
    GroupScript script({[](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.widthField); },
                        [&c](qowMenuGroupSettings& d) { sudialog::typeIntoEditor(d, c.typed); },
                        [&shown](qowMenuGroupSettings& d) {
                          shown = sudialog::textOf(d.widthField.text());
                        },
                        [](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.okButton); }});
    EXPECT_EQ(dialog.run(owner), 1);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(dialog.group.cellWidth, c.width);
    EXPECT_FALSE(script.overran);
  }
  // The layout: three rows of caption and field, the buttons at the bottom
  // right with "ｷｬﾝｾﾙ" last.
  qowMenuGroupSettings dialog;
  GroupScript script({[](qowMenuGroupSettings& d) { sudialog::clickOn(d, d.cancelButton); }});
  EXPECT_EQ(dialog.run(owner), 0);
  const int g = dialog.style.layout.cellGap;
  const int h = dialog.style.layout.rowHeight;
  EXPECT_EQ(dialog.labelField.rect.x, dialog.labelCaption.rect.x + 90);
  EXPECT_EQ(dialog.widthField.rect.width, 50);
  EXPECT_EQ(dialog.keyField.rect.y, dialog.labelField.rect.y + 2 * (h + g));
  EXPECT_EQ(dialog.cancelButton.rect.x + 70, 280 - 2 * g);
  EXPECT_EQ(dialog.okButton.rect.x + 70 + g, dialog.cancelButton.rect.x);
  EXPECT_EQ(dialog.okButton.rect.y + h, 120 - 2 * g);
}

// The cell commands on group A (note, separator, rest) with a fermata as
// the input item.
TEST_F(PaletteTest, CellCommandsPlaceAtTheSelectedCell) {
  struct Case {
    const char* name;
    int selected;  // the selected cell; -1 none
    bool input;    // a fermata is the input item
    int command;
    const char* cellsAfter;
    const char* inputAfter;
    bool modified;
  } cases[] = {
      {"separator before", 0, true, 6417, "*| N | R", "F", true},
      {"separator after", 0, true, 6418, "N *| | R", "F", true},
      {"symbol before", 2, true, 6419, "N | *F R", "F", true},
      {"symbol after", 2, true, 6420, "N | R *F", "F", true},
      {"symbol added without a selected cell", -1, true, 6420, "N | R *F", "F", true},
      {"paste before is the input item", 0, true, 6423, "*F N | R", "F", true},
      {"paste after is the input item", 0, true, 6424, "N *F | R", "F", true},
      {"paste without an input item", 0, false, 6424, "N *- | R", "-", true},
      {"rewrite", 2, true, 6422, "N | *F", "F", true},
      {"rewrite without an input item empties", 0, false, 6422, "*- | R", "-", true},
      {"rewrite on a separator", 1, true, 6422, "N *| R", "F", false},
      {"copy", 2, true, 6425, "N | *R", "R", false},
      {"copy a separator", 1, true, 6425, "N *| R", "F", false},
      {"cut", 0, true, 6426, "*| R", "N", true},
      {"delete is cut", 0, true, 6421, "*| R", "N", true},
      {"delete a separator", 1, true, 6421, "N *R", "F", true},
      {"delete the last cell", 2, true, 6421, "N |", "R", true},
      {"no cell: cut", -1, true, 6426, "N | R", "F", false},
      {"no cell: rewrite", -1, true, 6422, "N | R", "F", false},
      {"no cell: copy", -1, true, 6425, "N | R", "F", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildSmallMenu();
    qocUserMenuGroup* a = menu->findGroup("a");
    menu->selectGroup(a);
    a->selectedCell = c.selected >= 0 ? a->cellAt(c.selected) : nullptr;
    edit.setInputItem(c.input ? qocItemFactory::instance()->createFromText("fermata") : nullptr);
    command(c.command);
    EXPECT_EQ(cells(), c.cellsAfter);
    EXPECT_EQ(inputLetter(), c.inputAfter);
    EXPECT_EQ(menu->modified, c.modified);
  }
  // Without an open group the cell commands change nothing.
  for (int id : {6417, 6418, 6419, 6420, 6421, 6422, 6423, 6424, 6425, 6426}) {
    buildSmallMenu();
    menu->selectGroup(nullptr);
    command(id);
    EXPECT_EQ(tabs(), "A B C") << id;
    EXPECT_FALSE(menu->modified) << id;
  }
}

// Left presses through the window: a tab opens its group, a cell makes a
// copy of its symbol the input item, the file mark saves the edited menu
// to its file.
TEST_F(PaletteTest, LeftPressesOpenGroupsPickSymbolsAndSaveWithTheFileMark) {
  buildSmallMenu();
  ASSERT_EQ(qofMenuPaletteWriter().write(path("mine.qommenu").c_str(), *menu), 0);
  ASSERT_TRUE(palette.openMenu(path("mine.qommenu").c_str()));
  pump();
  auto leftClick = [this](int x, int y) {
    SendMessageA(palette.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(palette.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  };
  qocUserMenuGroup* a = menu->findGroup("a");
  leftClick(a->rect.x + a->rect.width / 2, a->rect.y + a->rect.height / 2);
  EXPECT_EQ(tabs(), "*A B C");
  POINT rest = cellPoint(2);
  leftClick(rest.x, rest.y);
  EXPECT_EQ(inputLetter(), "R");
  EXPECT_EQ(cells(), "N | *R");
  EXPECT_NE(edit.inputItem(), static_cast<qocUserMenuSymbolFace*>(a->cellAt(2))->item);
  EXPECT_FALSE(menu->modified);

  command(6417);
  ASSERT_TRUE(markShown());
  qocUserMenuEntry* mark = menu->findButton(6401);
  ASSERT_GT(mark->rect.width, 0);
  HintHost host;
  qocMainSwHost* previousHost = qocMainSwHost::setInstance(&host);
  leftClick(mark->rect.x + mark->rect.width / 2, mark->rect.y + mark->rect.height / 2);
  EXPECT_FALSE(markShown());
  EXPECT_TRUE(g_script.boxes.empty());
  EXPECT_EQ(host.hints, std::vector<std::string>{"メニューの保存が完了しました。"});
  qocMainSwHost::setInstance(previousHost);
  buildSmallMenu();
  ASSERT_TRUE(palette.openMenu(path("mine.qommenu").c_str()));
  menu->selectGroup(menu->findGroup("a"));
  EXPECT_EQ(cells(), "N | *| R");
}

// The right-click menus through the window: the group menu over a tab
// (opening that tab), the cell menus over the cells, the file menu over the
// name; paste-group is grey until a group with a name was copied.
TEST_F(PaletteTest, RightClicksOfferTheMenusOfWhatIsUnderThePointer) {
  buildSmallMenu();
  const std::vector<int> groupMenu = {6409, 6410, 6411, 6416, 0, 6413, 6412, 6414, 6415, 0, 9999};
  rightClickOn(menu->findGroup("a"));
  ASSERT_EQ(g_script.popups.size(), 1u);
  EXPECT_EQ(idsOf(g_script.popups[0]), groupMenu);
  EXPECT_EQ(g_script.popups[0][0].text, "新規グループを前に追加");
  EXPECT_TRUE(g_script.popups[0][7].grey);
  EXPECT_TRUE(g_script.popups[0][8].grey);
  EXPECT_FALSE(g_script.popups[0][6].grey);
  EXPECT_EQ(tabs(), "*A B C");

  // Copy through the menu: the paste entries are offered then.
  g_script = PaletteScript();
  g_script.popupAnswers = {6412};
  rightClickOn(menu->findGroup("a"));
  rightClickOn(menu->findGroup("c"));
  ASSERT_EQ(g_script.popups.size(), 2u);
  EXPECT_FALSE(g_script.popups[1][7].grey);
  EXPECT_FALSE(g_script.popups[1][8].grey);
  // A copied group without a name leaves them grey.
  menu->findGroup("b")->label = "";
  menu->selectGroup(menu->findGroup("b"));
  command(6412);
  g_script = PaletteScript();
  rightClickOn(menu->findGroup("b"));
  EXPECT_TRUE(g_script.popups[0][7].grey);

  // The tab row away from a tab with no group open: only the new group.
  menu->selectGroup(nullptr);
  g_script = PaletteScript();
  qocUserMenuEntry* hint = menu->entryAt(menu->entries.count() - 1);
  rightClickOn(hint);
  ASSERT_EQ(g_script.popups.size(), 1u);
  EXPECT_EQ(idsOf(g_script.popups[0]), (std::vector<int>{6408, 0, 9999}));

  // The cells of group A: a symbol, a separator, empty room.
  menu->selectGroup(menu->findGroup("a"));
  pump();
  g_script = PaletteScript();
  POINT symbol = cellPoint(0), separator = cellPoint(1);
  rightClick(symbol.x, symbol.y);
  rightClick(separator.x, separator.y);
  rightClick(menu->cellArea.x + menu->cellArea.width - 5, symbol.y);
  ASSERT_EQ(g_script.popups.size(), 3u);
  EXPECT_EQ(idsOf(g_script.popups[0]),
            (std::vector<int>{6426, 6425, 6423, 6424, 6421, 0, 6422, 0, 6417, 6418, 0, 9999}));
  EXPECT_EQ(idsOf(g_script.popups[1]), (std::vector<int>{6421, 0, 9999}));
  EXPECT_EQ(idsOf(g_script.popups[2]), (std::vector<int>{6420, 0, 9999}));
  EXPECT_EQ(cells(), "N | R");  // the empty room selected none

  // The chosen entry runs: "削除" on the note makes it the input item.
  g_script = PaletteScript();
  g_script.popupAnswers = {6421};
  rightClick(symbol.x, symbol.y);
  EXPECT_EQ(cells(), "*| R");
  EXPECT_EQ(inputLetter(), "N");
  EXPECT_TRUE(markShown());

  // The file menu over the name and over the file mark.
  g_script = PaletteScript();
  rightClickOn(menu->fileChooser());
  rightClickOn(menu->findButton(6401));
  ASSERT_EQ(g_script.popups.size(), 2u);
  EXPECT_EQ(idsOf(g_script.popups[0]), (std::vector<int>{6404, 6405, 0, 9999}));
  EXPECT_EQ(idsOf(g_script.popups[1]), (std::vector<int>{6404, 6405, 0, 9999}));
}

TEST_F(PaletteTest, MenusAreDeletableOnlyOutsideTheDefaultAndPro) {
  buildSmallMenu();
  ASSERT_EQ(qofMenuPaletteWriter().write(path("mine.qommenu").c_str(), *menu), 0);
  ASSERT_EQ(qofMenuPaletteWriter().write(path("Pro\\fixed.qommenu").c_str(), *menu), 0);
  struct Case {
    const char* file;  // "" the default menu
    bool offered;
  } cases[] = {{"", false}, {"mine.qommenu", true}, {"Pro\\fixed.qommenu", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(palette.openMenu(*c.file ? path(c.file).c_str() : ""));
    pump();
    g_script = PaletteScript();
    rightClickOn(menu->fileChooser());
    ASSERT_EQ(g_script.popups.size(), 1u);
    std::vector<int> ids = idsOf(g_script.popups[0]);
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 6406) != ids.end(), c.offered);
    // The command itself refuses a protected menu.
    command(6406);
    if (!c.offered) {
      EXPECT_TRUE(g_script.boxes.empty());
    }
  }
  EXPECT_TRUE(fileThere(path("Pro\\fixed.qommenu")));
}

// Saving over the default menu or into "Pro" is refused with its warning
// and writes nothing, from the file mark, from save-as and from the
// save-changes question.
TEST_F(PaletteTest, SavingToTheDefaultOrIntoProIsRefused) {
  buildSmallMenu();
  ASSERT_EQ(qofMenuPaletteWriter().write(path("Pro\\fixed.qommenu").c_str(), *menu), 0);
  const std::string proBytes = qoTestReadFile(path("Pro\\fixed.qommenu"));
  struct Case {
    const char* name;
    const char* current;  // the menu shown; "" default
    int command;
    const char* chosen;  // the save dialog's answer
    const char* box;
  } cases[] = {
      {"file mark on the default menu", "", 6401, nullptr, kDefaultRefused},
      {"file mark on a Pro menu", "Pro\\fixed.qommenu", 6401, nullptr, kProRefused},
      {"save-as to the default file", "", 6405, "default.qommenu", kDefaultRefused},
      {"save-as into Pro", "", 6405, "Pro\\other.qommenu", kProRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    palette.openMenu(*c.current ? path(c.current).c_str() : "");
    command(6417);  // an edit to save
    ASSERT_TRUE(menu->modified);
    g_script = PaletteScript();
    if (c.chosen) g_script.savePaths.push_back(path(c.chosen));
    command(c.command);
    EXPECT_EQ(g_script.boxes, std::vector<std::string>{c.box});
    EXPECT_TRUE(menu->modified);
    EXPECT_TRUE(markShown());
    EXPECT_FALSE(fileThere(path("default.qommenu")));
    EXPECT_FALSE(fileThere(path("Pro\\other.qommenu")));
    EXPECT_EQ(qoTestReadFile(path("Pro\\fixed.qommenu")), proBytes);
  }
  // The save-changes question's Yes meets the same refusal and stops.
  palette.openMenu("");
  command(6417);
  g_script = PaletteScript();
  g_script.boxAnswers = {IDYES};
  EXPECT_FALSE(palette.confirmSaveChanges());
  EXPECT_EQ(g_script.boxes, (std::vector<std::string>{"メニューは編集されています。変更を保存しますか？",
                                                       kDefaultRefused}));
  // Save-as starts from the default path in the menu folder.
  g_script = PaletteScript();
  command(6405);
  EXPECT_EQ(g_script.saveDialogs, std::vector<std::string>{path("default")});
}

// Save-as, then open through the name list, then delete: the file holds
// the menu, the settings follow the current file, the file mark goes with
// each save and open.
TEST_F(PaletteTest, SaveOpenAndDeleteRoundTripAMenuFile) {
  buildSmallMenu();
  command(6418);  // an edit: a separator in B
  ASSERT_TRUE(markShown());
  g_script.savePaths.push_back(path("mine.qommenu"));
  command(6405);
  ASSERT_TRUE(fileThere(path("mine.qommenu")));
  EXPECT_EQ(str(menu->currentPath), path("mine.qommenu"));
  EXPECT_EQ(lastFile(), path("mine.qommenu"));
  EXPECT_FALSE(menu->modified);
  EXPECT_FALSE(markShown());
  auto* chooser = static_cast<qocUserMenuFileChooser*>(menu->fileChooser());
  EXPECT_EQ(str(chooser->title), "mine");

  // The file mark saves edits to the current file and tells the status line.
  menu->selectGroup(menu->findGroup("a"));
  command(6420);  // a symbol cell from no input item
  ASSERT_TRUE(markShown());
  command(6401);
  EXPECT_FALSE(markShown());
  EXPECT_TRUE(g_script.boxes.empty());

  // Back to the default menu, then "mine" from the name list (row 1).
  palette.openMenu("");
  EXPECT_EQ(lastFile(), "");
  chooser = static_cast<qocUserMenuFileChooser*>(menu->fileChooser());
  ASSERT_EQ(chooser->dropList.choices.count(), 2);
  EXPECT_EQ(str(chooser->dropList.choices.labelAt(1)), "mine");
  command(6402, 1, qoDropListChosen);
  EXPECT_EQ(str(menu->currentPath), path("mine.qommenu"));
  EXPECT_EQ(lastFile(), path("mine.qommenu"));
  EXPECT_EQ(tabs(), "*A B C");  // A was open when the file mark saved
  menu->selectGroup(menu->findGroup("a"));
  EXPECT_EQ(cells(), "N | R *-");  // the selected cells come back too
  menu->selectGroup(menu->findGroup("b"));
  EXPECT_EQ(cells(), "*|");
  // A row the list does not hold opens nothing.
  command(6402, 7, qoDropListChosen);
  EXPECT_EQ(str(menu->currentPath), path("mine.qommenu"));

  // Delete: asked with the title; the default menu follows.
  g_script = PaletteScript();
  command(6406);
  EXPECT_EQ(g_script.boxes, std::vector<std::string>{"「 mine 」を削除しますか？"});
  EXPECT_FALSE(fileThere(path("mine.qommenu")));
  EXPECT_TRUE(menu->currentPath.length() == 0);
  EXPECT_EQ(lastFile(), "");
  qocUserMenuEntryList groups;
  menu->collectGroups(groups);
  EXPECT_EQ(groups.count(), 25);
}

TEST_F(PaletteTest, AFailedWriteOrDeleteIsShownAndChangesNothing) {
  buildSmallMenu();
  command(6418);
  // A folder that is not there cannot take the file.
  g_script.savePaths.push_back(path("nowhere\\mine.qommenu"));
  command(6405);
  EXPECT_EQ(g_script.boxes, std::vector<std::string>{"ファイルの作成に失敗しました。\n\n" +
                                                     path("nowhere\\mine.qommenu")});
  EXPECT_TRUE(menu->modified);
  EXPECT_TRUE(menu->currentPath.length() == 0);

  // A current file that is gone cannot be deleted; the menu stays.
  ASSERT_EQ(qofMenuPaletteWriter().write(path("gone.qommenu").c_str(), *menu), 0);
  ASSERT_TRUE(palette.openMenu(path("gone.qommenu").c_str()));
  DeleteFileA(path("gone.qommenu").c_str());
  g_script = PaletteScript();
  command(6406);
  EXPECT_EQ(g_script.boxes,
            (std::vector<std::string>{"「 gone 」を削除しますか？", "削除に失敗しました。"}));
  EXPECT_EQ(str(menu->currentPath), path("gone.qommenu"));
  EXPECT_EQ(tabs(), "A *B C");
}

// An unreadable file: the read error with its path, then an empty menu
// named after it that stays current (and is what the settings keep).
TEST_F(PaletteTest, AnUnreadableFileLeavesAnEmptyMenuNamedAfterIt) {
  qoTestWriteFile(path("broken.qommenu"), "QOMV-MENU-PALL broken");
  EXPECT_FALSE(palette.openMenu(path("broken.qommenu").c_str()));
  EXPECT_EQ(g_script.boxes,
            std::vector<std::string>{"ファイルの読み込みに失敗しました。\n\n" + path("broken.qommenu")});
  EXPECT_EQ(tabs(), "");
  ASSERT_EQ(menu->entries.count(), 3);
  EXPECT_EQ(str(static_cast<qocUserMenuFileChooser*>(menu->fileChooser())->title), "broken");
  EXPECT_EQ(str(menu->currentPath), path("broken.qommenu"));
  EXPECT_EQ(lastFile(), path("broken.qommenu"));
  EXPECT_FALSE(menu->modified);
  EXPECT_FALSE(markShown());
  // A missing file is reported alike.
  g_script = PaletteScript();
  EXPECT_FALSE(palette.openMenu(path("missing.qommenu").c_str()));
  EXPECT_EQ(g_script.boxes.size(), 1u);
  EXPECT_EQ(lastFile(), path("missing.qommenu"));
}

// Reset writes the built-in menu to "default.qommenu"; opening the default
// never reads that file back.
TEST_F(PaletteTest, TheDefaultMenuIsAlwaysTheBuiltInOne) {
  buildSmallMenu();
  g_script.boxAnswers = {IDNO};
  command(6403);
  EXPECT_EQ(g_script.boxes, std::vector<std::string>{"「 default 」を初期設定に戻しますか？"});
  EXPECT_FALSE(fileThere(path("default.qommenu")));
  EXPECT_EQ(tabs(), "A *B C");

  command(6403);
  ASSERT_TRUE(fileThere(path("default.qommenu")));
  EXPECT_TRUE(menu->currentPath.length() == 0);
  EXPECT_FALSE(menu->modified);
  qoTestWriteFile(path("default.qommenu"), "not a menu");
  g_script = PaletteScript();
  ASSERT_TRUE(palette.openMenu(path("default.qommenu").c_str()));
  EXPECT_TRUE(g_script.boxes.empty());
  qocUserMenuEntryList groups;
  menu->collectGroups(groups);
  EXPECT_EQ(groups.count(), 25);
  EXPECT_EQ(lastFile(), "");
}

// A new menu: the question first, the save dialog from "new" in the menu
// folder, then one group "新規" written to the chosen file.
TEST_F(PaletteTest, ANewMenuIsOneGroupSavedToTheChosenFile) {
  buildSmallMenu();
  command(6418);
  g_script.boxAnswers = {IDCANCEL};
  command(6404);
  EXPECT_EQ(g_script.boxes, std::vector<std::string>{"メニューは編集されています。変更を保存しますか？"});
  EXPECT_TRUE(g_script.saveDialogs.empty());

  g_script = PaletteScript();
  g_script.boxAnswers = {IDNO};
  g_script.savePaths.push_back(path("fresh.qommenu"));
  command(6404);
  EXPECT_EQ(g_script.saveDialogs, std::vector<std::string>{path("new")});
  EXPECT_EQ(tabs(), "*新規");
  EXPECT_EQ(str(menu->currentPath), path("fresh.qommenu"));
  EXPECT_FALSE(menu->modified);
  // What the file holds is the new menu.
  buildSmallMenu();
  ASSERT_TRUE(palette.openMenu(path("fresh.qommenu").c_str()));
  EXPECT_EQ(tabs(), "*新規");
  EXPECT_EQ(menu->currentGroup->groupKey, "");
  EXPECT_EQ(lastFile(), path("fresh.qommenu"));
}

// The save-changes question: nothing to ask for an unmodified menu; No
// keeps the edits in memory; Yes saves to the current file.
TEST_F(PaletteTest, TheSaveChangesQuestionSettlesAnEditedMenu) {
  buildSmallMenu();
  ASSERT_EQ(qofMenuPaletteWriter().write(path("mine.qommenu").c_str(), *menu), 0);
  ASSERT_TRUE(palette.openMenu(path("mine.qommenu").c_str()));
  EXPECT_TRUE(palette.confirmSaveChanges());
  EXPECT_TRUE(g_script.boxes.empty());
  struct Case {
    int answer;
    bool result;
    bool modifiedAfter;
  } cases[] = {{IDCANCEL, false, true}, {IDNO, true, true}, {IDYES, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    menu->selectGroup(menu->findGroup("c"));
    command(6418);
    g_script = PaletteScript();
    g_script.boxAnswers = {c.answer};
    EXPECT_EQ(palette.confirmSaveChanges(), c.result);
    EXPECT_EQ(g_script.boxes.size(), 1u);
    EXPECT_EQ(menu->modified, c.modifiedAfter);
  }
  // Yes wrote all three separators.
  buildSmallMenu();
  ASSERT_TRUE(palette.openMenu(path("mine.qommenu").c_str()));
  menu->selectGroup(menu->findGroup("c"));
  EXPECT_EQ(cells(), "| | *|");
}

}  // namespace
