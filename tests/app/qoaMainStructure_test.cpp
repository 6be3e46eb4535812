// The part commands as a user reaches them: the symbol menu's commands
// 6501 to 6503 posted to a real main window, the add-part dialog answered
// by a scripted person, the application object in between (the question,
// the timeline builder letting go of a deleted part, the panels' refresh).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../score/model/qocScoreFileTestEnv.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "mdefDef.h"
#include "mdefVInst.h"
#include "muiSlotMidi.h"
#include "qoaSettings.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocGuiwSelInst.h"
#include "qocItemPartKey.h"
#include "qocPart.h"
#include "qocPartSound.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocUndo.h"
#include "qowAddPart.h"
#include "qowMain.h"
#include "suRack.h"

namespace {

// The row the scripted person picks (-1: cancels), whether it ticks the
// add-part dialog's sound box, and what the dialogs showed. In the
// initial-instrument dialog it picks source, category and instrument
// entries (-1: leaves the box as it is) and presses OK unless told to
// cancel.
struct AddPartPerson {
  int row = -1;
  bool addSettings = false;  // ticks "楽器設定を追加する"
  bool tickSound = false;
  int shown = 0;
  std::string caption;
  int templateCode = 0;
  // The initial-instrument dialog.
  int instrumentShown = 0;
  std::string instrumentCaption;
  int startKind = 0;
  std::string startModule;
  int startProgram = 0;
  int startCategory = 0;
  int source = -1;
  int category = -1;
  int instrument = -1;
  bool cancelInstrument = false;
};
AddPartPerson* person = nullptr;

void pickEntry(qoWinDialog* dialog, int id, int index) {
  if (index < 0) return;
  SendDlgItemMessageA(dialog->hwnd, id, CB_SETCURSEL, index, 0);
  SendMessageA(dialog->hwnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
               (LPARAM)GetDlgItem(dialog->hwnd, id));
}

int answerInitialInstrument(qocGuiwSelInst* dialog) {
  ++person->instrumentShown;
  char caption[64] = {0};
  GetWindowTextA(dialog->hwnd, caption, sizeof caption);
  person->instrumentCaption = caption;
  person->startKind = dialog->choice.kind;
  person->startModule = dialog->choice.moduleName.text();
  person->startProgram = dialog->choice.programCode;
  person->startCategory = dialog->choice.category;
  if (person->cancelInstrument) return IDCANCEL;
  pickEntry(dialog, qocGuiwSelInst::kSourceId, person->source);
  pickEntry(dialog, qocGuiwSelInst::kCategoryId, person->category);
  pickEntry(dialog, qocGuiwSelInst::kInstrumentId, person->instrument);
  return IDOK;
}

int answerAddPart(qoWinDialog* base) {
  if (!person) return IDCANCEL;
  if (qocGuiwSelInst* instrument = dynamic_cast<qocGuiwSelInst*>(base)) {
    return answerInitialInstrument(instrument);
  }
  qowAddPart* dialog = dynamic_cast<qowAddPart*>(base);
  if (!dialog) return IDCANCEL;
  ++person->shown;
  char caption[64] = {0};
  GetWindowTextA(dialog->hwnd, caption, sizeof caption);
  person->caption = caption;
  if (person->row < 0) return IDCANCEL;
  dialog->list.selectRow(person->row);
  dialog->selectEntry(person->row);
  // Where the check box is not offered (the built-in source) the choice
  // stands as it is set here.
  if (person->addSettings) dialog->addSettings = true;
  person->templateCode = dialog->result.instrumentCode;
  if (dialog->offered) dialog->checkItem(qowAddPart::kAddSettingsId, person->tickSound);
  return IDOK;
}

// Records the parts the timeline builder is told to forget, with their
// index at that moment.
class RecordingBuilder : public qocPerfBuilder {
public:
  bool forgetPart(const qocPart* part) override {
    forgotten.push_back(qocScore::instance()->partIndex(part));
    return true;
  }
  std::vector<int> forgotten;
};

class qoaMainStructureTest : public qocScoreFileTestEnv {
protected:
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    ASSERT_TRUE(score->newDocument());
    score->undo.clear();
    ASSERT_TRUE(qoaMain::createGlobal());
    qoaSettings::instance()->partPresetFolder = "default";
    previousMain = qowMain::setInstance(&window);
    ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    editor.musicFont = &font;
    previousEditor = qocEditMgr::setInstance(&editor);
    previousBuilder = qocPerfBuilder::setInstance(&builder);
    previousAnswer = qoWinDialogAnswerInstall(&answerAddPart);
    person = &script;
  }
  void TearDown() override {
    person = nullptr;
    qoWinDialogAnswerInstall(previousAnswer);
    qocPerfBuilder::setInstance(previousBuilder);
    qocEditMgr::setInstance(previousEditor);
    if (window.hwnd) DestroyWindow(window.hwnd);
    qowMain::setInstance(previousMain);
    qoaMain::destroyGlobal();
    qocScoreFileTestEnv::TearDown();
  }

