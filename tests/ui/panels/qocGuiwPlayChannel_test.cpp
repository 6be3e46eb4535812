// The play-channel dialog over a rack of two fake modules on two ports:
// which channel a module choice preselects, the status line, the channel
// cells as drawn, and the dialog run modally with presses posted from its
// initialisation.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../../midi/module/midiModuleTestDef.h"
#include "mdefDef.h"
#include "mdefProgram.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "muiPortChoice.h"
#include "muiSlotMidi.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoWin.h"
#include "qoaSettings.h"
#include "qocGuiwPlayChannel.h"
#include "qocPart.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocScore.h"
#include "suRack.h"

namespace {

const char* const kStatusHead = "出力先チャンネル：";

// The module list's rows: "Alpha A", "Alpha B" (kind 1, drums on channel
// 10 of every port), "Beta A", "Beta B" (kind 2). Parts play on Alpha
// port 0 channels 0 and 1 and on port 1 channel 0. The setting edited is
// on Alpha port 0 channel 1, which a part plays.
class PlayChannelRig : public ::testing::Test {
protected:
  void SetUp() override {
    // Dark numbers on the light cells, as the dialogs' light style draws.
    look.useLightScheme();
    ASSERT_TRUE(qoaSettings::createGlobal());
    qoaSettings::instance()->clockMode = 1;
    ASSERT_TRUE(suRack::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    alpha = addModule(1, "Alpha", true);
    beta = addModule(2, "Beta", false);
    ASSERT_TRUE(alpha && beta);
    score = qocScore::instance();
    setting = dynamic_cast<qocPartSoundMidi*>(score->midiSettings.newMidi("Alpha", 0, 1));
    ASSERT_NE(setting, nullptr);
    ASSERT_TRUE(partOn(setting));
    ASSERT_TRUE(partOn(score->midiSettings.newMidi("Alpha", 0, 0)));
    ASSERT_TRUE(partOn(score->midiSettings.newMidi("Alpha", 1, 0)));
    ASSERT_TRUE(partOn(score->midiSettings.newMidi("Beta", 0, 3)));
  }
  void TearDown() override {
    qocScore::destroyGlobal();
    suRack::destroyGlobal();
    qoaSettings::destroyGlobal();
  }

  muiSlotMidi* addModule(int kind, const char* name, bool drums) {
    muiSlotMidi* slot = suRack::instance()->addModule(new muiSlotMidi(kind, qoStr(name)));
    if (!slot) return nullptr;
    midiModule* driver = new midiModule();
    midiModuleTestDef::fillDefinition(driver->definition);
    driver->definition.info.drumOnEveryPort = drums ? 1 : 0;
    driver->addPort();
    driver->addPort();
    slot->setModule(driver);
    return slot;
  }

  bool partOn(qocPartSound* sound) {
    qocPart* part = score->appendPart(2);
    if (!sound || !part || !part->soundRef()) return false;
    part->soundRef()->midiSetting = sound;
    part->soundRef()->kind = 1;
    return true;
  }

  std::string status(qocGuiwPlayChannel& dialog) { return dialog.statusLabel.text().text(); }

  qocScore* score = nullptr;
  muiSlotMidi* alpha = nullptr;
  muiSlotMidi* beta = nullptr;
  qocPartSoundMidi* setting = nullptr;
  qoColorSet look;
};

// The dialog run modally over a hidden owner; script runs inside the live
// dialog once it is initialised.
class ScriptedPlayChannel : public qocGuiwPlayChannel {
public:
  bool onInitDialog(HWND dialog) override {
    bool answer = qocGuiwPlayChannel::onInitDialog(dialog);
    if (script) script(*this);
    return answer;
  }
  // A command the test posts after its presses, so they are all handled
  // when check runs.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kCheckId) {
      // The modal loop shows the dialog only once its queue is empty;
      // shown now, the content paints what the presses changed.
      ShowWindow(hwnd, SW_SHOWNORMAL);
      content.redraw();
      if (check) check(*this);
      endCancel();
      return true;
    }
    return qocGuiwPlayChannel::onDialogCommand(wParam, lParam);
  }
  static const int kCheckId = 9001;
  std::function<void(ScriptedPlayChannel&)> script;
  std::function<void(ScriptedPlayChannel&)> check;
};

