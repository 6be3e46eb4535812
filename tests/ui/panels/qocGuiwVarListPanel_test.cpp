// The variation panel of a normal part through its window: the menu
// commands that add, duplicate and delete variations, the questions before
// deleting and the performance builder told before a variation goes, the
// condition and sound selectors, the hint, names typed in two places, the
// context menu and the title.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoPopupMenu.h"
#include "qocGuiwVarList.h"
#include "qocPart.h"
#include "qocPartNormal.h"
#include "qocPartSound.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocVariation.h"
#include "qocVariationList.h"

namespace varpanel {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class Owner : public qoWin {
public:
  Owner() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(200, 100);
    createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
  }
  ~Owner() override { destroyWindow(); }
};

class ModifiedHost : public qocScoreHost {
public:
  ModifiedHost() { before = install(this); }
  ~ModifiedHost() override { install(before); }
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool flag) override {
    marks.push_back(flag);
    return true;
  }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  std::vector<bool> marks;
  qocScoreHost* before = nullptr;
};

// The real builder, noting for each variation it is told to forget
// whether the list still held it then.
class WatchingBuilder : public qocPerfBuilder {
public:
  bool forgetVariation(const qocVariation* variation) override {
    forgotten.push_back(variation);
    stillListed.push_back(watched && watched->indexOf(variation) >= 0);
    return qocPerfBuilder::forgetVariation(variation);
  }
  std::vector<const qocVariation*> forgotten;
  std::vector<bool> stillListed;
  const qocVariationList* watched = nullptr;
};

std::vector<std::string> g_asked;
int g_answer = IDNO;
int scriptedBox(HWND__*, const char* text, const char*, unsigned) {
  g_asked.push_back(text);
  return g_answer;
}

std::vector<std::string> g_menu;
int g_menuAnswer = 0;
int scriptedMenu(HMENU menu, UINT, int, int, HWND) {
  g_menu.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {0};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
      g_menu.push_back("-");
      continue;
    }
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    g_menu.push_back(std::to_string(info.wID) + " " + text);
  }
  return g_menuAnswer;
}

class VarPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    ASSERT_NE(score->appendPart(1), nullptr);
    part = static_cast<qocPartNormal*>(score->appendPart(2));
    ASSERT_NE(part, nullptr);
    previousBox = qoMessageBoxInstall(&scriptedBox);
    previousMenu = qoPopupMenuInstall(&scriptedMenu);
    previousBuilder = qocPerfBuilder::setInstance(&builder);
    builder.watched = &part->variations;
    g_asked.clear();
    g_menu.clear();
    g_answer = IDNO;
    g_menuAnswer = 0;
  }
  void TearDown() override {
    if (panel.hwnd) panel.destroyWindow();
    pump();
    qocPerfBuilder::setInstance(previousBuilder);
    qoPopupMenuInstall(previousMenu);
    qoMessageBoxInstall(previousBox);
    qocScore::destroyGlobal();
  }
  void addVariations(std::vector<const char*> names) {
    for (const char* name : names) {
      qocVariation* variation = new qocVariation();
      variation->partVariation = name;
      part->variations.add(variation);
    }
  }
  void open() {
    ASSERT_TRUE(panel.attach(nullptr, part));
    ASSERT_TRUE(panel.openUnder(&owner));
    pump();
    host.marks.clear();
  }
  void command(int id, int code = 0, LPARAM value = 0) {
    SendMessageA(panel.hwnd, WM_COMMAND, MAKEWPARAM(id, code), value);
    pump();
  }
  void choose(int id, int position) { command(id, qoDropListChosen, position); }
  void press(int x, int y) {
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  void click(const qoCtrl& control) {
    press(control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2);
  }
  void pressCell(int row, int columnId) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(panel.grid.cellRectById(x, y, w, h, row, columnId));
    press(x + w / 2, y + h / 2);
  }
  void type(const char* text) {
    ASSERT_NE(panel.editor.hwnd, nullptr);
    SetWindowTextA(panel.editor.hwnd, text);
    SendMessageA(panel.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pump();
  }
  void select(int row) { panel.grid.selectVariation(part->variations.at(row)); }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < part->variations.count(); ++i) out.push_back(str(part->variations.at(i)->partVariation));
    return out;
  }
  int selectedRow() { return part->variations.indexOf(panel.selectedVariation()); }
  std::string hint() { return str(panel.hintLabel.text()); }

  qocScore* score = nullptr;
  qocPartNormal* part = nullptr;
  ModifiedHost host;
  WatchingBuilder builder;
  Owner owner;
  qocGuiwVarList panel;
  qoMessageBoxFn previousBox = nullptr;
  qoPopupMenuFn previousMenu = nullptr;
  qocPerfBuilder* previousBuilder = nullptr;
};

