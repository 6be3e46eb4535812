// The instrument-settings list's commands: the row menu per row state, the
// trackers' notifications, adding, duplicating, deleting and purging
// settings with every reference let go, muting and soloing all, and the
// dialogs a command opens first.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "qoMenuDrawList.h"
#include "qoPopupMenu.h"
#include "qoWinDialog.h"
#include "qoaSettings.h"
#include "qocDrumDef.h"
#include "qocGuiwInstSettings.h"
#include "qoCtrl.h"
#include "qocGridNotePreview.h"
#include "qocGuiwKeyChange.h"
#include "qocGuiwKeySelect.h"
#include "qocGuiwPlayChannel.h"
#include "qocGuiwSelInst.h"
#include "qocInstSettingRow.h"
#include "qocLoopPattern.h"
#include "qocLoopPatternSet.h"
#include "qocLoopTrack.h"
#include "qocPart.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocVariation.h"
#include "suRack.h"

namespace {

// ---- Answerers: message boxes, popup menus and modal dialogs

std::vector<std::string> g_cmdsAsked;  // every box's text
int g_cmdsBoxAnswer = IDYES;

int cmdsBox(HWND__*, const char* text, const char*, unsigned) {
  g_cmdsAsked.push_back(text ? text : "");
  return g_cmdsBoxAnswer;
}

// The menu's entries as command numbers, 0 for a separator.
std::vector<std::vector<int>> g_cmdsMenus;
int g_cmdsMenuAnswer = 0;

// Each entry's text and icon (a drawn entry's record; the plain text and
// -1 for any other entry), in menu order.
std::vector<std::pair<std::string, int>> g_cmdsMenuLooks;

int cmdsMenu(HMENU menu, UINT, int, int, HWND) {
  std::vector<int> ids;
  g_cmdsMenuLooks.clear();
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    ids.push_back((int)GetMenuItemID(menu, i));
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_FTYPE;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    qoMenuDrawItem* item = nullptr;
    if (info.fType & MFT_OWNERDRAW) item = reinterpret_cast<qoMenuDrawItem*>(info.dwItemData);
    if (item) {
      g_cmdsMenuLooks.push_back({item->text.text(), item->value});
    } else {
      char plain[128] = {0};
      GetMenuStringA(menu, i, plain, sizeof plain, MF_BYPOSITION);
      g_cmdsMenuLooks.push_back({plain, -1});
    }
  }
  g_cmdsMenus.push_back(ids);
  return g_cmdsMenuAnswer;
}

// The dialogs that ran, by kind, and how each was answered. The person
// types g_cmdsKey into the KEY selection and picks g_cmdsChannel in the
// play-channel dialog before answering.
std::vector<std::string> g_cmdsDialogs;
int g_cmdsDialogAnswer = IDCANCEL;
int g_cmdsKey = -1;
int g_cmdsChannel = -1;

// The panel dialogs end with OK as their OK button ends them (endOk; 0:
// nothing posted); the others get the answer posted.
int cmdsDialog(qoWinDialog* dialog) {
  bool ok = g_cmdsDialogAnswer == IDOK;
  if (qocGuiwPlayChannel* channel = dynamic_cast<qocGuiwPlayChannel*>(dialog)) {
    g_cmdsDialogs.push_back("play channel");
    if (g_cmdsChannel >= 0) {
      channel->chosen.name = "module B";
      channel->chosen.port = 1;
      channel->chosen.channel = g_cmdsChannel;
    }
    if (ok) return channel->endOk() * 0;
  } else if (qocGuiwKeySelect* select = dynamic_cast<qocGuiwKeySelect*>(dialog)) {
    g_cmdsDialogs.push_back("KEY select");
    if (g_cmdsKey >= 0) select->key = g_cmdsKey;
    if (ok) return select->endOk() * 0;
  } else if (qocGuiwKeyChange* change = dynamic_cast<qocGuiwKeyChange*>(dialog)) {
    g_cmdsDialogs.push_back("KEY change");
    // The person picks the "OFF" row, then confirms.
    change->grid.selectEntry(change->entries.at(0));
    change->onKeySelected();
    if (ok) return change->endOk() * 0;
  }
  else if (dynamic_cast<qocGuiwSelInst*>(dialog))
    g_cmdsDialogs.push_back("initial instrument");
  else
    g_cmdsDialogs.push_back("other");
  return g_cmdsDialogAnswer;
}