struct Owner {
  qoWin window;
  Owner() {
    window.className = "qocGuiwPlayChannelTestOwner";
    window.style = WS_OVERLAPPEDWINDOW;
    window.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE);
  }
  ~Owner() { window.destroyWindow(); }
};

// The centre of a module list row, in the content window.
POINT rowCentre(qocGuiwPlayChannel& dialog, int row) {
  qocModuleListGrid& list = dialog.moduleList;
  POINT p = {list.rect.x + 40, list.rect.y + list.headerHeight + row * list.rowHeight +
                                   list.rowHeight / 2};
  return p;
}

POINT cellCentre(qocGuiwPlayChannel& dialog, int index) {
  int x, y, w, h;
  dialog.channelGrid.cellRect(index, x, y, w, h);
  POINT p = {x + w / 2, y + h / 2};
  return p;
}

// Sent from the script, as the system would deliver them; the controls'
// notifications are posted and handled once the dialog's loop runs.
void send(HWND window, UINT message, POINT p, WPARAM keys = MK_LBUTTON) {
  SendMessageA(window, message, keys, MAKELPARAM(p.x, p.y));
}

void click(HWND window, POINT p) {
  send(window, WM_LBUTTONDOWN, p);
  send(window, WM_LBUTTONUP, p, 0);
}

}  // namespace

TEST_F(PlayChannelRig, PrepareListsTheRacksOutputsAndSelectsTheSettingsOwn) {
  qocGuiwPlayChannel dialog;
  ASSERT_TRUE(dialog.prepare(&look, setting, 1));
  ASSERT_EQ(dialog.moduleList.rowCount(), 4);
  const char* names[] = {"Alpha A", "Alpha B", "Beta A", "Beta B"};
  for (int row = 0; row < 4; ++row) {
    qoStr text;
    dialog.moduleList.cellText(text, row, dialog.moduleList.columnAt(0));
    EXPECT_STREQ(text.text(), names[row]);
  }
  EXPECT_STREQ(dialog.moduleList.columnAt(0)->title.text(), "演奏に使用する音源");
  EXPECT_EQ(dialog.moduleList.columnAt(0)->width, 260);
  EXPECT_EQ(dialog.moduleList.selection(), 0);
  EXPECT_EQ(dialog.chosenModule, alpha);
  EXPECT_EQ(dialog.channelGrid.module, alpha);
  EXPECT_STREQ(dialog.initial.name.text(), "Alpha");
  EXPECT_EQ(dialog.chosen.channel, 1);
  EXPECT_EQ(dialog.channelRule, 1);
  // The setting keeps its reference until the caller copies the choice.
  dialog.onModuleChosen(3);
  EXPECT_STREQ(setting->moduleRef.name.text(), "Alpha");
  EXPECT_EQ(setting->moduleRef.channel, 1);

  // A setting of the built-in kind, or none, has no module reference.
  qocPartSound* builtin = score->builtinSettings.newSu();
  EXPECT_FALSE(qocGuiwPlayChannel().prepare(&look, builtin, 1));
  EXPECT_FALSE(qocGuiwPlayChannel().prepare(&look, nullptr, 1));
}

TEST_F(PlayChannelRig, ChoosingAModulePreselectsItsChannel) {
  const struct {
    int row;
    int rule;
    int channel;
    const char* status;
  } cases[] = {
      {0, 1, 1, "使用中"},  // its own module and port keep its channel
      {0, 2, 1, "使用中"},
      {1, 1, 1, "未使用"},  // port 1: 0 used, 9 set aside
      {1, 2, 9, "未使用"},  // the first set-aside channel
      {2, 1, 0, "未使用"},  // another kind of module: channel 1
      {2, 2, 0, "未使用"},
      {1, 3, 0, "使用中"},  // no such rule: channel 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " rule " << c.rule);
    qocGuiwPlayChannel dialog;
    ASSERT_TRUE(dialog.prepare(&look, setting, c.rule));
    dialog.onBuildContent();
    // Away first, so the own module is chosen anew, not merely kept.
    dialog.onModuleChosen(c.row == 0 ? 1 : 0);
    dialog.chosen.channel = 7;
    ASSERT_TRUE(dialog.onModuleChosen(c.row));
    muiPortChoice* entry = dialog.moduleList.entryAt(c.row);
    EXPECT_STREQ(dialog.chosen.name.text(), entry->name.text());
    EXPECT_EQ(dialog.chosen.port, entry->portIndex);
    EXPECT_EQ(dialog.chosen.channel, c.channel);
    EXPECT_EQ(status(dialog), std::string(kStatusHead) + c.status);
  }
}

