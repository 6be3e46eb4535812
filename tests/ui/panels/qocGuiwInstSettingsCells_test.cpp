// The instrument-settings list's columns and cells: the column table, the
// cell texts and disabled states by setting kind, typed values, the value
// drags with their notifications, presses on unselected rows and the
// audition hold, on a real panel window over settings of the test.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../midi/midiFakeOut.h"
#include "midiDevOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoStrList.h"
#include "qoCtrlType20.h"
#include "qocGuiSkin.h"
#include "qocGuiwInstSettings.h"
#include "qoWinDropList.h"
#include "qocInstCellGeometry.h"
#include "qocInstSettingRow.h"
#include "qocInstSettingRowList.h"
#include "qocPartSound.h"
#include "qocPartSoundMidi.h"
#include "qocMuiMain.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qowSkinButton.h"
#include "suRack.h"
#include "qowSkinDropField.h"
#include "qowSkinImageLabel.h"
#include "qowSkinSlider.h"

namespace instcells {

// A setting of a chosen kind that keeps every sound parameter it is handed
// as it stands (so a value above the column's range would show), offers
// the parameters listed in `offered`, and records its notes and programs.
class TestSound : public qocPartSound {
public:
  explicit TestSound(int k = 2) { kind = k; }
  bool hasParam(int code) const override { return offered.count(code) != 0; }
  int paramValue(int code) const override {
    auto it = params.find(code);
    return it == params.end() ? 0 : it->second;
  }
  bool setParamValue(int code, int value) override {
    params[code] = value;
    return true;
  }
  bool setExtraValue(int a, int b) override {
    extra[a] = b;
    return true;
  }
  int extraValue(int a) const override {
    auto it = extra.find(a);
    return it == extra.end() ? 0 : it->second;
  }
  bool noteOn(int note, int velocity) override {
    heard.push_back("on " + std::to_string(note) + " " + std::to_string(velocity));
    return true;
  }
  bool noteOff(int note, int velocity) override {
    heard.push_back("off " + std::to_string(note) + " " + std::to_string(velocity));
    return true;
  }
  bool listVariations(qoStrList& list) const override {
    list.clear();
    for (const char* name : {"normal", "soft", "hard"}) list.append(qoStr(name));
    return true;
  }
  bool variationName(qoStr& out) const override {
    out = qoStr(variation.c_str());
    return true;
  }
  bool selectVariation(qoStr name) override {
    variation = name.text();
    return true;
  }
  int programNumber() const override { return program; }
  int programMsb() const override { return msb; }
  int programLsb() const override { return lsb; }
  // A program the bank lacks (refuseProgram) is refused and kept as it was;
  // one that no device takes (unsent) is kept and answered false.
  bool setProgramNumber(int n) override {
    if (refuseProgram) return false;
    program = n;
    return !unsent;
  }
  bool setProgramMsb(int n) override { return (msb = n), true; }
  bool setProgramLsb(int n) override { return (lsb = n), true; }

  std::map<int, int> offered;
  std::map<int, int> params;
  std::map<int, int> extra;
  std::vector<std::string> heard;
  int program = 5, msb = 3, lsb = 2;
  bool refuseProgram = false;
  bool unsent = false;
  std::string variation = "soft";
};

// Counts the modified marks the panel asks the application for.
class Host : public qocScoreHost {
public:
  Host() { before = install(this); }
  ~Host() override {
    uninstall(this);
    install(before);
  }
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool on) override { return marks += on ? 1 : 0, true; }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  int marks = 0;
  qocScoreHost* before = nullptr;
};

struct Command {
  int id, code, row, type;
  bool operator==(const Command& o) const {
    return id == o.id && code == o.code && row == o.row && type == o.type;
  }
};

std::ostream& operator<<(std::ostream& out, const Command& c) {
  return out << "{" << c.id << " " << c.code << " " << c.row << " " << c.type << "}";
}

class Owner : public qoWin {
public:
  Owner() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(900, 200);
    createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
  }
  ~Owner() override { destroyWindow(); }
};

std::string str(qoStr s) { return s.text(); }

