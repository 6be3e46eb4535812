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
#include "qoaSettings.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItemPartKey.h"
#include "qocGuiwInstSettings.h"
#include "qocPart.h"
#include "qocPartSound.h"
#include "qocPartSoundRef.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocUndo.h"
#include "qowAddPart.h"
#include "qowMain.h"

namespace {

// The row the scripted person picks (-1: cancels) and what the dialog
// showed.
struct AddPartPerson {
  int row = -1;
  bool addSettings = false;  // ticks "楽器設定を追加する"
  int shown = 0;
  std::string caption;
};
AddPartPerson* person = nullptr;

int answerAddPart(qoWinDialog* base) {
  qowAddPart* dialog = dynamic_cast<qowAddPart*>(base);
  if (!dialog || !person) return IDCANCEL;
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

// A part added with a setting of its own leaves that setting's row
// selected in the instrument-settings list, which the main window's tools
// then play with.
TEST_F(qoaMainStructureTest, AddingAPartWithASettingSelectsItsRow) {
  // The built-in source: its new setting needs no module dialog.
  const int mode = qoaSettings::instance()->clockMode;
  qoaSettings::instance()->clockMode = 2;
  qocGuiwInstSettings& list = window.instSettings;
  ASSERT_TRUE(list.buildRows());
  const int before = score->soundSettingCount();
  ASSERT_GT(before, 1);
  list.selectRow(0);
  script.row = 0;
  script.addSettings = true;
  post(6502, 2);
  ASSERT_EQ(score->soundSettingCount(), before + 1);
  qocPartSound* made = score->soundSetting(before);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(score->getPart(3)->soundRef()->usesSetting(made));
  ASSERT_EQ(list.rowCount(), before + 1);
  EXPECT_EQ(list.currentSetting(), made);
  EXPECT_EQ(list.currentRow, before);

  // Without a setting of its own the selection stays where it was.
  script.addSettings = false;
  post(6502, 2);
  EXPECT_EQ(score->soundSettingCount(), before + 1);
  EXPECT_EQ(list.currentSetting(), made);
  qoaSettings::instance()->clockMode = mode;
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

}  // namespace