TEST_F(PlayChannelRig, ThePortsFirstFreeChannelSkipsUsedAndSetAsideOnes) {
  // Port 0 of Alpha: 0 and 1 used, 2 free.
  qocPartSound* other = score->midiSettings.newMidi("Beta", 0, 5);
  ASSERT_NE(other, nullptr);
  qocGuiwPlayChannel dialog;
  ASSERT_TRUE(dialog.prepare(&look, other, 1));
  ASSERT_TRUE(dialog.onModuleChosen(0));
  EXPECT_EQ(dialog.chosen.channel, 2);
  // Every channel of port 1 used but the drum one: nothing free, channel 1.
  for (int ch = 1; ch < 16; ++ch)
    if (ch != 9) { ASSERT_TRUE(partOn(score->midiSettings.newMidi("Alpha", 1, ch))); }
  ASSERT_TRUE(dialog.onModuleChosen(1));
  EXPECT_EQ(dialog.chosen.port, 1);
  EXPECT_EQ(dialog.chosen.channel, 0);
  EXPECT_EQ(status(dialog), std::string(kStatusHead) + "使用中");
}

TEST_F(PlayChannelRig, NoModuleMeansNoStatusNoGridAndNoOk) {
  qocPartSound* lost = score->midiSettings.newMidi("Gone", 0, 4);
  qocGuiwPlayChannel dialog;
  ASSERT_TRUE(dialog.prepare(&look, lost, 1));
  dialog.onBuildContent();
  EXPECT_EQ(dialog.moduleList.selection(), -1);
  EXPECT_EQ(dialog.chosenModule, nullptr);
  EXPECT_EQ(dialog.channelGrid.module, nullptr);
  EXPECT_EQ(status(dialog), kStatusHead);
  EXPECT_TRUE(dialog.okButton.disabled);
  // A press on a cell chooses nothing without a module.
  qoCtrlEvent press;
  POINT p = cellCentre(dialog, 5);
  press.x = p.x;
  press.y = p.y;
  EXPECT_EQ(dialog.channelGrid.onMouseDown(&press), 0);
  EXPECT_EQ(dialog.chosen.channel, 4);
  // A cleared choice (a press below the rows) leaves the status bare too.
  dialog.moduleList.select(1);
  dialog.onModuleChosen(1);
  EXPECT_FALSE(dialog.okButton.disabled);
  EXPECT_EQ(dialog.channelGrid.module, alpha);
  dialog.moduleList.clearSelection();
  dialog.onModuleChosen(-1);
  EXPECT_FALSE(dialog.chosen.isSet());
  EXPECT_EQ(dialog.channelGrid.module, nullptr);
  EXPECT_EQ(dialog.chosenModule, nullptr);
  EXPECT_EQ(status(dialog), kStatusHead);
  EXPECT_TRUE(dialog.okButton.disabled);
  EXPECT_FALSE(dialog.chooseAndClose(-1));
}

TEST_F(PlayChannelRig, SoundModeTwoListsNoModule) {
  qoaSettings::instance()->clockMode = 2;
  qocGuiwPlayChannel dialog;
  ASSERT_TRUE(dialog.prepare(&look, setting, 1));
  dialog.onBuildContent();
  EXPECT_EQ(dialog.moduleList.rowCount(), 0);
  EXPECT_EQ(dialog.moduleList.selection(), -1);
  EXPECT_TRUE(dialog.okButton.disabled);
}

