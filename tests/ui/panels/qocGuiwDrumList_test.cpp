// The drum notation panel through its window: title, commands and their
// values, the enabled states, the context menu, adding, duplicating and
// deleting drums (with the builder told first and no pad left on a gone
// drum), and a held pad's note stopped before the pads go.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoPopupMenu.h"
#include "qoWinDropList.h"
#include "qocDrumDef.h"
#include "qocDrumList.h"
#include "qocDrumPad.h"
#include "qocGuiwDrumList.h"
#include "qocPartDrum.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocScoreHost.h"

namespace drumpanel {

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

// Note-offs and deletions of drums in order, kept outside the drums so
// that the order survives them.
std::vector<std::string> g_events;

// A drum that notes what it was asked to play.
class LoggedDrum : public qocDrumDef {
public:
  LoggedDrum(const char* drumName, unsigned char pad) {
    name = drumName;
    flagB = pad;
  }
  ~LoggedDrum() override { g_events.push_back("deleted " + str(name)); }
  bool playOn(int velocity, int) override {
    ons.push_back(velocity);
    return true;
  }
  bool playOff(int velocity) override {
    offs.push_back(velocity);
    g_events.push_back("off " + str(name));
    return true;
  }
  std::vector<int> ons, offs;
};

// Notes which drums it was told to forget, and whether each was still in
// the part's list at that moment.
class WatchingBuilder : public qocPerfBuilder {
public:
  bool forgetDrum(const qocDrumDef* drum) override {
    forgotten.push_back(drum);
    stillListed.push_back(list && list->indexOf(drum) >= 0);
    return qocPerfBuilder::forgetDrum(drum);
  }
  const qocDrumList* list = nullptr;
  std::vector<const qocDrumDef*> forgotten;
  std::vector<bool> stillListed;
};

// An instrument of the score's MIDI list with a name and variations.
class NamedSound : public qocPartSound {
public:
  NamedSound(const char* shown, std::vector<std::string> names) : label(shown), variations(names) {}
  bool displayName(qoStr& out) const override {
    out = label.c_str();
    return true;
  }
  bool hasVariations() const override { return !variations.empty(); }
  int variationCount() const override { return (int)variations.size(); }
  bool listVariations(qoStrList& list) const override {
    list.clear();
    for (const std::string& v : variations) list.append(qoStr(v.c_str()));
    return true;
  }
  int variationIndexOf(qoStr name) const override {
    for (size_t i = 0; i < variations.size(); ++i)
      if (variations[i] == str(name)) return (int)i;
    return -1;
  }
  std::string label;
  std::vector<std::string> variations;
};

std::vector<std::string> g_asked;
int g_answer = IDYES;
int scriptedBox(HWND__*, const char* text, const char*, unsigned) {
  g_asked.push_back(text);
  return g_answer;
}

std::vector<std::string> g_menu;
int g_menuChoice = 0;
int scriptedMenu(HMENU menu, UINT, int, int, HWND) {
  g_menu.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof(text);
    GetMenuItemInfoA(menu, i, TRUE, &info);
    g_menu.push_back((info.fType & MFT_SEPARATOR) ? std::string("-")
                                                  : std::to_string(info.wID) + " " + text);
  }
  return g_menuChoice;
}

class DrumPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    ASSERT_NE(score->appendPart(1), nullptr);
    part = static_cast<qocPartDrum*>(score->appendPart(3));
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->isDrum());
    part->name = "Drums";
    part->drums.deleteAll();
    kick = add("Kick", 1);
    snare = add("Snare", 1);
    hat = add("HiHat", 0);
    builder.list = &part->drums;
    previousBuilder = qocPerfBuilder::setInstance(&builder);
    previousBox = qoMessageBoxInstall(&scriptedBox);
    previousMenu = qoPopupMenuInstall(&scriptedMenu);
    g_asked.clear();
    g_answer = IDYES;
    g_menuChoice = 0;
  }
  void TearDown() override {
    panel.close();
    pump();
    qoPopupMenuInstall(previousMenu);
    qoMessageBoxInstall(previousBox);
    qocPerfBuilder::setInstance(previousBuilder);
    qocScore::destroyGlobal();
  }
  LoggedDrum* add(const char* name, unsigned char pad) {
    LoggedDrum* drum = new LoggedDrum(name, pad);
    part->drums.append(drum);
    return drum;
  }
  void open() {
    ASSERT_TRUE(panel.bindPart(part));
    ASSERT_TRUE(panel.openUnder(&owner));
    pump();
    host.marks.clear();
  }
  void command(int id, LPARAM value, int code = 0) {
    SendMessageA(panel.hwnd, WM_COMMAND, MAKEWPARAM(id, code), value);
    pump();
  }
  void choose(int id, int row) { command(id, row, qoDropListChosen); }
  void selectRow(int row) {
    panel.grid.select(row);
    command(qocGuiwDrumList::kGrid, 9);
  }
  // Presses the pad's button dy below its top through the window.
  void pressPad(int pad, int dy) {
    const qoRect b = qocGuiwDrumPads::buttonOf(panel.pads.pads.at(pad));
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b.x + 20, b.y + dy));
    pump();
  }
  void releasePad(int pad) {
    const qoRect b = qocGuiwDrumPads::buttonOf(panel.pads.pads.at(pad));
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(b.x + 20, b.y + 20));
    pump();
  }
  std::string names() {
    std::string out;
    for (int i = 0; i < part->drums.count(); ++i) out += (i ? "," : "") + str(part->drums.at(i)->name);
    return out;
  }
  bool padOn(const qocDrumDef* drum) {
    for (int i = 0; i < panel.pads.pads.count(); ++i)
      if (panel.pads.pads.at(i)->drum == drum) return true;
    return false;
  }

  qocScore* score = nullptr;
  qocPartDrum* part = nullptr;
  LoggedDrum *kick = nullptr, *snare = nullptr, *hat = nullptr;
  WatchingBuilder builder;
  qocPerfBuilder* previousBuilder = nullptr;
  ModifiedHost host;
  Owner owner;
  qocGuiwDrumList panel;
  qoMessageBoxFn previousBox = nullptr;
  qoPopupMenuFn previousMenu = nullptr;
};

TEST_F(DrumPanelTest, OpensForItsDrumPartWithTitleSizeAndFirstDrum) {
  qocGuiwDrumList alone;
  EXPECT_FALSE(alone.openUnder(nullptr));
  EXPECT_FALSE(alone.openUnder(&owner));  // no part bound
  EXPECT_FALSE(alone.setup(nullptr, score->getPart(0)));  // not a drum part
  EXPECT_FALSE(panel.padsShown());
  open();
  EXPECT_TRUE(panel.isOpen());
  EXPECT_TRUE(panel.padsShown());
  char title[128] = "";
  GetWindowTextA(panel.hwnd, title, sizeof(title));
  EXPECT_EQ(std::string(title), "ドラム譜の設定 - ﾊﾟｰﾄ 1 - Drums");
  int w = 0, h = 0;
  panel.preferredSize(w, h);
  EXPECT_EQ(w, 836 + 8);
  EXPECT_EQ(h, 72 + 20 + 198);
  EXPECT_EQ(panel.grid.rect.width, 340);
  EXPECT_EQ(panel.pads.rect.y + panel.pads.rect.height, h - 4);
  EXPECT_EQ(panel.selectedDrum(), kick);
  EXPECT_EQ(panel.pads.pads.count(), 10);
  EXPECT_EQ(panel.pads.pads.at(0)->drum, kick);
  EXPECT_EQ(panel.pads.pads.at(1)->drum, snare);
  EXPECT_EQ(panel.pads.pads.at(2)->drum, nullptr);
  // An unnamed part has the caption alone.
  part->name = "";
  panel.setup(nullptr, part);
  EXPECT_EQ(str(panel.title), "ドラム譜の設定 - ﾊﾟｰﾄ 1");
}

// The panel goes with its part (deleted, or the score replaced) while its
// window is open: the window goes with it.
TEST_F(DrumPanelTest, ThePanelsWindowGoesWithThePanel) {
  HWND window = nullptr;
  {
    qocGuiwDrumList other;
    ASSERT_TRUE(other.bindPart(part));
    ASSERT_TRUE(other.openUnder(&owner));
    window = other.hwnd;
    ASSERT_TRUE(IsWindow(window));
  }
  pump();
  EXPECT_FALSE(IsWindow(window));
}