// The menu commands 5535..5539 from a selection, each a change of the
// list, marked at once.
TEST_F(VarPanelTest, MenuCommandsAddDuplicateAndDelete) {
  const struct {
    int command;
    int selected;  // -1: none
    int answer;
    std::vector<std::string> after;
    int selectedAfter;  // -1: none
    bool marked;
  } cases[] = {
      {5535, 1, IDYES, {"A", "", "B", "C"}, 1, true},
      {5536, 1, IDYES, {"A", "B", "", "C"}, 2, true},
      {5535, -1, IDYES, {"A", "B", "C", ""}, 3, true},  // nothing selected: appended
      {5536, -1, IDYES, {"A", "B", "C", ""}, 3, true},
      {5537, 1, IDYES, {"A", "B", "B", "C"}, 2, true},
      {5537, -1, IDYES, {"A", "B", "C"}, -1, false},
      {5538, 1, IDNO, {"A", "B", "C"}, 1, false},  // declined
      {5538, 1, IDYES, {"A", "C"}, 1, true},       // the next takes its place
      {5538, 2, IDYES, {"A", "B"}, -1, true},      // the last: no selection
      {5538, -1, IDYES, {"A", "B", "C"}, -1, false},
      {5539, 0, IDNO, {"A", "B", "C"}, 0, false},
      {5539, 0, IDYES, {}, -1, true},
  };
  for (const auto& c : cases) {
    part->variations.clear();
    addVariations({"A", "B", "C"});
    open();
    if (c.selected < 0)
      panel.grid.clearSelection();
    else
      select(c.selected);
    g_answer = c.answer;
    command(c.command);
    EXPECT_EQ(names(), c.after) << c.command << " from " << c.selected;
    EXPECT_EQ(selectedRow(), c.selectedAfter) << c.command << " from " << c.selected;
    EXPECT_EQ(!host.marks.empty(), c.marked) << c.command << " from " << c.selected;
    panel.destroyWindow();
    pump();
  }
}

// A duplicate takes over every field of the original; a new variation
// plays in the current sound mode.
TEST_F(VarPanelTest, ADuplicateCopiesEveryField) {
  addVariations({"Pizz"});
  qocVariation* original = part->variations.at(0);
  original->noteHead = 3;
  original->decoration = 2;
  original->soundVariation = "soft";
  open();
  command(qocGuiwVarList::kDuplicate);
  ASSERT_EQ(part->variations.count(), 2);
  qocVariation* copy = part->variations.at(1);
  EXPECT_NE(copy, original);
  EXPECT_EQ(str(copy->partVariation), "Pizz");
  EXPECT_EQ(copy->noteHead, 3);
  EXPECT_EQ(copy->decoration, 2);
  EXPECT_EQ(str(copy->soundVariation), "soft");
  EXPECT_EQ(copy->sound.kind, qocGuiwVarList::soundMode());
  EXPECT_EQ(panel.selectedVariation(), copy);
  command(qocGuiwVarList::kAddBelow);
  EXPECT_EQ(part->variations.at(2)->sound.kind, qocGuiwVarList::soundMode());
}

// The questions name the variation by position and name; the builder is
// told of each variation while the list still holds it, and no further.
TEST_F(VarPanelTest, TheBuilderForgetsAVariationBeforeItGoes) {
  addVariations({"A", "B", "C"});
  open();
  select(1);
  qocVariation* doomed = part->variations.at(1);
  g_answer = IDNO;
  command(qocGuiwVarList::kDelete);
  EXPECT_EQ(g_asked, std::vector<std::string>{"「 2 - B 」を削除しますか？"});
  EXPECT_TRUE(builder.forgotten.empty());
  g_answer = IDYES;
  command(qocGuiwVarList::kDelete);
  EXPECT_EQ(builder.forgotten, std::vector<const qocVariation*>{doomed});
  EXPECT_EQ(builder.stillListed, std::vector<bool>{true});
  builder.forgotten.clear();
  builder.stillListed.clear();
  g_asked.clear();
  std::vector<const qocVariation*> all = {part->variations.at(0), part->variations.at(1)};
  command(qocGuiwVarList::kDeleteAll);
  EXPECT_EQ(g_asked, std::vector<std::string>{"全てのバリエーションを削除しますか？"});
  EXPECT_EQ(builder.forgotten, all);
  EXPECT_EQ(builder.stillListed, (std::vector<bool>{true, true}));
  EXPECT_EQ(part->variations.count(), 0);
  EXPECT_EQ(panel.selectedVariation(), nullptr);
}