TEST_F(PlayChannelRig, SizeAndLayoutFollowTheStyle) {
  qocGuiwPlayChannel dialog;
  ASSERT_TRUE(dialog.prepare(&look, setting, 1));
  int w = 0, h = 0;
  ASSERT_TRUE(dialog.preferredSize(w, h));
  EXPECT_EQ(dialog.channelGrid.gridWidth(), 270);
  EXPECT_EQ(dialog.channelGrid.gridHeight(), 62);
  EXPECT_EQ(w, 270 + 2 * 4);
  EXPECT_EQ(h, 210 + 62 + 2 * 22 + 5 * 4);
  dialog.contentRect.set(0, 0, w, h);
  dialog.onBuildContent();
  EXPECT_TRUE(dialog.moduleList.rect.equalsValues(4, 4, 270, 210));
  EXPECT_TRUE(dialog.statusLabel.rect.equalsValues(4, 218, 270, 22));
  EXPECT_TRUE(dialog.channelGrid.rect.equalsValues(4, 244, 270, 62));
  EXPECT_TRUE(dialog.cancelButton.rect.equalsValues(w - 4 - 80, h - 4 - 22, 80, 22));
  EXPECT_TRUE(dialog.okButton.rect.equalsValues(w - 8 - 160, h - 4 - 22, 80, 22));
  int x, y, cw, ch;
  ASSERT_TRUE(dialog.channelGrid.cellRect(9, x, y, cw, ch));
  EXPECT_EQ(x, 4 + 8 + 1 * 32);
  EXPECT_EQ(y, 244 + 8 + 24);
  EXPECT_EQ(dialog.channelGrid.cellAt(x, y), 9);
  EXPECT_EQ(dialog.channelGrid.cellAt(x + 30, y), -1);  // the gap
}

// A drum-set program reports the set-aside rule, any other the free one.
TEST_F(PlayChannelRig, TheSettingsChannelRuleFollowsItsProgram) {
  ASSERT_TRUE(setting->activate());
  mdefDef& definition = alpha->moduleDefinition();
  mdefProgram* piano = definition.findProgram(1, 9, 0, 0);
  mdefProgram* kit = definition.findProgram(2, 16, 0, 0);
  ASSERT_TRUE(piano && kit);
  alpha->module->channelAt(0, 1)->setProgram(*kit);
  EXPECT_EQ(setting->channelRule(), 2);
  alpha->module->channelAt(0, 1)->setProgram(*piano);
  EXPECT_EQ(setting->channelRule(), 1);
  EXPECT_EQ(score->builtinSettings.newSu()->channelRule(), 1);
}

// Through the running dialog: a double click on a module row chooses it
// and ends the dialog with OK.
TEST_F(PlayChannelRig, ADoubleClickOnAModuleChoosesItAndCloses) {
  Owner owner;
  ScriptedPlayChannel dialog;
  ASSERT_TRUE(dialog.prepare(&look, setting, 2));
  dialog.script = [](ScriptedPlayChannel& d) {
    POINT p = rowCentre(d, 1);
    send(d.content.hwnd, WM_LBUTTONDOWN, p);
    send(d.content.hwnd, WM_LBUTTONUP, p, 0);
    send(d.content.hwnd, WM_LBUTTONDBLCLK, p);
    send(d.content.hwnd, WM_LBUTTONUP, p, 0);
    // Only reached when the double click did not end the dialog.
    PostMessageA(d.hwnd, WM_COMMAND, ScriptedPlayChannel::kCheckId, 0);
  };
  EXPECT_EQ(dialog.run(owner.window), 1);
  EXPECT_STREQ(dialog.chosen.name.text(), "Alpha");
  EXPECT_EQ(dialog.chosen.port, 1);
  EXPECT_EQ(dialog.chosen.channel, 9);
}