// Every selector's value reaches the selected drum and marks the document.
TEST_F(DrumPanelTest, CommandsWriteTheSelectedDrum) {
  open();
  selectRow(1);
  struct Case {
    int command;
    int row;  // of the selector's list
    std::function<bool()> holds;
  };
  const Case cases[] = {
      {qocGuiwDrumList::kShape, 0, [&] { return snare->head == 2; }},
      {qocGuiwDrumList::kShape, 1, [&] { return snare->head == 3; }},
      {qocGuiwDrumList::kDirection, 1, [&] { return snare->direction == 1; }},
      {qocGuiwDrumList::kDirection, 0, [&] { return snare->direction == -1; }},
      {qocGuiwDrumList::kOrnament, 2, [&] { return snare->ornament == 2; }},
      {qocGuiwDrumList::kOrnamentSide, 1, [&] { return snare->ornamentSide == 2; }},
      {qocGuiwDrumList::kOrnamentSide, 0, [&] { return snare->ornamentSide == 1; }},
      {qocGuiwDrumList::kReceiveNote, 37, [&] { return snare->receivedNote.noteSet && snare->receivedNote.note == 36; }},
      {qocGuiwDrumList::kReceiveNote, 0, [&] { return !snare->receivedNote.noteSet; }},
      {qocGuiwDrumList::kInstrument, 0, [&] { return snare->sound.activeSetting() == nullptr; }},
  };
  for (const Case& c : cases) {
    host.marks.clear();
    choose(c.command, c.row);
    EXPECT_TRUE(c.holds()) << c.command << " row " << c.row;
    EXPECT_FALSE(host.marks.empty()) << c.command;
  }
  // The position comes from the spin control.
  for (int value : {-11, 11, 0, -3}) {
    panel.positionField.setValue(value);
    command(qocGuiwDrumList::kPosition, 15);
    EXPECT_EQ(snare->row, value);
  }
  EXPECT_EQ(panel.positionField.value(), -3);
  EXPECT_EQ(kick->row, 0);  // only the selected drum changes
  EXPECT_EQ(kick->head, 3);
  // The fields show the drum.
  EXPECT_EQ(str(panel.shapeField.text()), "バツ印");
  EXPECT_EQ(str(panel.directionField.text()), "上");
  EXPECT_EQ(str(panel.ornamentField.text()), "ｵｰﾌﾟﾝ");
  EXPECT_EQ(str(panel.ornamentSideField.text()), "旗側");
  EXPECT_EQ(str(panel.receiveField.text()), "OFF");
  EXPECT_EQ(str(panel.instrumentField.text()), "OFF");
  EXPECT_EQ(str(panel.variationField.text()), "normal");
}

// The instrument list is the score's settings of the sound mode, refilled
// when it opens; the variation list is the drum's instrument's.
TEST_F(DrumPanelTest, PlayInstrumentAndVariationFollowTheScoresInstruments) {
  qocPartSoundList* midi = score->soundSettingList(1);
  ASSERT_NE(midi, nullptr);
  midi->append(new NamedSound("Piano", {}));
  NamedSound* kit = new NamedSound("Standard Kit", {"normal", "room", "power"});
  midi->append(kit);
  open();
  selectRow(1);
  auto pressField = [&](qoCtrl& field) {
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(field.rect.x + 5, field.rect.y + field.rect.height / 2));
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(field.rect.x + 5, field.rect.y + 5));
    pump();
  };
  pressField(panel.instrumentField);
  ASSERT_EQ(panel.instrumentList.choices.count(), 3);
  EXPECT_EQ(str(panel.instrumentList.choices.labelAt(0)), "OFF");
  EXPECT_EQ(str(panel.instrumentList.choices.labelAt(2)), "Standard Kit");
  if (panel.instrumentList.hwnd) panel.instrumentList.destroyWindow();
  choose(qocGuiwDrumList::kInstrument, 2);
  EXPECT_EQ(snare->sound.activeSetting(), kit);
  EXPECT_EQ(panel.instrumentIndex(kit), 2);
  EXPECT_EQ(panel.instrumentIndex(nullptr), 0);
  EXPECT_EQ(str(panel.instrumentField.text()), "Standard Kit");
  EXPECT_EQ(str(panel.variationField.text()), "normal");
  EXPECT_FALSE(panel.variationField.disabled);
  pressField(panel.variationField);
  ASSERT_EQ(panel.variationList.choices.count(), 3);
  if (panel.variationList.hwnd) panel.variationList.destroyWindow();
  choose(qocGuiwDrumList::kVariation, 2);
  EXPECT_EQ(str(snare->variationName()), "power");
  EXPECT_EQ(snare->variationIndex(), 2);
  EXPECT_EQ(str(panel.variationField.text()), "power");
  // Another instrument of the list, then "OFF".
  choose(qocGuiwDrumList::kInstrument, 1);
  EXPECT_NE(snare->sound.activeSetting(), kit);
  EXPECT_TRUE(panel.variationField.disabled);  // the piano offers none
  choose(qocGuiwDrumList::kInstrument, 0);
  EXPECT_EQ(snare->sound.activeSetting(), nullptr);
  EXPECT_EQ(str(panel.instrumentField.text()), "OFF");
  EXPECT_EQ(str(panel.variationField.text()), "normal");  // without an instrument
  EXPECT_EQ(str(snare->variationName()), "power");        // kept for the next one
}