// A variation without a name, note head or accent carries the hint; any
// one of the three removes it.
TEST_F(VarPanelTest, TheHintAsksForALinkCondition) {
  const char* const kHint = "※ 楽譜との連動条件を設定してください。";
  const struct {
    int control;  // 0: the name field
    int position;
    const char* head;
    const char* accent;
  } cases[] = {
      {0, 0, "なし", "なし"},
      {qocGuiwVarList::kHead, 1, "黒玉", "なし"},
      {qocGuiwVarList::kHead, 2, "バツ印", "なし"},
      {qocGuiwVarList::kAccent, 1, "なし", "ｱｸｾﾝﾄ"},
      {qocGuiwVarList::kAccent, 2, "なし", "ｵｰﾌﾟﾝ"},
  };
  for (const auto& c : cases) {
    part->variations.clear();
    addVariations({""});
    open();
    EXPECT_EQ(hint(), kHint);
    if (c.control == 0) {
      click(panel.nameField);
      type("arco");
    } else {
      choose(c.control, c.position);
    }
    EXPECT_EQ(hint(), "") << c.control << " " << c.position;
    EXPECT_EQ(str(panel.headField.text()), c.head);
    EXPECT_EQ(str(panel.accentField.text()), c.accent);
    EXPECT_EQ(host.marks, std::vector<bool>{true});
    panel.destroyWindow();
    pump();
  }
  EXPECT_EQ(part->variations.at(0)->decoration, 2);
  // Without a selection every control is empty and disabled.
  panel.attach(nullptr, part);
  panel.grid.clearSelection();
  panel.refreshValues();
  EXPECT_EQ(hint(), "");
  for (qoCtrl* control : {(qoCtrl*)&panel.nameField, (qoCtrl*)&panel.headField, (qoCtrl*)&panel.instrumentField,
                          (qoCtrl*)&panel.sourceField}) {
    EXPECT_TRUE(control->disabled);
    EXPECT_EQ(str(control->text()), "");
  }
  EXPECT_TRUE(panel.nameLabel.disabled);
  EXPECT_TRUE(panel.sourceLabel.disabled);
  EXPECT_FALSE(panel.grid.disabled);
}

// A name typed into the grid's cell and one typed into the name field are
// stored alike, and each marks the document.
TEST_F(VarPanelTest, NamesFromTheGridAndTheFieldAreStoredAlike) {
  addVariations({"old", "other"});
  open();
  pressCell(0, qocGuiwVarListGrid::kName);
  type("pizz");
  EXPECT_EQ(names(), (std::vector<std::string>{"pizz", "other"}));
  EXPECT_EQ(str(panel.nameField.text()), "pizz");
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  click(panel.nameField);
  type("arco");
  EXPECT_EQ(names(), (std::vector<std::string>{"arco", "other"}));
  EXPECT_EQ(host.marks, (std::vector<bool>{true, true}));
}