// The timeline builder as the panel tells it.
class TellingBuilder : public qocPerfBuilder {
public:
  bool forgetInstrumentSetting(const qocPartSound* setting) override {
    forgotten.push_back(setting);
    return qocPerfBuilder::forgetInstrumentSetting(setting);
  }
  std::vector<const qocPartSound*> forgotten;
};

// A panel that keeps the columns it was asked to redraw.
class RecordingPanel : public qocGuiwInstSettings {
public:
  bool redrawColumn(int type) override {
    redrawn.push_back(type);
    return qocGuiwInstSettings::redrawColumn(type);
  }
  std::vector<int> redrawn;
};

class qocGuiwInstSettingsCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    qoaSettings::instance()->clockMode = 1;
    boxBefore = qoMessageBoxInstall(&cmdsBox);
    menuBefore = qoPopupMenuInstall(&cmdsMenu);
    dialogBefore = qoWinDialogAnswerInstall(&cmdsDialog);
    g_cmdsAsked.clear();
    g_cmdsMenus.clear();
    g_cmdsDialogs.clear();
    g_cmdsBoxAnswer = IDYES;
    g_cmdsMenuAnswer = 0;
    g_cmdsDialogAnswer = IDCANCEL;
    g_cmdsKey = -1;
    g_cmdsChannel = -1;
  }
  void TearDown() override {
    qoWinDialogAnswerInstall(dialogBefore);
    qoPopupMenuInstall(menuBefore);
    qoMessageBoxInstall(boxBefore);
    qocScore::destroyGlobal();
    qoaSettings::destroyGlobal();
  }

  // count settings of the mode's kind in its list, named s0, s1, ...
  std::vector<qocPartSound*> fill(int mode, int count) {
    std::vector<qocPartSound*> made;
    qocPartSoundList* list = score->soundSettingList(mode);
    for (int i = 0; i < count; ++i) {
      qocPartSound* setting = mode == 1 ? static_cast<qocPartSound*>(new qocPartSoundMidi())
                                        : static_cast<qocPartSound*>(new qocPartSoundSu());
      list->append(setting);
      setting->name = strFormat("s%d", i);
      made.push_back(setting);
    }
    score->renumberSoundSettings();
    return made;
  }

  void build(qocGuiwInstSettings& panel, int mode) {
    qoaSettings::instance()->clockMode = mode;
    ASSERT_TRUE(panel.buildColumns());
    ASSERT_TRUE(panel.buildRows());
  }

  std::vector<qocPartSound*> order(int mode) {
    std::vector<qocPartSound*> out;
    qocPartSoundList* list = score->soundSettingList(mode);
    for (int i = 0; list && i < list->count(); ++i) out.push_back(list->get(i));
    return out;
  }

  qocScore* score = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
  qoPopupMenuFn menuBefore = nullptr;
  qoWinDialogAnswerFn dialogBefore = nullptr;
};

const int kSep = 0;

// The entries every row has, after those of a row with a setting.
std::vector<int> commonEntries() {
  return {5502, kSep, 5516, 5517, 5518, kSep, 5509, 5510, 5511, 5512, kSep, 5513, kSep, 9999};
}