  void post(int command, int part) {
    SendMessageA(window.hwnd, WM_COMMAND, MAKEWPARAM(command, 0), (LPARAM)part);
  }

  qowMain window;
  qocDrawFontBmp font;
  qocEditMgr editor;
  RecordingBuilder builder;
  AddPartPerson script;
  qowMain* previousMain = nullptr;
  qocEditMgr* previousEditor = nullptr;
  qocPerfBuilder* previousBuilder = nullptr;
  qoWinDialogAnswerFn previousAnswer = nullptr;
};

// A new score shows written pitch: the B flat template (row 21) comes in
// after part 2 written in D, and the part can be deleted again.
TEST_F(qoaMainStructureTest, TheSymbolMenusPartCommandsAddAndDeleteParts) {
  script.row = 21;
  post(6502, 2);
  EXPECT_EQ(script.shown, 1);
  EXPECT_EQ(script.caption, qoStr("パートの追加").text());
  ASSERT_EQ(score->parts.count(), 6);
  qocPart* added = score->getPart(3);
  EXPECT_EQ(added->transposition(), -2);
  ASSERT_NE(added->initialKeyItem(), nullptr);
  EXPECT_EQ(added->initialKeyItem()->orgKey, 2);
  EXPECT_EQ(score->brackets.at(0)->lastPart, 5);
  EXPECT_EQ(score->undo.entries.count(), 1);
  EXPECT_TRUE(score->modified);
  EXPECT_FALSE(qoaMain::instance()->bulkChange);

  // Command 6501 inserts before the part: the treble template (row 0).
  script.row = 0;
  post(6501, 1);
  ASSERT_EQ(score->parts.count(), 7);
  EXPECT_EQ(score->getPart(4), added);

  post(6503, 4);
  EXPECT_EQ(score->parts.count(), 6);
  EXPECT_EQ(builder.forgotten, (std::vector<int>{4}));
  EXPECT_FALSE(qoaMain::instance()->bulkChange);
  // The conductor part stays whatever is posted.
  post(6503, 0);
  EXPECT_EQ(score->parts.count(), 6);
  EXPECT_EQ(builder.forgotten.size(), 1u);
}

TEST_F(qoaMainStructureTest, CancellingTheDialogAddsNothing) {
  script.row = -1;
  post(6501, 2);
  EXPECT_EQ(script.shown, 1);
  EXPECT_EQ(score->parts.count(), 5);
  EXPECT_EQ(score->undo.entries.count(), 0);
}

// Without a main window there is nobody to ask.
TEST_F(qoaMainStructureTest, WithoutAWindowNoDialogOpens) {
  DestroyWindow(window.hwnd);
  window.hwnd = nullptr;
  script.row = 0;
  EXPECT_FALSE(editor.commands.insertNewPart(2, 1));
  EXPECT_EQ(script.shown, 0);
  EXPECT_EQ(score->parts.count(), 5);
}