// "OFF" clears the sound of the current mode and shows "OFF" and
// "normal" with the source selector disabled; an instrument of the list
// becomes the sound.
TEST_F(VarPanelTest, TheInstrumentChoice) {
  const int mode = qocGuiwVarList::soundMode();
  qocPartSoundList* settings = score->soundSettingList(mode);
  ASSERT_NE(settings, nullptr);
  qocPartSound* first = mode == 1 ? settings->newMidi("A", 0, 1) : settings->newSu();
  qocPartSound* second = mode == 1 ? settings->newMidi("A", 0, 2) : settings->newSu();
  ASSERT_NE(second, nullptr);
  addVariations({"pizz"});
  open();
  EXPECT_EQ(str(panel.instrumentField.text()), "OFF");
  EXPECT_EQ(str(panel.sourceField.text()), "normal");
  EXPECT_TRUE(panel.sourceField.disabled);
  EXPECT_TRUE(panel.sourceLabel.disabled);
  click(panel.instrumentField);  // refills the choices
  ASSERT_EQ(panel.instrumentList.choices.count(), 3);
  EXPECT_EQ(str(panel.instrumentList.choices.labelAt(0)), "OFF");
  EXPECT_EQ(str(panel.instrumentList.choices.valueAt(2)), "2");
  choose(qocGuiwVarList::kInstrument, 2);
  qocVariation* variation = part->variations.at(0);
  EXPECT_EQ(variation->sound.activeSetting(), second);
  EXPECT_EQ(panel.instrumentKey(second), 2);
  EXPECT_EQ(panel.instrumentKey(first), 1);
  qoStr name;
  second->displayName(name);
  EXPECT_EQ(str(panel.instrumentField.text()), str(name));
  choose(qocGuiwVarList::kInstrument, 0);
  EXPECT_EQ(variation->sound.activeSetting(), nullptr);
  EXPECT_EQ(str(panel.instrumentField.text()), "OFF");
  EXPECT_EQ(str(panel.sourceField.text()), "normal");
  EXPECT_TRUE(panel.sourceField.disabled);
  EXPECT_EQ(host.marks, (std::vector<bool>{true, true}));
}

// The grid's right click brings the context menu: an empty list offers
// only adding and cancelling; a chosen entry arrives as its command.
TEST_F(VarPanelTest, TheContextMenuFollowsTheList) {
  open();
  command(qocGuiwVarList::kGrid, 0, 16);
  EXPECT_EQ(g_menu, (std::vector<std::string>{"5536 バリエーションの追加", "-", "9999 キャンセル"}));
  addVariations({"A"});
  panel.refreshPanel();
  select(0);
  g_menuAnswer = qocGuiwVarList::kDuplicate;
  command(qocGuiwVarList::kGrid, 0, 16);
  EXPECT_EQ(g_menu, (std::vector<std::string>{"5535 バリエーションの追加(上)", "5536 バリエーションの追加(下)",
                                              "5537 バリエーションの複製", "5538 バリエーションの削除", "-",
                                              "5539 バリエーションを全て削除", "-", "9999 キャンセル"}));
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "A"}));
  // A real right click on the grid opens it too.
  g_menu.clear();
  g_menuAnswer = 0;
  int x = 0, y = 0, w = 0, h = 0;
  panel.grid.cellRectById(x, y, w, h, 0, qocGuiwVarListGrid::kName);
  SendMessageA(panel.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x + 5, y + 5));
  SendMessageA(panel.hwnd, WM_RBUTTONUP, 0, MAKELPARAM(x + 5, y + 5));
  pump();
  EXPECT_EQ(g_menu.size(), 8u);
  // Other numbers are not the panel's.
  EXPECT_FALSE(panel.controlsCommand(&panel, 5544, 0));
  EXPECT_TRUE(panel.controlsCommand(&panel, qocGuiwVarList::kGrid, 12));
}

// A row dragged by its number moves the variation and keeps it selected.
TEST_F(VarPanelTest, ARowMovesByItsNumber) {
  addVariations({"A", "B", "C"});
  open();
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(panel.grid.cellRectById(x, y, w, h, 0, qocGuiwVarListGrid::kNumber));
  SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + w / 2, y + h / 2));
  const int dropY = y + 3 * h - 2;  // the gap after C
  SendMessageA(panel.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + w / 2, dropY));
  SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x + w / 2, dropY));
  pump();
  EXPECT_EQ(names(), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(selectedRow(), 2);
  EXPECT_FALSE(host.marks.empty());
}

// The title names the part when it has a name; the size follows the grid.
TEST_F(VarPanelTest, TitleAndSize) {
  part->name = "";
  open();
  char caption[128] = {0};
  GetWindowTextA(panel.hwnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "バリエーションの設定");
  part->name = "Violin";
  panel.setPartName(part);
  GetWindowTextA(panel.hwnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "バリエーションの設定 - Violin");
  char className[64] = {0};
  GetClassNameA(panel.hwnd, className, sizeof className);
  EXPECT_STREQ(className, "qocGuiwVarList");
  EXPECT_EQ(panel.iconId, 101);
  int width = 0, height = 0;
  panel.preferredSize(width, height);
  EXPECT_EQ(width, 60 + 120 + 50 + 20 + 390);
  EXPECT_EQ(height, 198 + 5 * 4);
}

}  // namespace varpanel