std::vector<int> joined(std::vector<int> head) {
  std::vector<int> tail = commonEntries();
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The row menu as the popup answerer reads it: the module entry only in
// MIDI mode, the channel parameters only where the "詳細" cell is enabled
// (not for a MIDI setting without module), the ambience only in built-in
// mode; a row without setting gets only what needs none.
TEST_F(qocGuiwInstSettingsCommandsTest, TheRowMenuFollowsTheRowsState) {
  struct Case {
    const char* name;
    int mode;
    bool dropSetting;
    std::vector<int> entries;
  };
  const Case cases[] = {
      {"MIDI setting without module", 1, false, joined({5504, 5505, kSep})},
      {"built-in setting", 2, false, joined({5505, 5507, 5508, kSep})},
      {"MIDI row without setting", 1, true, commonEntries()},
      {"built-in row without setting", 2, true, commonEntries()},
  };
  for (const Case& c : cases) {
    fill(c.mode, 2);
    qocGuiwInstSettings panel;
    build(panel, c.mode);
    if (c.dropSetting) panel.rowRecord(1)->setting = nullptr;
    g_cmdsMenus.clear();
    EXPECT_TRUE(panel.showRowMenu(1)) << c.name;
    ASSERT_EQ(g_cmdsMenus.size(), 1u) << c.name;
    EXPECT_EQ(g_cmdsMenus[0], c.entries) << c.name;
    score->soundSettingList(c.mode)->deleteAll();
  }
  // Texts and icons of the fullest menu: a built-in setting's, and the
  // module entry of a MIDI one.
  fill(2, 1);
  {
    qocGuiwInstSettings panel;
    build(panel, 2);
    ASSERT_TRUE(panel.showRowMenu(0));
    const std::vector<std::pair<std::string, int>> looks = {
        {"楽器の変更", 66},
        {"ＣＨパラメータ画面を開く", 7},
        {"アンビエント画面を開く", 38},
        {"", -1},
        {"ドラム楽器(KEY)の変更", 65},
        {"", -1},
        {"全ミュート", 80},
        {"全ミュート解除", 81},
        {"全ソロ解除", 82},
        {"", -1},
        {"楽器設定の追加(上)", 49},
        {"楽器設定の追加(下)", 49},
        {"楽器設定の複製", 11},
        {"楽器設定の削除", 12},
        {"", -1},
        {"未使用の楽器設定を全て削除", 47},
        {"", -1},
        {"キャンセル", -1},
    };
    EXPECT_EQ(g_cmdsMenuLooks, looks);
  }
  score->soundSettingList(2)->deleteAll();
  fill(1, 1);
  {
    qocGuiwInstSettings panel;
    build(panel, 1);
    ASSERT_TRUE(panel.showRowMenu(0));
    ASSERT_FALSE(g_cmdsMenuLooks.empty());
    EXPECT_EQ(g_cmdsMenuLooks[0], (std::pair<std::string, int>{"音源とチャンネルの変更", 64}));
  }
  score->soundSettingList(1)->deleteAll();
  // No menu for a place without row.
  fill(1, 1);
  qocGuiwInstSettings panel;
  build(panel, 1);
  g_cmdsMenus.clear();
  EXPECT_FALSE(panel.showRowMenu(3));
  EXPECT_FALSE(panel.showRowMenu(-1));
  EXPECT_TRUE(g_cmdsMenus.empty());
}

// The trackers' command: 14 redraws the column the value's low word names
// (its high word is the row), 15 marks
// the document modified; the menu's cancel and unknown numbers do nothing.
TEST_F(qocGuiwInstSettingsCommandsTest, TheTrackersCommandRedrawsAndMarks) {
  fill(1, 2);
  RecordingPanel panel;
  build(panel, 1);
  score->modified = 0;
  EXPECT_TRUE(panel.runCommand(5493, 14, MAKELPARAM(9, 1)));
  EXPECT_EQ(panel.redrawn, std::vector<int>{9});
  EXPECT_EQ(score->modified, 0);
  EXPECT_TRUE(panel.runCommand(5493, 15, 9));
  EXPECT_EQ(panel.redrawn, std::vector<int>{9});
  EXPECT_EQ(score->modified, 1);
  score->modified = 0;
  EXPECT_TRUE(panel.runCommand(9999, 0, 0));
  EXPECT_FALSE(panel.runCommand(5496, 0, 0));  // the value edits' own
  EXPECT_EQ(score->modified, 0);
  EXPECT_EQ(order(1).size(), 2u);
}

// Above and below the row, at the end from the last row or from a row
// whose setting is not in the list; the new setting is selected. In
// built-in mode nothing is asked.
TEST_F(qocGuiwInstSettingsCommandsTest, AddingPutsTheSettingAboveBelowOrAtTheEnd) {
  std::vector<qocPartSound*> made = fill(2, 3);
  qocGuiwInstSettings panel;
  build(panel, 2);
  struct Case {
    int row;
    bool below;
    int index;  // where the new setting lands
  };
  const Case cases[] = {{1, false, 1}, {2, true, 3}, {4, true, 5}, {0, false, 0}};
  int count = 3;
  for (const Case& c : cases) {
    score->modified = 0;
    ASSERT_TRUE(panel.addSetting(c.row, c.below)) << c.row;
    ++count;
    std::vector<qocPartSound*> now = order(2);
    ASSERT_EQ((int)now.size(), count) << c.row;
    qocPartSound* added = now[c.index];
    for (qocPartSound* old : made) EXPECT_NE(added, old) << c.row;
    made.push_back(added);
    EXPECT_EQ(panel.currentSetting(), added) << c.row;
    EXPECT_EQ(panel.rowCount(), count) << c.row;
    EXPECT_EQ(added->listIndex, c.index) << c.row;
    EXPECT_EQ(score->modified, 1) << c.row;
  }
  // A row whose setting left the list adds at the end.
  panel.rowRecord(2)->setting = nullptr;
  ASSERT_TRUE(panel.addSetting(2, false));
  EXPECT_EQ(order(2).back(), panel.currentSetting());
  EXPECT_TRUE(g_cmdsDialogs.empty());
  EXPECT_TRUE(g_cmdsAsked.empty());
  EXPECT_FALSE(panel.addSetting(20, true));
}

// In MIDI mode the initial-instrument dialog is asked first: Cancel adds
// nothing, OK adds below the row.
TEST_F(qocGuiwInstSettingsCommandsTest, AddingInMidiModeAsksForTheInstrument) {
  fill(1, 2);
  qocGuiwInstSettings panel;
  build(panel, 1);
  g_cmdsDialogAnswer = IDCANCEL;
  EXPECT_FALSE(panel.addSetting(0, true));
  EXPECT_EQ(g_cmdsDialogs, std::vector<std::string>{"initial instrument"});
  EXPECT_EQ(order(1).size(), 2u);
  g_cmdsDialogAnswer = IDOK;
  ASSERT_TRUE(panel.addSetting(0, true));
  ASSERT_EQ(order(1).size(), 3u);
  EXPECT_EQ(order(1)[1], panel.currentSetting());
  EXPECT_EQ(order(1)[1]->kind, 1);
}

// A copy below the row, with the row's name and values, selected.
TEST_F(qocGuiwInstSettingsCommandsTest, DuplicatingCopiesBelowTheRow) {
  std::vector<qocPartSound*> made = fill(2, 3);
  made[1]->setCommon(3, 5);
  qocGuiwInstSettings panel;
  build(panel, 2);
  ASSERT_TRUE(panel.duplicateSetting(1));
  std::vector<qocPartSound*> now = order(2);
  ASSERT_EQ(now.size(), 4u);
  EXPECT_EQ(now[1], made[1]);
  EXPECT_EQ(now[3], made[2]);
  EXPECT_EQ(now[2]->name, qoStr("s1"));
  EXPECT_EQ(now[2]->common(3), 5);
  EXPECT_EQ(panel.currentSetting(), now[2]);
}

// Deleting the third row selects the second, deleting the first selects
// nothing; "いいえ" keeps the setting; the last one cannot be deleted.
TEST_F(qocGuiwInstSettingsCommandsTest, DeletingAsksAndSelectsTheRowAbove) {
  std::vector<qocPartSound*> made = fill(1, 3);
  qocGuiwInstSettings panel;
  build(panel, 1);

  g_cmdsBoxAnswer = IDNO;
  EXPECT_FALSE(panel.deleteSetting(2));
  EXPECT_EQ(order(1).size(), 3u);
  ASSERT_EQ(g_cmdsAsked.size(), 1u);
  EXPECT_EQ(g_cmdsAsked[0], "「 楽器設定 c 」 を削除しますか？");

  g_cmdsBoxAnswer = IDYES;
  score->modified = 0;
  ASSERT_TRUE(panel.deleteSetting(2));
  EXPECT_EQ(order(1), (std::vector<qocPartSound*>{made[0], made[1]}));
  EXPECT_EQ(panel.currentSetting(), made[1]);
  EXPECT_EQ(panel.rowCount(), 2);
  EXPECT_EQ(score->modified, 1);

  ASSERT_TRUE(panel.deleteSetting(0));
  EXPECT_EQ(order(1), (std::vector<qocPartSound*>{made[1]}));
  EXPECT_EQ(panel.currentSetting(), nullptr);
  EXPECT_EQ(made[1]->listIndex, 0);

  g_cmdsAsked.clear();
  EXPECT_FALSE(panel.deleteSetting(0));
  EXPECT_EQ(order(1).size(), 1u);
  EXPECT_EQ(g_cmdsAsked, std::vector<std::string>{"全ての楽器設定を削除できません。"});
}

// What happens to a setting, in order: its notes and its end.
std::vector<std::string> g_cmdsSoundLog;
class LoggingMidiSound : public qocPartSoundMidi {
public:
  ~LoggingMidiSound() override { g_cmdsSoundLog.push_back("gone"); }
  bool noteOn(int note, int) override {
    g_cmdsSoundLog.push_back(strFormat("on %d", note).text());
    return true;
  }
  bool noteOff(int note, int) override {
    g_cmdsSoundLog.push_back(strFormat("off %d", note).text());
    return true;
  }
};

// A setting deleted while its audition button is still held (the release
// went to the row menu) stops its note before it goes, and no tracker is
// left holding it.
TEST_F(qocGuiwInstSettingsCommandsTest, DeletingDuringAnAuditionStopsTheNoteFirst) {
  fill(1, 1);
  LoggingMidiSound* held = new LoggingMidiSound();
  score->soundSettingList(1)->append(held);
  score->renumberSoundSettings();
  qocGuiwInstSettings panel;
  build(panel, 1);
  g_cmdsSoundLog.clear();
  qoCtrlEvent event;
  event.window = &panel;
  qocGridNotePreview* preview = new qocGridNotePreview();
  panel.cellDrag = preview;
  preview->setup(&event, &panel, 5493, 1, 20, held, 69, 1.0);
  g_cmdsBoxAnswer = IDYES;
  ASSERT_TRUE(panel.deleteSetting(1));
  EXPECT_EQ(panel.cellDrag, nullptr);
  EXPECT_EQ(g_cmdsSoundLog, (std::vector<std::string>{"on 69", "off 69", "gone"}));
}

// The menu's delete entry reaches the current row through the command.
TEST_F(qocGuiwInstSettingsCommandsTest, TheDeleteCommandTakesTheCurrentRow) {
  std::vector<qocPartSound*> made = fill(2, 3);
  qocGuiwInstSettings panel;
  build(panel, 2);
  panel.selectRow(1);
  EXPECT_TRUE(panel.runCommand(5512, 0, 0));
  EXPECT_EQ(order(2), (std::vector<qocPartSound*>{made[0], made[2]}));
  EXPECT_EQ(panel.currentSetting(), made[0]);
}

// Purging with no setting used leaves one default setting in each list;
// a used setting stays; "いいえ" purges nothing.
TEST_F(qocGuiwInstSettingsCommandsTest, PurgingLeavesUsedSettingsAndOneDefault) {
  std::vector<qocPartSound*> made = fill(1, 3);
  qocGuiwInstSettings panel;
  build(panel, 1);
  g_cmdsBoxAnswer = IDNO;
  EXPECT_FALSE(panel.deleteUnusedSettings());
  EXPECT_EQ(order(1).size(), 3u);
  EXPECT_EQ(g_cmdsAsked, std::vector<std::string>{"削除を実行しますか？"});

  g_cmdsBoxAnswer = IDYES;
  ASSERT_TRUE(panel.deleteUnusedSettings());
  ASSERT_EQ(order(1).size(), 1u);
  EXPECT_EQ(order(1)[0]->name, qoStr(""));  // a default one, none of s0..s2
  ASSERT_EQ(order(2).size(), 1u);  // the other list was empty
  EXPECT_EQ(panel.rowCount(), 1);
  EXPECT_EQ(panel.currentSetting(), nullptr);

  // A part plays with the second of three: only it stays.
  score->soundSettingList(1)->deleteAll();
  made = fill(1, 3);
  qocPartNormal* part = new qocPartNormal();
  score->parts.append(part);
  part->sound.kind = 1;
  part->sound.midiSetting = made[1];
  panel.buildRows();
  ASSERT_TRUE(panel.deleteUnusedSettings());
  EXPECT_EQ(order(1), std::vector<qocPartSound*>{made[1]});
  EXPECT_EQ(part->sound.midiSetting, made[1]);
}

// "全ミュート" turns every play value off and nothing sounds; "全ミュート
// 解除" turns them on again; "全ソロ解除" after a solo lets every playing
// setting sound again. Each marks the document modified.
TEST_F(qocGuiwInstSettingsCommandsTest, MuteAllUnmuteAllAndUnsoloAll) {
  std::vector<qocPartSound*> made = fill(1, 3);
  qocGuiwInstSettings panel;
  build(panel, 1);
  score->modified = 0;
  EXPECT_TRUE(panel.runCommand(5516, 0, 0));
  for (qocPartSound* s : made) {
    EXPECT_EQ(s->play, 0);
    EXPECT_FALSE(s->isEnabled());
  }
  EXPECT_EQ(score->modified, 1);
  EXPECT_TRUE(panel.runCommand(5517, 0, 0));
  for (qocPartSound* s : made) {
    EXPECT_EQ(s->play, 1);
    EXPECT_TRUE(s->isEnabled());
  }
  // One soloed: only it sounds until every solo is cleared.
  ASSERT_TRUE(panel.setValue(1, 4, 1));
  EXPECT_FALSE(made[0]->isEnabled());
  EXPECT_TRUE(made[1]->isEnabled());
  EXPECT_FALSE(made[2]->isEnabled());
  score->modified = 0;
  EXPECT_TRUE(panel.runCommand(5518, 0, 0));
  for (qocPartSound* s : made) {
    EXPECT_EQ(s->solo, 0);
    EXPECT_TRUE(s->isEnabled());
  }
  EXPECT_EQ(score->modified, 1);
}

// A deleted setting that a part, a drum, a variation and a loop track
// played with leaves all four without it; the timeline builder is told.
TEST_F(qocGuiwInstSettingsCommandsTest, ADeletedSettingLeavesNothingPointingAtIt) {
  ASSERT_TRUE(score->loopPatterns.buildDefault());
  qocPartSoundList* list = score->soundSettingList(1);
  fill(1, 3);
  qocPartSound* doomed = list->get(1);
  qocPartSound* kept = list->get(0);

  qocPartNormal* part = new qocPartNormal();
  score->parts.append(part);
  part->sound.kind = 1;
  part->sound.midiSetting = doomed;
  qocVariation* variation = new qocVariation();
  variation->sound.kind = 1;
  variation->sound.midiSetting = doomed;
  ASSERT_TRUE(part->variations.add(variation));
  qocPartDrum* drumPart = new qocPartDrum();
  score->parts.append(drumPart);
  drumPart->sound.kind = 1;
  drumPart->sound.midiSetting = kept;
  qocDrumDef* drum = new qocDrumDef();
  drum->sound.kind = 1;
  drum->sound.midiSetting = doomed;
  ASSERT_TRUE(drumPart->drums.append(drum));
  ASSERT_GE(score->loopPatterns.patterns.count(), 1);
  qocLoopTrack* track = score->loopPatterns.patterns.at(0)->tracks.at(0);
  ASSERT_NE(track, nullptr);
  track->soundRef.kind = 1;
  track->soundRef.midiSetting = doomed;
  EXPECT_TRUE(score->isSoundSettingUsed(doomed));

  TellingBuilder builder;
  qocPerfBuilder* builderBefore = qocPerfBuilder::setInstance(&builder);
  qocGuiwInstSettings panel;
  build(panel, 1);
  ASSERT_TRUE(panel.deleteSetting(1));
  qocPerfBuilder::setInstance(builderBefore);

  EXPECT_EQ(list->indexOf(doomed), -1);
  EXPECT_EQ(part->sound.midiSetting, nullptr);
  EXPECT_EQ(variation->sound.midiSetting, nullptr);
  EXPECT_EQ(drum->sound.midiSetting, nullptr);
  EXPECT_EQ(track->soundRef.midiSetting, nullptr);
  EXPECT_EQ(drumPart->sound.midiSetting, kept);
  EXPECT_EQ(builder.forgotten, std::vector<const qocPartSound*>{doomed});
  EXPECT_FALSE(score->isSoundSettingUsed(doomed));
}

// The rack's INS view shows a built-in setting's player: releasing the
// setting takes it away; another setting's player stays shown.
TEST_F(qocGuiwInstSettingsCommandsTest, ReleasingClearsTheRacksShownPlayer) {
  ASSERT_TRUE(suRack::createGlobal());
  suRack* rack = suRack::instance();
  std::vector<qocPartSound*> made = fill(2, 2);
  qocGuiwInstSettings panel;
  build(panel, 2);
  qocPartSoundSu* other = static_cast<qocPartSoundSu*>(made[0]);
  qocPartSoundSu* doomed = static_cast<qocPartSoundSu*>(made[1]);
  rack->showPartInserts(&other->player);
  EXPECT_TRUE(panel.releaseSetting(doomed));
  EXPECT_EQ(rack->shownInserts, &other->player);
  rack->showPartInserts(&doomed->player);
  EXPECT_TRUE(panel.releaseSetting(doomed));
  EXPECT_EQ(rack->shownInserts, nullptr);
  EXPECT_FALSE(panel.releaseSetting(nullptr));
  suRack::destroyGlobal();
}

// "楽器の変更" while the rack's instrument list is open only tells so; a
// MIDI setting without module asks for module and channel first, and a
// cancelled choice leaves it as it was.
TEST_F(qocGuiwInstSettingsCommandsTest, ChangingTheInstrumentOfASettingWithoutModule) {
  ASSERT_TRUE(suRack::createGlobal());
  suRack* rack = suRack::instance();
  std::vector<qocPartSound*> made = fill(1, 1);
  qocGuiwInstSettings panel;
  build(panel, 1);
  rack->instrumentListOpen = true;
  EXPECT_FALSE(panel.changeInstrument(0));
  EXPECT_EQ(g_cmdsAsked, std::vector<std::string>{"楽器リストは既に開かれています。"});
  EXPECT_TRUE(g_cmdsDialogs.empty());

  rack->instrumentListOpen = false;
  g_cmdsAsked.clear();
  g_cmdsDialogAnswer = IDCANCEL;
  qocPartSoundMidi* midi = static_cast<qocPartSoundMidi*>(made[0]);
  midi->moduleRef.name = "nothing here";
  midi->moduleRef.channel = 4;
  panel.selectRow(0);
  EXPECT_TRUE(panel.runCommand(5505, 0, 0));
  EXPECT_EQ(g_cmdsDialogs, std::vector<std::string>{"play channel"});
  EXPECT_TRUE(g_cmdsAsked.empty());
  EXPECT_EQ(midi->moduleRef.name, qoStr("nothing here"));
  EXPECT_EQ(midi->moduleRef.channel, 4);
  suRack::destroyGlobal();
}

// The KEY dialogs: Cancel leaves the KEY; the KEY selection's OK sets the
// typed note (128 clears it); the KEY change's OK without a drum key row
// chosen ("OFF") clears it. A change marks the document modified.
TEST_F(qocGuiwInstSettingsCommandsTest, TheKeyDialogsSetOrClearTheKey) {
  struct Case {
    const char* name;
    bool select;  // the KEY selection, else the KEY change
    int answer;
    int typed;
    int startKey;  // 128: none
    int endKey;    // 128: none
  };
  const Case cases[] = {
      {"selection cancelled", true, IDCANCEL, 60, 36, 36},
      {"selection of 60", true, IDOK, 60, 128, 60},
      {"selection OFF", true, IDOK, 128, 36, 128},
      {"change cancelled", false, IDCANCEL, -1, 36, 36},
      {"change to OFF", false, IDOK, -1, 36, 128},
  };
  // The keyboard's pictures: a 113 x 60 key strip, its pressed keys and
  // buttons.
  qoBitmap keys(113, 60), pressedKeys(113, 97), buttons(85, 30);
  qoColorSet look;
  look.resources[qoColorSet::kSoundKeys] = &keys;
  look.resources[qoColorSet::kSoundKeysPressed] = &pressedKeys;
  look.resources[qoColorSet::kSoundKeyButtons] = &buttons;
  for (const Case& c : cases) {
    std::vector<qocPartSound*> made = fill(2, 1);
    qocGuiwInstSettings panel;
    build(panel, 2);
    panel.attachSkin(&look, &look);
    made[0]->setFixedKey(c.startKey);
    score->modified = 0;
    g_cmdsDialogs.clear();
    g_cmdsDialogAnswer = c.answer;
    g_cmdsKey = c.typed;
    bool done = c.select ? panel.selectKeyNumber(0) : panel.changeKeyFromList(0);
    EXPECT_EQ(done, c.answer == IDOK) << c.name;
    EXPECT_EQ(g_cmdsDialogs, std::vector<std::string>{c.select ? "KEY select" : "KEY change"})
        << c.name;
    EXPECT_EQ(made[0]->hasFixedKey(), c.endKey != 128) << c.name;
    if (c.endKey != 128) { EXPECT_EQ(made[0]->fixedKey.note, c.endKey) << c.name; }
    EXPECT_EQ(score->modified, c.answer == IDOK ? 1 : 0) << c.name;
    score->soundSettingList(2)->deleteAll();
  }
  // Without a row nothing opens; nor does the KEY selection without the
  // keyboard's pictures.
  fill(2, 1);
  qocGuiwInstSettings panel;
  build(panel, 2);
  g_cmdsDialogs.clear();
  EXPECT_FALSE(panel.selectKeyNumber(0));
  panel.attachSkin(&look, &look);
  EXPECT_FALSE(panel.selectKeyNumber(4));
  EXPECT_FALSE(panel.changeKeyFromList(-1));
  EXPECT_TRUE(g_cmdsDialogs.empty());
  look.resources[qoColorSet::kSoundKeys] = nullptr;
  look.resources[qoColorSet::kSoundKeysPressed] = nullptr;
  look.resources[qoColorSet::kSoundKeyButtons] = nullptr;
}

// The play-channel dialog's choice becomes the setting's module, port and
// channel; the document is marked modified.
TEST_F(qocGuiwInstSettingsCommandsTest, TheChosenModuleAndChannelBindTheSetting) {
  ASSERT_TRUE(suRack::createGlobal());
  std::vector<qocPartSound*> made = fill(1, 2);
  qocPartSoundMidi* midi = static_cast<qocPartSoundMidi*>(made[1]);
  midi->moduleRef.name = "module A";
  qocGuiwInstSettings panel;
  build(panel, 1);
  score->modified = 0;
  g_cmdsDialogAnswer = IDOK;
  g_cmdsChannel = 6;
  panel.selectRow(1);
  EXPECT_TRUE(panel.runCommand(5504, 0, 0));
  EXPECT_EQ(g_cmdsDialogs, std::vector<std::string>{"play channel"});
  EXPECT_EQ(midi->moduleRef.name, qoStr("module B"));
  EXPECT_EQ(midi->moduleRef.port, 1);
  EXPECT_EQ(midi->moduleRef.channel, 6);
  EXPECT_EQ(score->modified, 1);
  suRack::destroyGlobal();
}

}  // namespace