TEST_F(DrumPanelTest, WithoutASelectedDrumNothingChangesAndControlsAreOff) {
  open();
  panel.grid.clearSelection();
  command(qocGuiwDrumList::kGrid, 8);
  for (int id : {qocGuiwDrumList::kShape, qocGuiwDrumList::kDirection, qocGuiwDrumList::kOrnament,
                 qocGuiwDrumList::kReceiveNote})
    choose(id, 0);
  command(qocGuiwDrumList::kDuplicate, 0);
  command(qocGuiwDrumList::kDelete, 0);
  EXPECT_EQ(names(), "Kick,Snare,HiHat");
  EXPECT_EQ(kick->head, 3);
  EXPECT_TRUE(g_asked.empty());
  EXPECT_TRUE(panel.shapeField.disabled);
  EXPECT_TRUE(panel.positionField.disabled);
  EXPECT_TRUE(panel.instrumentLabel.disabled);
  EXPECT_FALSE(panel.grid.disabled);
  EXPECT_EQ(str(panel.shapeField.text()), "");
  // Selected: the ornament side waits for an ornament; the variation for
  // an instrument with variations.
  selectRow(0);
  EXPECT_FALSE(panel.shapeField.disabled);
  EXPECT_TRUE(panel.ornamentSideField.disabled);
  EXPECT_TRUE(panel.variationField.disabled);
  choose(qocGuiwDrumList::kOrnament, 1);
  EXPECT_FALSE(panel.ornamentSideField.disabled);
}

TEST_F(DrumPanelTest, AddAboveBelowAndDuplicate) {
  open();
  selectRow(1);
  command(qocGuiwDrumList::kAddAbove, 0);
  EXPECT_EQ(names(), "Kick,New Drum,Snare,HiHat");
  qocDrumDef* added = part->drums.at(1);
  EXPECT_EQ(panel.selectedDrum(), added);
  EXPECT_EQ(added->flagB, 0);
  EXPECT_EQ(added->row, 0);
  EXPECT_EQ(added->head, 3);
  EXPECT_EQ(added->direction, -1);
  EXPECT_EQ(added->ornament, 0);
  EXPECT_EQ(added->ornamentSide, 1);
  selectRow(3);
  command(qocGuiwDrumList::kAddBelow, 0);
  EXPECT_EQ(names(), "Kick,New Drum,Snare,HiHat,New Drum");
  EXPECT_EQ(panel.selectedDrum(), part->drums.at(4));
  panel.grid.clearSelection();
  command(qocGuiwDrumList::kAddBelow, 0);  // nothing selected: at the end
  EXPECT_EQ(part->drums.count(), 6);
  EXPECT_EQ(panel.selectedDrum(), part->drums.at(5));
  // A copy of the snare lands right after it with its fields.
  snare->row = -5;
  snare->ornament = 1;
  selectRow(2);
  command(qocGuiwDrumList::kDuplicate, 0);
  qocDrumDef* copy = part->drums.at(3);
  EXPECT_EQ(str(copy->name), "Snare");
  EXPECT_EQ(copy->row, -5);
  EXPECT_EQ(copy->ornament, 1);
  EXPECT_EQ(copy->flagB, 1);
  EXPECT_EQ(panel.selectedDrum(), copy);
  EXPECT_TRUE(padOn(copy));  // a flagged copy gets a pad at once
}