// OK and Cancel through their buttons; a double click on a channel cell
// chooses it and ends with OK too.
TEST_F(PlayChannelRig, ButtonsAndACellDoubleClickEndTheDialog) {
  const struct {
    const char* name;
    std::function<void(ScriptedPlayChannel&)> press;
    int answer;
    int channel;
  } cases[] = {
      {"OK", [](ScriptedPlayChannel& d) {
         POINT cell = cellCentre(d, 4);
         click(d.content.hwnd, cell);
         click(d.content.hwnd, POINT{d.okButton.rect.x + 10, d.okButton.rect.y + 10});
       }, 1, 4},
      {"Cancel", [](ScriptedPlayChannel& d) {
         click(d.content.hwnd, cellCentre(d, 4));
         click(d.content.hwnd, POINT{d.cancelButton.rect.x + 10, d.cancelButton.rect.y + 10});
       }, 0, 4},
      {"cell", [](ScriptedPlayChannel& d) {
         POINT cell = cellCentre(d, 12);
         click(d.content.hwnd, cell);
         send(d.content.hwnd, WM_LBUTTONDBLCLK, cell);
         send(d.content.hwnd, WM_LBUTTONUP, cell, 0);
       }, 1, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Owner owner;
    ScriptedPlayChannel dialog;
    ASSERT_TRUE(dialog.prepare(&look, setting, 1));
    dialog.script = [&](ScriptedPlayChannel& d) {
      c.press(d);
      PostMessageA(d.hwnd, WM_COMMAND, ScriptedPlayChannel::kCheckId, 0);
    };
    bool checked = false;
    dialog.check = [&](ScriptedPlayChannel&) { checked = true; };
    EXPECT_EQ(dialog.run(owner.window), c.answer);
    EXPECT_FALSE(checked);  // the press ended it before the check came
    EXPECT_EQ(dialog.chosen.channel, c.channel);
  }
}

// The cells as the running dialog draws them: free, used and chosen
// colours, the chosen one winning over used; the numbers dark
// whatever the style (its text colour can match a fill), grey without a module.
TEST_F(PlayChannelRig, CellsShowTheirStateInColour) {
  Owner owner;
  ScriptedPlayChannel dialog;
  ASSERT_TRUE(dialog.prepare(&look, setting, 1));
  std::string statusAfter;
  COLORREF pixels[16] = {};
  bool textInEveryCell = true;
  dialog.script = [](ScriptedPlayChannel& d) {
    click(d.content.hwnd, cellCentre(d, 0));  // a used channel, chosen
    PostMessageA(d.hwnd, WM_COMMAND, ScriptedPlayChannel::kCheckId, 0);
  };
  dialog.check = [&](ScriptedPlayChannel& d) {
    statusAfter = d.statusLabel.text().text();
    for (int i = 0; i < 16; ++i) {
      int x, y, w, h;
      d.channelGrid.cellRect(i, x, y, w, h);
      pixels[i] = d.content.offscreen.getPixel(x + 1, y + 1);
      // Some pixel in the middle of the cell carries the number.
      bool text = false;
      for (int tx = x + 6; tx < x + w - 6 && !text; ++tx)
        for (int ty = y + 5; ty < y + h - 5 && !text; ++ty)
          text = d.content.offscreen.getPixel(tx, ty) == qocChannelGrid::kNumberColour;
      textInEveryCell = textInEveryCell && text;
    }
  };
  EXPECT_EQ(dialog.run(owner.window), 0);
  EXPECT_EQ(statusAfter, std::string(kStatusHead) + "使用中");
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    COLORREF expected = qocChannelGrid::kFreeColour;
    if (i == 1) expected = qocChannelGrid::kUsedColour;
    if (i == 0) expected = qocChannelGrid::kChosenColour;
    EXPECT_EQ(pixels[i], expected);
  }
  EXPECT_TRUE(textInEveryCell);
}

// The numbers "01" to "16" in place, drawn disabled without a module.
TEST_F(PlayChannelRig, CellNumbersAndTheDisabledGrid) {
  class RecordingBitmap : public qoBitmap {
  public:
    bool textOut(int x, int y, qoStr text, COLORREF colour) override {
      texts += std::string(text.text()) + " ";
      colours.push_back(colour);
      return qoBitmap::textOut(x, y, text, colour);
    }
    std::string texts;
    std::vector<COLORREF> colours;
  };
  const char* expected =
      "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 ";
  for (bool withModule : {true, false}) {
    SCOPED_TRACE(withModule);
    qocPartSound* sound = withModule ? setting : score->midiSettings.newMidi("Gone", 0, 0);
    qocGuiwPlayChannel dialog;
    ASSERT_TRUE(dialog.prepare(&look, sound, 1));
    dialog.contentRect.set(0, 0, 278, 336);
    dialog.onBuildContent();
    RecordingBitmap surface;
    ASSERT_TRUE(surface.create(300, 400));
    ASSERT_TRUE(dialog.channelGrid.draw(&surface, 0, 0));
    EXPECT_EQ(surface.texts, expected);
    COLORREF text =
        withModule ? qocChannelGrid::kNumberColour : qocChannelGrid::kDisabledNumberColour;
    EXPECT_EQ(surface.colours, std::vector<COLORREF>(16, text));
    int x, y, w, h;
    dialog.channelGrid.cellRect(1, x, y, w, h);
    // Without a module no cell is marked used or chosen.
    EXPECT_EQ(surface.getPixel(x + 1, y + 1),
              withModule ? qocChannelGrid::kChosenColour : qocChannelGrid::kFreeColour);
  }
}