// A panel with three rows: 0 on a built-in-kind setting, 1 without a
// setting, 2 on an external-module setting that has found no module.
class qocInstCellsTest : public ::testing::Test {
protected:
  void SetUp() override {
    panel.createChild(GetModuleHandleA(nullptr), owner.hwnd, 17);
    ASSERT_NE(panel.hwnd, nullptr);
    panel.rows.append(new qocInstSettingRow(0, &sound));
    panel.rows.append(new qocInstSettingRow(1, nullptr));
    panel.rows.append(new qocInstSettingRow(2, &midi));
    panel.currentRow = 0;
    event.window = &panel;
    event.pointerId = qoCtrlEvent::kMousePointer;
    event.button = 1;
    commands();
  }
  void TearDown() override {
    panel.endCellDrag();
    ReleaseCapture();
    panel.destroyWindow();
  }
  std::vector<Command> commands() {
    std::vector<Command> out;
    MSG m;
    while (PeekMessageA(&m, panel.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      out.push_back(
          {LOWORD(m.wParam), HIWORD(m.wParam), (short)HIWORD(m.lParam), LOWORD(m.lParam)});
    return out;
  }

  Owner owner;
  qocGuiwInstSettings panel;
  TestSound sound;
  qocPartSoundMidi midi;
  qoCtrlEvent event;
};

// ---- The column table

TEST(qocInstCellsTable, EveryTypeHasItsHeadingWidthKindRangeAndDefault) {
  struct Row {
    int type;
    const char* mode1;
    const char* mode2;
    int kind, width, align, min, max, def;
  } rows[] = {
      {1, "楽器", "楽器", 1, 40, 4, 0, 0, 0},
      {2, "", "", 0, 0, 4, 0, 0, 0},
      {3, "再生", "再生", 2, 30, 4, 0, 1, 0},
      {4, "ｿﾛ", "ｿﾛ", 3, 30, 4, 0, 1, 0},
      {5, "ﾚﾍﾞﾙ", "ﾚﾍﾞﾙ", 4, 100, 4, 0, 0, 0},
      {6, "設定名", "設定名", 13, 100, 1, 0, 0, 0},
      {7, "音程", "音程", 13, 40, 4, -48, 48, 0},
      {8, "ゆらぎ(時)", "ゆらぎ(時)", 14, 70, 4, 0, 100, 0},
      {9, "ゆらぎ(強)", "ゆらぎ(強)", 14, 70, 4, 0, 100, 0},
      {10, "ﾍﾞﾛｼﾃｨ補正", "ﾍﾞﾛｼﾃｨ補正", 14, 70, 4, -127, 127, 0},
      {11, "ｵﾌﾍﾞﾛｼﾃｨ", "ｵﾌﾍﾞﾛｼﾃｨ", 14, 70, 4, 0, 127, 0},
      {12, "ｹﾞｲﾝ", "ｹﾞｲﾝ", 14, 70, 4, -63, 63, 0},
      {13, "", "", 5, 8, 4, 0, 0, 0},
      {14, "音源", "音源", 10, 100, 1, 0, 0, 0},
      {15, "CH", "CH", 10, 30, 4, 0, 0, 0},
      {16, "ﾓｰﾄﾞ", "ﾓｰﾄﾞ", 10, 40, 4, 0, 0, 0},
      {17, "PG", "PG", 13, 40, 4, 1, 128, 1},
      {18, "MSB", "MSB", 13, 40, 4, 0, 127, 0},
      {19, "LSB", "LSB", 13, 40, 4, 0, 127, 0},
      {20, "試聴", "試聴", 6, 40, 4, 0, 0, 0},
      {21, "楽器名", "楽器名", 7, 180, 1, 0, 0, 0},
      {22, "ﾊﾞﾘｴｰｼｮﾝ", "ﾊﾞﾘｴｰｼｮﾝ", 8, 100, 1, 0, 0, 0},
      {23, "KEY", "KEY", 13, 40, 4, 0, 127, 60},
      {24, "KEY の名称", "KEY の名称", 10, 180, 1, 0, 0, 0},
      {25, "ﾊﾟﾝﾎﾟｯﾄ", "ﾊﾟﾝﾎﾟｯﾄ", 14, 65, 4, -63, 63, 0},
      {26, "音量", "音量", 15, 180, 4, 0, 127, 100},
      {27, "ﾘﾊﾞｰﾌﾞ", "ﾘﾊﾞｰﾌﾞ", 14, 65, 4, 0, 127, 0},
      {28, "ｺｰﾗｽ", "ｺｰﾗｽ", 14, 65, 4, 0, 127, 0},
      {29, "ﾃﾞｨﾚｲ", "ﾃﾞｨﾚｲ", 14, 65, 4, 0, 127, 0},
      {30, "AUX", "AUX", 14, 65, 4, 0, 127, 0},
      {31, "EXP", "EXP", 14, 65, 4, 0, 127, 100},
      {32, "MOD", "MOD", 14, 65, 4, 0, 127, 0},
      {33, "ｶｯﾄｵﾌ", "ｶｯﾄｵﾌ", 14, 65, 4, -63, 63, 0},
      {34, "ﾚｿﾞﾅﾝｽ", "ﾚｿﾞﾅﾝｽ", 14, 65, 4, -63, 63, 0},
      {35, "ｱｸｾﾝﾄ", "ｱｸｾﾝﾄ", 14, 65, 4, 0, 127, 0},
      {36, "ﾉｲｽﾞ", "ﾉｲｽﾞ", 14, 65, 4, 0, 127, 0},
      {37, "ﾄｰﾝ1", "ﾄｰﾝ", 14, 65, 4, 0, 127, 0},
      {38, "ﾄｰﾝ2", "", 14, 65, 4, 0, 127, 0},
      {39, "ﾄｰﾝ3", "", 14, 65, 4, 0, 127, 0},
      {40, "ﾄｰﾝ4", "", 14, 65, 4, 0, 127, 0},
      {41, "VAR1", "VAR1", 14, 65, 4, 0, 127, 0},
      {42, "VAR2", "VAR2", 14, 65, 4, 0, 127, 0},
      {43, "VAR3", "VAR3", 14, 65, 4, 0, 127, 0},
      {44, "VAR4", "VAR4", 14, 65, 4, 0, 127, 0},
      {45, "AF", "AF", 9, 40, 4, 0, 1, 0},
      {46, "詳細", "詳細", 16, 50, 4, 0, 0, 0},
      {47, "FX", "FX", 11, 20, 4, 0, 0, 0},
      {48, "AT", "AT", 11, 20, 4, 0, 0, 0},
      // Outside the table.
      {0, "", "", 0, 0, 4, 0, 0, 0},
      {49, "", "", 0, 0, 4, 0, 0, 0},
      {-3, "", "", 0, 0, 4, 0, 0, 0},
  };
  qocGuiwInstSettings panel;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    EXPECT_EQ(str(panel.heading(r.type, 1)), r.mode1);
    EXPECT_EQ(str(panel.heading(r.type, 2)), r.mode2);
    EXPECT_EQ(panel.cellKind(r.type), r.kind);
    EXPECT_EQ(panel.columnWidth(r.type), r.width);
    EXPECT_EQ(panel.textAlign(r.type), r.align);
    EXPECT_EQ(panel.minValue(r.type), r.min);
    EXPECT_EQ(panel.maxValue(r.type), r.max);
    EXPECT_EQ(panel.defaultValue(r.type), r.def);
  }
}

// Each valued column reads and writes its own value of the setting: the
// performance values, the sound parameters by code and flag 23.
TEST_F(qocInstCellsTest, ValuesGoToTheirSettingValue) {
  struct Case {
    int type;
    int value;
    int perf, param, flag;
  } cases[] = {
      {7, -12, 3, 0, 0},  {8, 40, 4, 0, 0},   {9, 41, 5, 0, 0},  {10, -100, 6, 0, 0},
      {11, 90, 7, 0, 0},  {12, -20, 0, 1, 0}, {25, 30, 0, 7, 0}, {26, 101, 0, 8, 0},
      {31, 99, 0, 15, 0}, {37, 7, 0, 27, 0},  {44, 8, 0, 34, 0}, {45, 1, 0, 0, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(panel.setValue(0, c.type, c.value));
    EXPECT_EQ(panel.value(0, c.type), c.value);
    if (c.perf) {
      EXPECT_EQ(sound.common(c.perf), c.value);
    }
    if (c.param) {
      EXPECT_EQ(sound.params[c.param], c.value);
    }
    if (c.flag) {
      EXPECT_EQ(sound.extra[c.flag], c.value);
    }
    // No setting, no value.
    EXPECT_FALSE(panel.setValue(1, c.type, c.value));
    EXPECT_EQ(panel.value(1, c.type), 0);
    EXPECT_EQ(panel.value(9, c.type), 0);
  }
  EXPECT_TRUE(panel.setValue(0, 4, 1));
  EXPECT_EQ(sound.solo, 1);
  EXPECT_FALSE(panel.setValue(0, 6, 3));  // the name has no value
  EXPECT_EQ(panel.value(0, 14), 0);
}

// Whatever comes in, the setting is handed values within the column's
// range: a sound parameter reaches a module as a data byte.
TEST_F(qocInstCellsTest, SetValuesAreKeptInTheColumnsRange) {
  struct Case {
    int type, given, kept;
  } cases[] = {
      {26, 999, 127}, {26, -5, 0}, {25, 200, 63}, {25, -200, -63}, {33, -64, -63},
      {27, 128, 127}, {7, 60, 48}, {7, -60, -48}, {10, 300, 127},  {8, -1, 0},
      {45, 5, 1},     {45, -1, 0}, {3, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    panel.setValue(0, c.type, c.given);
    EXPECT_EQ(panel.value(0, c.type), c.kept);
  }
  EXPECT_EQ(sound.params[8], 0);
}

// ---- Texts

TEST_F(qocInstCellsTest, CellTextsShowTheSettingsValuesInTheirForms) {
  struct Case {
    const char* what;
    int type;
    int pitch;
    int key;  // 128: none
    const char* text;
  } cases[] = {
      {"zero", 7, 0, 128, "+00"},
      {"twelve", 7, 12, 128, "+12"},
      {"minus five", 7, -5, 128, "-05"},
      {"minus forty-eight", 7, -48, 128, "-48"},
      {"a KEY empties the pitch", 7, 5, 38, ""},
      {"KEY", 23, 0, 38, "038"},
      {"KEY five", 23, 0, 5, "005"},
      {"no KEY", 23, 0, 128, ""},
      {"no KEY name", 24, 0, 128, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sound.setCommon(3, c.pitch);
    sound.setFixedKey(c.key);
    EXPECT_EQ(str(panel.cellText(0, c.type)), c.text);
  }
  sound.name = "Piano";
  EXPECT_EQ(str(panel.cellText(0, 6)), "Piano");
  // An external setting without module shows no channel.
  EXPECT_EQ(str(panel.cellText(2, 15)), "-");
  EXPECT_EQ(str(panel.cellText(1, 7)), "");
}

TEST_F(qocInstCellsTest, EditTextsAreDecimalNumbers) {
  sound.setCommon(3, -7);
  sound.name = "Lead";
  sound.params[8] = 88;
  sound.setFixedKey(128);
  struct Case {
    int type;
    const char* text;
  } cases[] = {{26, "88"}, {6, "Lead"}, {7, "-7"}, {17, "5"}, {18, "3"},
               {19, "2"},  {23, ""},    {45, "0"}, {14, "0"}};
  for (const Case& c : cases) EXPECT_EQ(str(panel.valueText(0, c.type)), c.text) << c.type;
  sound.setFixedKey(64);
  EXPECT_EQ(str(panel.valueText(0, 23)), "64");
  EXPECT_EQ(str(panel.valueText(1, 26)), "");
}

// The row handle's letters come from the row's position.
TEST_F(qocInstCellsTest, RowHandleShowsThePositionAsLettersAndTheCurrentRow) {
  qowSkinLetterCell handle;
  struct Case {
    int position;
    const char* label;
  } cases[] = {{0, "a"}, {25, "z"}, {26, "1a"}, {27, "1b"}, {52, "2a"}};
  for (const Case& c : cases) {
    qocInstSettingRow record(c.position, &sound);
    ASSERT_TRUE(panel.bindCell(&handle, 0, 1, &record));
    EXPECT_EQ(str(qowSkinLetterCell::label(handle.index)), c.label);
    EXPECT_TRUE(handle.selected);
  }
  qocInstSettingRow other(1, nullptr);
  panel.bindCell(&handle, 1, 1, &other);
  EXPECT_FALSE(handle.selected);
}

// Knobs and faders take the column's range and the value; text cells the
// cell's text; every control its disabled state.
TEST_F(qocInstCellsTest, BindingFillsTheControlsByKind) {
  sound.offered = {{7, 1}};
  sound.params[7] = -20;
  qowSkinSmallKnob knob;
  qocInstSettingRow record(0, &sound);
  ASSERT_TRUE(panel.bindCell(&knob, 0, 25, &record));
  EXPECT_EQ(knob.min, -63);
  EXPECT_EQ(knob.max, 63);
  EXPECT_EQ(knob.current, -20);
  EXPECT_FALSE(knob.disabled);
  panel.bindCell(&knob, 0, 27, &record);  // not offered
  EXPECT_TRUE(knob.disabled);
  qoCtrlType20 field;
  sound.setCommon(3, 12);
  sound.setFixedKey(128);
  panel.bindCell(&field, 0, 7, &record);
  EXPECT_EQ(str(field.text()), "+12");
  EXPECT_FALSE(field.disabled);
  sound.setFixedKey(40);
  panel.bindCell(&field, 0, 7, &record);
  EXPECT_EQ(str(field.text()), "");
  EXPECT_TRUE(field.disabled);
}

// ---- Disabled cells

TEST_F(qocInstCellsTest, DisabledCellsFollowTheSettingsKind) {
  TestSound other(0);  // neither kind
  panel.rows.append(new qocInstSettingRow(3, &other));
  sound.offered = {{8, 1}, {1, 1}};
  const int external = 2, builtin = 0, neither = 3;
  struct Case {
    int type;
    bool external, builtin, neither;
  } cases[] = {
      {1, false, false, false},  {3, false, false, false},  {6, false, false, false},
      {8, true, false, true},    {11, true, false, true},   {12, true, false, true},
      {26, true, false, true},   {27, true, true, true},    {44, true, true, true},
      {14, false, false, false}, {15, false, false, false}, {16, true, false, true},
      {17, true, false, true},   {19, true, false, true},   {20, false, false, false},
      {21, false, false, false}, {23, true, false, true},   {24, true, false, true},
      {45, false, false, false}, {46, true, false, true},   {48, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(panel.isCellDisabled(external, c.type), c.external);
    EXPECT_EQ(panel.isCellDisabled(builtin, c.type), c.builtin);
    EXPECT_EQ(panel.isCellDisabled(neither, c.type), c.neither);
    EXPECT_FALSE(panel.isCellDisabled(1, c.type));  // a row without setting
    EXPECT_TRUE(panel.isCellDisabled(9, c.type));   // no row at all
  }
  // A KEY disables the pitch.
  EXPECT_FALSE(panel.isCellDisabled(builtin, 7));
  sound.setFixedKey(36);
  EXPECT_TRUE(panel.isCellDisabled(builtin, 7));
}

// An external setting on a module the rack holds, with its channel found:
// its channel reads "%02d" from 1 and its module's cells are enabled.
TEST_F(qocInstCellsTest, AnExternalSettingOnAFoundChannelIsEnabled) {
  midiFakeOut device(1);
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  port.open();
  midiFakePorts ports;
  ports.ports = {&port};
  ASSERT_TRUE(suRack::createGlobal());
  muiSlotMidi* slot = new muiSlotMidi(1, qoStr("SC-88"));
  midiModule* module = new midiModule();
  module->addPort()->setPortName(qoStr("Fake MIDI 1"));
  slot->setModule(module);
  suRack::instance()->addModule(slot);
  midi.moduleRef.name = qoStr("SC-88");
  midi.moduleRef.channel = 9;
  ASSERT_TRUE(midi.activate());
  EXPECT_EQ(str(panel.cellText(2, 15)), "10");
  for (int type : {8, 11, 16, 17, 19, 23, 24, 46, 48})
    EXPECT_FALSE(panel.isCellDisabled(2, type)) << type;
  midi.deactivate();
  suRack::destroyGlobal();
  port.close();
}

// ---- Typed values

TEST_F(qocInstCellsTest, TypedTextsSetTheLeadingNumberOrTheDefault) {
  struct Case {
    const char* what;
    int type;
    const char* text;
    int want;
  } cases[] = {
      {"volume empty", 26, "", 100},
      {"volume abc", 26, "abc", 0},
      {"volume 999", 26, "999", 127},
      {"volume 64", 26, "64xyz", 64},
      {"pan -70", 25, "-70", -63},
      {"pan +5", 25, "+5", 5},
      {"expression empty", 31, "", 100},
      {"knob empty", 27, "", 0},
      {"AF empty", 45, "", 0},
      {"AF 1", 45, "1", 1},
      {"solo 1", 4, "1", 1},
      {"PG empty", 17, "", 1},
      {"PG 12", 17, "12", 12},
      {"PG 300", 17, "300", 128},
      {"MSB empty", 18, "", 0},
      {"LSB 7", 19, "7", 7},
      {"pitch -5", 7, "-5", -5},
      {"pitch 99", 7, "99", 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sound.params.clear();
    sound.params[8] = 50;
    sound.program = 9;
    EXPECT_TRUE(panel.setValueFromText(0, c.type, qoStr(c.text)));
    int got = c.type == 17   ? sound.program
              : c.type == 18 ? sound.msb
              : c.type == 19 ? sound.lsb
                             : panel.value(0, c.type);
    EXPECT_EQ(got, c.want);
  }
  // The KEY: a number sets it, an empty text removes it.
  EXPECT_TRUE(panel.setValueFromText(0, 23, qoStr("38")));
  EXPECT_TRUE(sound.hasFixedKey());
  EXPECT_EQ(sound.fixedKeyOr69(), 38);
  EXPECT_TRUE(panel.setValueFromText(0, 23, qoStr("")));
  EXPECT_FALSE(sound.hasFixedKey());
  EXPECT_TRUE(panel.setValueFromText(0, 6, qoStr("Strings")));
  EXPECT_EQ(str(sound.name), "Strings");
  // Nothing without a setting; nothing for a type without a value.
  EXPECT_FALSE(panel.setValueFromText(1, 26, qoStr("3")));
  EXPECT_FALSE(panel.setValueFromText(0, 14, qoStr("3")));
}

// The edit box's command decides the type; 5493 stands for the type the
// box was opened for, on the setting it was opened on.
TEST_F(qocInstCellsTest, CommittedEditTextsReachTheirType) {
  struct Case {
    int command;
    const char* text;
  } cases[] = {{5496, "Bass"}, {5497, "3"}, {5498, "40"}, {5499, "1"}, {5500, "2"}, {5501, "36"}};
  for (const Case& c : cases) {
    panel.editedSetting = &sound;  // as the box opened on row 0 leaves it
    EXPECT_TRUE(panel.commitValueText(c.command, qoStr(c.text)));
  }
  EXPECT_EQ(str(sound.name), "Bass");
  EXPECT_EQ(sound.pitch, 3);
  EXPECT_EQ(sound.program, 40);
  EXPECT_EQ(sound.msb, 1);
  EXPECT_EQ(sound.lsb, 2);
  EXPECT_EQ(sound.fixedKeyOr69(), 36);
  panel.editedType = 26;
  panel.editedSetting = &sound;
  EXPECT_TRUE(panel.commitValueText(5493, qoStr("999")));
  EXPECT_EQ(sound.params[8], 127);
  EXPECT_FALSE(panel.commitValueText(5502, qoStr("1")));
}

// A program the setting refuses changes nothing and is reported: the
// document is not marked and the main window not told. One it keeps
// without a device to send it to is a change.
TEST_F(qocInstCellsTest, ARefusedProgramIsNoChange) {
  ASSERT_TRUE(qocScore::createGlobal());
  ASSERT_TRUE(qocMuiMain::createGlobal());
  {
    Host host;
    sound.refuseProgram = true;
    EXPECT_FALSE(panel.setValueFromText(0, 17, qoStr("40")));
    EXPECT_EQ(sound.program, 5);
    EXPECT_EQ(host.marks, 0);
    sound.refuseProgram = false;
    EXPECT_TRUE(panel.setValueFromText(0, 17, qoStr("40")));
    EXPECT_EQ(sound.program, 40);
    EXPECT_EQ(host.marks, 1);
    // Kept, though no device took it: still the part's new program.
    sound.unsent = true;
    EXPECT_TRUE(panel.setValueFromText(0, 17, qoStr("41")));
    EXPECT_EQ(sound.program, 41);
    EXPECT_EQ(host.marks, 2);
  }
  qocMuiMain::destroyGlobal();
  qocScore::destroyGlobal();
}

// An edit opened on one row keeps to its setting when the selection moves
// before it is committed (a part added meanwhile selects its own setting),
// and a setting gone from the rows meanwhile takes nothing.
TEST_F(qocInstCellsTest, AnEditCommitsToTheSettingItWasOpenedOn) {
  qoCtrlType20 field;
  field.setBounds(0, 0, 100, 28);
  event.doubleClick = true;
  sound.name = qoStr("Piano");
  midi.name = qoStr("Organ");
  ASSERT_TRUE(panel.onCellClick(&event, 10, 10, &field, 0, 6, false));
  panel.currentRow = 2;
  SetWindowTextA(panel.editor.hwnd, "Bass");
  panel.endTextEdit();
  EXPECT_EQ(str(sound.name), "Bass");
  EXPECT_EQ(str(midi.name), "Organ");

  // A second edit opened while the first is open commits the first to its
  // own setting first.
  ASSERT_TRUE(panel.onCellClick(&event, 10, 10, &field, 0, 6, false));
  SetWindowTextA(panel.editor.hwnd, "Viola");
  ASSERT_TRUE(panel.onCellClick(&event, 10, 10, &field, 2, 6, false));
  EXPECT_EQ(str(sound.name), "Viola");
  EXPECT_EQ(str(midi.name), "Organ");
  panel.endTextEdit();
  EXPECT_EQ(str(midi.name), "Organ");  // its text unchanged

  ASSERT_TRUE(panel.onCellClick(&event, 10, 10, &field, 0, 6, false));
  panel.rows.clear();
  panel.rows.append(new qocInstSettingRow(0, &midi));
  panel.currentRow = 0;
  SetWindowTextA(panel.editor.hwnd, "Cello");
  panel.endTextEdit();
  EXPECT_EQ(str(sound.name), "Viola");
  EXPECT_EQ(str(midi.name), "Organ");
}

// ---- Presses

// A knob press on a row the press has just selected only selects it; the
// next press drags. Dragging sends 14 per change and 15 at the release,
// which marks the document modified; 300 pixels up stop at the range.
TEST_F(qocInstCellsTest, KnobDragSendsChangesAndMarksTheDocumentAtTheEnd) {
  // The application side as it stands in the program: the sound host
  // marks the score through the installed application.
  ASSERT_TRUE(qocScore::createGlobal());
  ASSERT_TRUE(qocMuiMain::createGlobal());
  Host host;
  // A knob 20 pixels wide with its value text right of it.
  qoBitmap knobPicture;
  ASSERT_TRUE(knobPicture.create(20, 20));
  qoColorSet look;
  qocGuiSkin::setSlot(look, 3, &knobPicture);
  qowSkinSmallKnob knob;
  knob.setOwner(&look);
  knob.setBounds(100, 0, 65, 28);
  sound.offered = {{2, 1}};
  sound.params[2] = 10;
  event.x = 105;
  event.y = 300;
  event.doubleClick = false;
  EXPECT_FALSE(panel.onCellClick(&event, event.x, 10, &knob, 0, 27, true));
  EXPECT_EQ(panel.cellDrag, nullptr);
  EXPECT_TRUE(commands().empty());

  ASSERT_TRUE(panel.onCellClick(&event, event.x, 10, &knob, 0, 27, false));
  ASSERT_NE(panel.cellDrag, nullptr);
  event.y = 295;
  panel.moveCellDrag();
  EXPECT_EQ(sound.params[2], 15);
  event.y = 0;  // 300 pixels up
  panel.moveCellDrag();
  EXPECT_EQ(sound.params[2], 127);
  EXPECT_TRUE(panel.endCellDrag());
  std::vector<Command> sent = commands();
  EXPECT_EQ(sent, (std::vector<Command>{{5493, 14, 0, 27}, {5493, 14, 0, 27}, {5493, 15, 0, 27}}));
  EXPECT_EQ(host.marks, 0);
  for (const Command& c : sent) panel.runCommand(c.id, c.code, MAKELPARAM(c.type, c.row));
  EXPECT_EQ(host.marks, 1);

  // On the value text a single press does nothing, a double click edits.
  EXPECT_FALSE(panel.onCellClick(&event, 140, 10, &knob, 0, 27, false));
  EXPECT_EQ(panel.cellDrag, nullptr);
  event.doubleClick = true;
  EXPECT_TRUE(panel.onCellClick(&event, 140, 10, &knob, 0, 27, false));
  EXPECT_NE(panel.editor.hwnd, nullptr);
  EXPECT_EQ(panel.editedType, 27);
  panel.endTextEdit();
  qocMuiMain::destroyGlobal();
  qocScore::destroyGlobal();
}

// The fader's value follows the pointer along the fader control's track,
// kept in range; the release reports the end.
TEST_F(qocInstCellsTest, FaderDragFollowsTheTrackOfTheFaderControl) {
  ASSERT_TRUE(panel.buildColumns());
  qowSkinFader* fader = dynamic_cast<qowSkinFader*>(panel.cellTable[26]);
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->rect.width, 180 - 8);
  sound.offered = {{8, 1}};
  sound.params[8] = 100;
  qocInstCellGeometry cell;
  ASSERT_TRUE(panel.cellGeometry(0, 26, &cell));
  EXPECT_EQ(cell.minimum, 0);
  EXPECT_EQ(cell.maximum, 127);
  EXPECT_EQ(cell.sliderStart, fader->trackStart.x);
  EXPECT_EQ(cell.sliderEnd, fader->trackEnd.x);
  ASSERT_GT(cell.sliderEnd, cell.sliderStart + 10);

  event.doubleClick = false;
  event.x = cell.sliderStart;
  event.y = 10;
  ASSERT_TRUE(panel.onCellClick(&event, event.x, event.y, fader, 0, 26, false));
  EXPECT_EQ(sound.params[8], 0);
  event.x = cell.sliderEnd + 200;
  panel.moveCellDrag();
  EXPECT_EQ(sound.params[8], 127);
  event.x = cell.sliderStart - 200;
  panel.moveCellDrag();
  EXPECT_EQ(sound.params[8], 0);
  panel.endCellDrag();
  EXPECT_EQ(commands(),
            (std::vector<Command>{
                {5493, 14, 0, 26}, {5493, 14, 0, 26}, {5493, 14, 0, 26}, {5493, 15, 0, 26}}));
}

// The variation list shows the setting's variations with the current one
// marked; a choice (counted from 1) becomes the setting's variation.
TEST_F(qocInstCellsTest, TheVariationListChoosesTheSettingsVariation) {
  qowSkinDropField2 box;
  box.setBounds(10, 0, 100, 28);
  box.setCaption(qoStr("soft"), true);
  event.doubleClick = false;
  // The press on the arrow of a row the press has just selected opens nothing.
  int arrowX = box.rect.x + box.rect.width - 3;
  EXPECT_FALSE(panel.onCellClick(&event, arrowX, 5, &box, 0, 22, true));
  EXPECT_EQ(panel.dropList.hwnd, nullptr);
  ASSERT_TRUE(panel.onCellClick(&event, arrowX, 5, &box, 0, 22, false));
  ASSERT_NE(panel.dropList.hwnd, nullptr);
  ASSERT_EQ(panel.dropList.choices.count(), 3);
  EXPECT_EQ(str(panel.dropList.choices.labelAt(1)), "soft");
  EXPECT_EQ(panel.dropList.choices.selectedIndex(), 1);
  panel.dropList.destroyWindow();
  EXPECT_TRUE(panel.applyVariationChoice(3));
  EXPECT_EQ(sound.variation, "hard");
  EXPECT_FALSE(panel.applyVariationChoice(4));
  EXPECT_FALSE(panel.applyVariationChoice(0));
  EXPECT_EQ(sound.variation, "hard");
  // The drop list itself reports the chosen row counted from 0.
  std::string first = str(panel.dropList.choices.labelAt(0));
  EXPECT_TRUE(panel.runCommand(5515, qoDropListChosen, 1));
  EXPECT_EQ(sound.variation, "soft");
  EXPECT_TRUE(panel.runCommand(5515, qoDropListChosen, 0));
  EXPECT_EQ(sound.variation, first);
}

// An external-module setting without module names no instrument.
TEST_F(qocInstCellsTest, AnExternalSettingWithoutModuleShowsADash) {
  qowSkinDropField box;
  box.setBounds(0, 0, 180, 28);
  qocInstSettingRow record(2, &midi);
  ASSERT_TRUE(panel.bindCell(&box, 2, 21, &record));
  EXPECT_EQ(str(box.caption), "-");
  qowSkinDropField2 variation;
  panel.bindCell(&variation, 2, 22, &record);
  EXPECT_EQ(str(variation.caption), "");
}

// Lamps toggle on every press, the AF lamp only on a selected row; none
// marks the document.
TEST_F(qocInstCellsTest, LampsToggleWithoutMarkingTheDocument) {
  Host host;
  qowSkinStatePicture lamp;
  sound.setCommon(1, 1);
  EXPECT_TRUE(panel.onCellClick(&event, 0, 0, &lamp, 0, 3, true));
  EXPECT_EQ(sound.play, 0);
  EXPECT_TRUE(panel.onCellClick(&event, 0, 0, &lamp, 0, 3, false));
  EXPECT_EQ(sound.play, 1);
  panel.onCellClick(&event, 0, 0, &lamp, 0, 4, true);
  EXPECT_EQ(sound.solo, 1);
  qowSkinLampButton af;
  EXPECT_FALSE(panel.onCellClick(&event, 0, 0, &af, 0, 45, true));
  EXPECT_EQ(sound.extra[23], 0);
  EXPECT_TRUE(panel.onCellClick(&event, 0, 0, &af, 0, 45, false));
  EXPECT_EQ(sound.extra[23], 1);
  EXPECT_EQ(host.marks, 0);
  // A row without setting takes no press.
  EXPECT_FALSE(panel.onCellClick(&event, 0, 0, &lamp, 1, 3, false));
}

// The audition pad sounds note 69 (45 with Ctrl, the KEY when set) at
// velocity 127 while held.
TEST_F(qocInstCellsTest, AuditionSoundsWhileHeld) {
  qowSkinBlankButton pad;
  struct Case {
    int modifiers;
    int key;  // 128: none
    const char* on;
    const char* off;
  } cases[] = {
      {0, 128, "on 69 127", "off 69 0"},
      {qoCtrlEvent::kCtrl, 128, "on 45 127", "off 45 0"},
      {qoCtrlEvent::kCtrl, 36, "on 36 127", "off 36 0"},
  };
  for (const Case& c : cases) {
    sound.heard.clear();
    sound.setFixedKey(c.key);
    event.modifiers = c.modifiers;
    ASSERT_TRUE(panel.onCellClick(&event, 0, 0, &pad, 0, 20, false));
    EXPECT_EQ(sound.heard, (std::vector<std::string>{c.on}));
    EXPECT_EQ(GetCapture(), panel.hwnd);
    panel.endCellDrag();
    EXPECT_EQ(sound.heard, (std::vector<std::string>{c.on, c.off}));
  }
  EXPECT_FALSE(panel.onCellClick(&event, 0, 0, &pad, 1, 20, false));
}

// The edit box opens only on a double click, over the value text.
TEST_F(qocInstCellsTest, ValueEditOpensOnlyOnADoubleClick) {
  qoCtrlType20 field;
  field.setBounds(10, 0, 100, 28);
  sound.name = "Horn";
  event.doubleClick = false;
  EXPECT_FALSE(panel.onCellClick(&event, 20, 5, &field, 0, 6, false));
  EXPECT_EQ(panel.editor.hwnd, nullptr);
  event.doubleClick = true;
  ASSERT_TRUE(panel.onCellClick(&event, 20, 5, &field, 0, 6, false));
  EXPECT_NE(panel.editor.hwnd, nullptr);
  EXPECT_EQ(panel.editedType, 6);
  EXPECT_FALSE(panel.onCellClick(&event, 20, 5, &field, 1, 6, false));
}

}  // namespace instcells