TEST_F(DrumPanelTest, DeleteAsksThenTellsTheBuilderBeforeTheDrumGoes) {
  open();
  selectRow(1);
  g_answer = IDNO;
  command(qocGuiwDrumList::kDelete, 0);
  EXPECT_EQ(g_asked, std::vector<std::string>{"「 2 - Snare 」を削除しますか？"});
  EXPECT_EQ(names(), "Kick,Snare,HiHat");
  EXPECT_TRUE(builder.forgotten.empty());
  g_answer = IDYES;
  command(qocGuiwDrumList::kDelete, 0);
  EXPECT_EQ(names(), "Kick,HiHat");
  ASSERT_EQ(builder.forgotten.size(), 1u);
  EXPECT_EQ(builder.stillListed, std::vector<bool>{true});
  EXPECT_EQ(panel.selectedDrum(), hat);  // the drum now at the same index
  EXPECT_EQ(panel.pads.pads.at(1)->drum, nullptr);
  // The last drum leaves no selection behind it.
  selectRow(1);
  command(qocGuiwDrumList::kDelete, 0);
  EXPECT_EQ(panel.selectedDrum(), nullptr);
  EXPECT_FALSE(host.marks.empty());
}

TEST_F(DrumPanelTest, DeleteAllWhileAPadIsHeldStopsItsNoteAndLeavesNoPadOnAGoneDrum) {
  open();
  pressPad(1, 40);
  ASSERT_EQ(snare->ons, std::vector<int>{127});
  ASSERT_EQ(panel.pads.held, panel.pads.pads.at(1));
  g_answer = IDNO;
  command(qocGuiwDrumList::kDeleteAll, 0);
  EXPECT_EQ(g_asked.back(), "全てのドラムを削除しますか？");
  EXPECT_EQ(part->drums.count(), 3);
  EXPECT_TRUE(snare->offs.empty());
  g_answer = IDYES;
  g_events.clear();
  command(qocGuiwDrumList::kDeleteAll, 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"off Snare", "deleted Kick", "deleted Snare",
                                                 "deleted HiHat"}));
  EXPECT_EQ(part->drums.count(), 0);
  EXPECT_EQ(builder.forgotten.size(), 3u);
  EXPECT_EQ(builder.stillListed, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(panel.pads.held, nullptr);
  for (int i = 0; i < panel.pads.pads.count(); ++i) EXPECT_EQ(panel.pads.pads.at(i)->drum, nullptr);
  EXPECT_EQ(panel.selectedDrum(), nullptr);
  // The release that follows finds nothing to stop.
  releasePad(1);
  EXPECT_EQ(panel.pads.held, nullptr);
}

// A held pad's note ends before the pads are rebuilt and before the
// panel closes.
TEST_F(DrumPanelTest, HeldPadIsStoppedBeforeReloadAndClose) {
  open();
  pressPad(0, 0);
  EXPECT_EQ(kick->ons, std::vector<int>{1});
  pressPad(1, 20);  // a second press while held does nothing
  EXPECT_TRUE(snare->ons.empty());
  // The pad flag of another drum changes: the pads reload.
  hat->flagB = 1;
  command(qocGuiwDrumList::kPadFlag, 0);
  EXPECT_EQ(kick->offs, std::vector<int>{0});
  EXPECT_EQ(panel.pads.held, nullptr);
  EXPECT_EQ(panel.pads.pads.at(2)->drum, hat);
  releasePad(0);  // the button comes up: nothing is left to stop
  EXPECT_EQ(kick->offs.size(), 1u);
  pressPad(2, 20);
  EXPECT_EQ(hat->ons, std::vector<int>{63});
  panel.close();
  EXPECT_EQ(hat->offs, std::vector<int>{0});
  EXPECT_FALSE(panel.isOpen());
  // The owner going takes the window with it: the held note ends too.
  panel.openUnder(&owner);
  pump();
  releasePad(2);
  pressPad(2, 20);
  ASSERT_EQ(panel.pads.held, panel.pads.pads.at(2));
  owner.destroyWindow();
  pump();
  EXPECT_FALSE(panel.isOpen());
  EXPECT_EQ(hat->offs, (std::vector<int>{0, 0}));
  EXPECT_EQ(panel.pads.held, nullptr);
}