// In MIDI mode, a part added with the sound box ticked asks for its
// starting instrument: the dialog opens on the first MIDI module and the
// template's instrument, and what the user picks there becomes the new
// part's sound setting.
class qoaMainStructureSoundTest : public qoaMainStructureTest {
protected:
  void SetUp() override {
    qoaMainStructureTest::SetUp();
    qoaSettings::instance()->clockMode = 1;
    suRack::instance()->addModule(new muiSlotMidi(1, qoStr("SC-A")));
    muiSlotMidi* mapped = suRack::instance()->addModule(new muiSlotMidi(1, qoStr("SC-B")));
    // SC-B plays the General-MIDI Viola as its second instrument; SC-A has
    // no map.
    mapped->moduleDefinition().addProgram(1, 0, 0, 0, "Piano");
    mapped->moduleDefinition().addProgram(1, 41, 0, 0, "Viola");
    mapped->moduleDefinition().virtualInsts.append(new mdefVInst(42, 1, 41, 0, 0));
    settingsBefore = score->soundSettingCount();
  }
  int settingsBefore = 0;
};

TEST_F(qoaMainStructureSoundTest, TheChosenInstrumentBecomesTheNewPartsSetting) {
  const struct {
    int row;  // 0 the treble template (Grand Piano), 3 the drum template (kit)
    int source, category, instrument;
    const char* module;
    int number;
  } cases[] = {
      // Source, category and instrument picked: SC-B, the violin family's
      // Viola, which is SC-B's instrument 1.
      {0, 1, 5, 1, "SC-B", 1},
      // Nothing picked: the first module, whose lack of a map leaves the
      // template's drum kit code.
      {3, -1, -1, -1, "SC-A", 129},
  };
  int parts = score->parts.count();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    script = AddPartPerson();
    script.row = c.row;
    script.tickSound = true;
    script.source = c.source;
    script.category = c.category;
    script.instrument = c.instrument;
    const int settings = score->soundSettingCount();
    post(6502, 2);
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(script.instrumentShown, 1);
    EXPECT_EQ(script.instrumentCaption, qoStr("初期楽器の選択").text());
    EXPECT_EQ(script.startKind, 1);
    EXPECT_EQ(script.startModule, "SC-A");
    EXPECT_EQ(script.startProgram, c.row == 3 ? 129 : 1);
    EXPECT_EQ(script.startCategory, c.row == 3 ? 17 : 1);

    ASSERT_EQ(score->parts.count(), ++parts);
    ASSERT_EQ(score->soundSettingCount(), settings + 1);
    qocPartSound* made = score->soundSetting(settings);
    qocPartSoundRef* ref = score->getPart(3)->soundRef();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->activeSetting(), made);
    qocPartSoundMidi* midi = dynamic_cast<qocPartSoundMidi*>(made);
    ASSERT_NE(midi, nullptr);
    EXPECT_EQ(midi->moduleRef.name, qoStr(c.module));
    EXPECT_EQ(midi->instrumentNumber, c.number);
  }
  EXPECT_EQ(score->undo.entries.count(), 2);
}

// Cancel in the instrument dialog abandons the whole insertion; without
// the sound box nothing is asked and no setting is made.
TEST_F(qoaMainStructureSoundTest, CancelAddsNoPartAndNoSetting) {
  const struct {
    bool tick;
    bool cancel;
    int instrumentShown;
    int parts;
    int settingsAdded;
  } cases[] = {{true, true, 1, 5, 0}, {false, false, 0, 6, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tick);
    script = AddPartPerson();
    script.row = 0;
    script.tickSound = c.tick;
    script.cancelInstrument = c.cancel;
    post(6501, 2);
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(script.instrumentShown, c.instrumentShown);
    EXPECT_EQ(score->parts.count(), c.parts);
    EXPECT_EQ(score->soundSettingCount(), settingsBefore + c.settingsAdded);
    EXPECT_EQ(score->undo.entries.count(), c.parts - 5);
  }
  EXPECT_FALSE(qoaMain::instance()->bulkChange);
}

}  // namespace