TEST_F(DrumPanelTest, DeletingTheHeldDrumStopsItFirst) {
  // The drum notes its note-off and its deletion outside itself, so the
  // order survives the drum.
  struct OffRecord {
    std::vector<std::string> events;
  };
  static OffRecord record;
  record.events.clear();
  class NotingDrum : public qocDrumDef {
  public:
    explicit NotingDrum(const char* n) {
      name = n;
      flagB = 1;
    }
    ~NotingDrum() override { record.events.push_back("deleted"); }
    bool playOn(int, int) override { return true; }
    bool playOff(int) override {
      record.events.push_back("off");
      return true;
    }
  };
  part->drums.insert(0, new NotingDrum("Tom"));
  open();
  pressPad(0, 20);
  selectRow(0);
  command(qocGuiwDrumList::kDelete, 0);
  EXPECT_EQ(record.events, (std::vector<std::string>{"off", "deleted"}));
  EXPECT_EQ(panel.pads.held, nullptr);
  EXPECT_EQ(panel.pads.pads.at(0)->drum, kick);
}

TEST_F(DrumPanelTest, ContextMenuFollowsSelectionAndList) {
  open();
  // A right press on a row asks for the menu.
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(panel.grid.cellRectById(x, y, w, h, 0, qocGuiwDrumGrid::kNameColumn));
  SendMessageA(panel.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x + 5, y + h / 2));
  SendMessageA(panel.hwnd, WM_RBUTTONUP, 0, MAKELPARAM(x + 5, y + h / 2));
  pump();
  EXPECT_EQ(g_menu, (std::vector<std::string>{"5519 ドラムの追加(上)", "5520 ドラムの追加(下)",
                                               "5521 ドラムの複製", "5522 ドラムの削除", "-",
                                               "5523 ドラムを全て削除", "-", "9999 キャンセル"}));
  panel.grid.clearSelection();
  g_menuChoice = qocGuiwDrumList::kAddBelow;  // the chosen item comes back as a command
  command(qocGuiwDrumList::kGrid, 16);
  pump();
  EXPECT_EQ(g_menu, (std::vector<std::string>{"5520 ドラムの追加", "-", "5523 ドラムを全て削除", "-",
                                               "9999 キャンセル"}));
  EXPECT_EQ(names(), "Kick,Snare,HiHat,New Drum");
  g_menuChoice = 0;
  part->drums.deleteAll();
  panel.setup(nullptr, part);
  command(qocGuiwDrumList::kGrid, 16);
  EXPECT_EQ(g_menu, (std::vector<std::string>{"5520 ドラムの追加", "-", "9999 キャンセル"}));
  command(qocGuiwDrumList::kCancel, 0);
  EXPECT_EQ(part->drums.count(), 0);
}

TEST_F(DrumPanelTest, GridNotificationsAndRenaming) {
  open();
  // A move reported by the grid selects and applies the moved drum.
  panel.grid.select(2);
  panel.grid.moveRow(0, 2);
  host.marks.clear();
  command(qocGuiwDrumList::kGrid, 18);
  EXPECT_EQ(names(), "HiHat,Kick,Snare");
  EXPECT_EQ(panel.selectedDrum(), hat);
  EXPECT_FALSE(host.marks.empty());
  host.marks.clear();
  for (int code : {10, 11, 12, 13, 14, 15, 17}) command(qocGuiwDrumList::kGrid, code);
  EXPECT_TRUE(host.marks.empty());
  // A press on the pad column inverts the flag and the pads follow.
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(panel.grid.cellRectById(x, y, w, h, 0, qocGuiwDrumGrid::kPadColumn));
  SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + w / 2, y + h / 2));
  SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x + w / 2, y + h / 2));
  pump();
  EXPECT_EQ(hat->flagB, 1);
  EXPECT_TRUE(padOn(hat));
  EXPECT_EQ(panel.pads.pads.at(0)->drum, hat);
  // Renaming in place: a second press on the selected row's name edits.
  ASSERT_TRUE(panel.grid.cellRectById(x, y, w, h, 0, qocGuiwDrumGrid::kNameColumn));
  SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 5, y + h / 2));
  SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x + 5, y + h / 2));
  pump();
  ASSERT_NE(panel.editor.hwnd, nullptr);
  SetWindowTextA(panel.editor.hwnd, "Closed Hat");
  SendMessageA(panel.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  pump();
  EXPECT_EQ(str(hat->name), "Closed Hat");
}

}  // namespace drumpanel
