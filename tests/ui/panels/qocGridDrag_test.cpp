// The instrument grid's drag trackers on a real panel window: the values
// they compute, what they store in the panel's cells, the commands they
// post to the window, the pointer capture, and the preview's notes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/ui/qoBitmapTestUtil.h"
#include "qoCtrl.h"
#include "qoaSettings.h"
#include "qocGridDragSlider.h"
#include "qocGridDragVertical.h"
#include "qocGridNotePreview.h"
#include "qocGuiwInstSettings.h"
#include "qocInstCellGeometry.h"
#include "qocInstColumn.h"
#include "qocInstSettingRow.h"
#include "qocInstSettingRowList.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocScore.h"

namespace griddrag {

// A setting that keeps the notes it is asked to play.
class HeardSound : public qocPartSound {
public:
  bool noteOn(int note, int velocity) override {
    heard.push_back("on " + std::to_string(note) + " " + std::to_string(velocity));
    return true;
  }
  bool noteOff(int note, int velocity) override {
    heard.push_back("off " + std::to_string(note) + " " + std::to_string(velocity));
    return true;
  }
  std::vector<std::string> heard;
};

struct Command {
  int id, code, row, column;
  bool operator==(const Command& o) const {
    return id == o.id && code == o.code && row == o.row && column == o.column;
  }
};

std::ostream& operator<<(std::ostream& out, const Command& c) {
  return out << "{" << c.id << " " << c.code << " " << c.row << " " << c.column << "}";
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

// A panel window with two rows: row 0 on a setting of the test, row 1
// without one.
class qocGridDragTest : public ::testing::Test {
protected:
  void SetUp() override {
    panel.createChild(GetModuleHandleA(nullptr), owner.hwnd, 17);
    ASSERT_NE(panel.hwnd, nullptr);
    ASSERT_TRUE(panel.buildColumns());
    panel.rows.append(new qocInstSettingRow(0, &sound));
    panel.rows.append(new qocInstSettingRow(1, nullptr));
    event.window = &panel;
    event.pointerId = qoCtrlEvent::kMousePointer;
    commands();
  }
  void TearDown() override {
    ReleaseCapture();
    panel.destroyWindow();
  }

  // The commands posted to the panel since the last call.
  std::vector<Command> commands() {
    std::vector<Command> out;
    MSG m;
    while (PeekMessageA(&m, panel.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      out.push_back({LOWORD(m.wParam), HIWORD(m.wParam), (short)HIWORD(m.lParam), LOWORD(m.lParam)});
    return out;
  }
  bool captured() { return GetCapture() == panel.hwnd; }

  Owner owner;
  qocGuiwInstSettings panel;
  HeardSound sound;
  qoCtrlEvent event;
};

constexpr int kVelocity = 10;  // velocity correction, -127..127
constexpr int kAudition = 20;

TEST_F(qocGridDragTest, SliderValueFormula) {
  struct Case {
    const char* name;
    qocInstCellGeometry cell;
    int pressX, ownerX;  // the x set-up counts from, the owner's x then
    int moveX;
    int value;
  } cases[] = {
      {"middle", {0, 100, 10, 109}, 60, 60, 60, 50},
      {"first pixel", {0, 100, 10, 109}, 10, 10, 10, 0},
      {"last pixel", {0, 100, 10, 109}, 109, 109, 109, 99},
      {"negative minimum", {-100, 100, 0, 49}, 3, 3, 3, -88},
      {"left of the slider truncates toward zero", {0, 10, 20, 22}, 18, 18, 18, -6},
      {"grab offset", {0, 100, 0, 99}, 30, 25, 40, 45},
      {"range over few pixels", {-127, 127, 100, 101}, 101, 101, 101, 0},
  };
  for (const Case& c : cases) {
    sound.setCommon(6, 77);
    event.x = c.ownerX;
    qocGridDragSlider slider;
    slider.setup(&event, &panel, 5493, 0, kVelocity, c.cell, c.pressX);
    event.x = c.moveX;
    EXPECT_TRUE(slider.move()) << c.name;
    EXPECT_EQ(panel.cellValue(0, kVelocity), c.value) << c.name;
    slider.end();
  }
  commands();
}

TEST_F(qocGridDragTest, VerticalValueFormula) {
  struct Case {
    const char* name;
    double factor;
    int startY, ownerY, moveY;
    int value;  // from 10
  } cases[] = {
      {"up", 1.0, 100, 100, 95, 15},
      {"down", 1.0, 100, 100, 104, 6},
      {"half up truncates", 0.5, 100, 100, 97, 11},
      {"half down truncates toward zero", 0.5, 100, 100, 103, 9},
      {"factor above one", 2.5, 50, 50, 48, 15},
      {"grab offset", 1.0, 100, 98, 96, 12},
  };
  for (const Case& c : cases) {
    sound.setCommon(6, 10);
    event.y = c.ownerY;
    qocGridDragVertical vertical;
    ASSERT_TRUE(vertical.setup(&event, &panel, 5493, 0, kVelocity, c.factor, c.startY));
    EXPECT_EQ(vertical.startValue, 10);
    event.y = c.moveY;
    EXPECT_TRUE(vertical.move());
    EXPECT_EQ(panel.cellValue(0, kVelocity), c.value) << c.name;
    vertical.end();
  }
  commands();
}

// The press sets the value and says 14; a move to the same value and a
// drag back to where the value already is say nothing; the release says
// 15 and lets the pointer go.
TEST_F(qocGridDragTest, SliderCommandsAndCapture) {
  sound.setCommon(6, 0);
  event.x = 60;
  qocGridDragSlider slider;
  EXPECT_TRUE(slider.setup(&event, &panel, 5493, 0, kVelocity, {0, 100, 10, 109}, 60));
  EXPECT_TRUE(captured());
  EXPECT_EQ(commands(), (std::vector<Command>{{5493, 14, 0, kVelocity}}));
  EXPECT_EQ(sound.velocityCorrection, 50);
  event.x = 70;
  slider.move();
  event.x = 60;
  slider.move();
  EXPECT_EQ(commands(), (std::vector<Command>{{5493, 14, 0, kVelocity}, {5493, 14, 0, kVelocity}}));
  slider.move();
  EXPECT_TRUE(commands().empty());
  EXPECT_TRUE(slider.end());
  EXPECT_FALSE(captured());
  EXPECT_EQ(commands(), (std::vector<Command>{{5493, 15, 0, kVelocity}}));
  EXPECT_EQ(slider.context, nullptr);
}

TEST_F(qocGridDragTest, ASliderWithoutWidthChangesNothing) {
  for (qocInstCellGeometry cell : {qocInstCellGeometry{0, 100, 10, 9}, qocInstCellGeometry{0, 100, 10, 2}}) {
    sound.setCommon(6, 33);
    event.x = 10;
    qocGridDragSlider slider;
    EXPECT_FALSE(slider.setup(&event, &panel, 5493, 0, kVelocity, cell, 10));
    EXPECT_LE(slider.sliderWidth, 0);
    for (int x : {0, 10, 50, 200}) {
      event.x = x;
      EXPECT_FALSE(slider.move());
    }
    EXPECT_EQ(sound.velocityCorrection, 33);
    EXPECT_TRUE(slider.end());
    EXPECT_EQ(commands(), (std::vector<Command>{{5493, 15, 0, kVelocity}}));
  }
}

TEST_F(qocGridDragTest, VerticalDragBackSendsNoChange) {
  sound.setCommon(6, 20);
  event.y = 100;
  qocGridDragVertical vertical;
  vertical.setup(&event, &panel, 5493, 0, kVelocity, 1.0, 100);
  EXPECT_TRUE(captured());
  EXPECT_TRUE(commands().empty());  // the press changes nothing
  vertical.move();
  EXPECT_TRUE(commands().empty());
  event.y = 90;
  vertical.move();
  EXPECT_EQ(sound.velocityCorrection, 30);
  event.y = 100;
  vertical.move();
  EXPECT_EQ(sound.velocityCorrection, 20);
  EXPECT_EQ(commands(), (std::vector<Command>{{5493, 14, 0, kVelocity}, {5493, 14, 0, kVelocity}}));
  vertical.end();
  EXPECT_FALSE(captured());
  EXPECT_EQ(commands(), (std::vector<Command>{{5493, 15, 0, kVelocity}}));
}

TEST_F(qocGridDragTest, PreviewPlaysWhileHeldAndWithoutTargetOnlyCaptures) {
  qocGridNotePreview preview;
  ASSERT_TRUE(preview.setup(&event, &panel, 5493, 0, 5, &sound, 45, 1.0));
  EXPECT_EQ(sound.heard, (std::vector<std::string>{"on 45 127"}));
  EXPECT_TRUE(captured());
  EXPECT_FALSE(preview.move());
  EXPECT_TRUE(preview.end());
  EXPECT_EQ(sound.heard, (std::vector<std::string>{"on 45 127", "off 45 0"}));
  EXPECT_EQ(preview.target, nullptr);
  EXPECT_FALSE(captured());
  preview.end();  // a second end sends nothing more
  EXPECT_EQ(sound.heard.size(), 2u);

  qocGridNotePreview half;
  half.setup(&event, &panel, 5493, 0, 5, &sound, 60, 0.5);
  half.end();
  EXPECT_EQ(sound.heard.back(), "off 60 0");
  EXPECT_EQ(sound.heard[2], "on 60 63");

  qocGridNotePreview silent;
  sound.heard.clear();
  ASSERT_TRUE(silent.setup(&event, &panel, 5493, 1, 5, nullptr, 69, 1.0));
  EXPECT_TRUE(captured());
  silent.end();
  EXPECT_FALSE(captured());
  EXPECT_TRUE(sound.heard.empty());
  EXPECT_TRUE(commands().empty());  // the preview reports nothing
}

// The panel picks the tracker by the column's cell kind and gives it notify
// id 5493: knobs drag vertically one step a pixel, the audition pad holds
// the note (the KEY, else 45 or 69 by the flag) at velocity 127.
TEST_F(qocGridDragTest, PanelPressesStartTheCellsTrackers) {
  qocInstCellGeometry cell;
  ASSERT_TRUE(panel.cellGeometry(0, kVelocity, &cell));
  EXPECT_EQ(cell.minimum, -127);
  EXPECT_EQ(cell.maximum, 127);
  EXPECT_LT(cell.sliderEnd, cell.sliderStart);  // a knob has no track
  qocInstCellGeometry none;
  EXPECT_FALSE(panel.cellGeometry(1, kVelocity, &none));
  EXPECT_FALSE(panel.cellGeometry(0, 14, &none));
  EXPECT_LT(none.sliderEnd, none.sliderStart);

  // A knob: up for more, kept in range.
  sound.setCommon(6, 0);
  event.x = 10;
  event.y = 100;
  ASSERT_TRUE(panel.beginCellDrag(&event, 0, kVelocity, false));
  EXPECT_NE(dynamic_cast<qocGridDragVertical*>(panel.cellDrag), nullptr);
  event.y = 94;
  EXPECT_EQ(panel.moveCellDrag(), 1);
  EXPECT_EQ(sound.velocityCorrection, 6);
  event.y = -400;
  panel.moveCellDrag();
  EXPECT_EQ(sound.velocityCorrection, 127);
  EXPECT_TRUE(panel.endCellDrag());
  EXPECT_EQ(panel.cellDrag, nullptr);
  EXPECT_EQ(panel.moveCellDrag(), 0);
  EXPECT_FALSE(panel.endCellDrag());
  EXPECT_EQ(commands(), (std::vector<Command>{{5493, 14, 0, kVelocity},
                                              {5493, 14, 0, kVelocity},
                                              {5493, 15, 0, kVelocity}}));

  struct Case {
    int row;
    int fixedKey;  // 128: none
    bool low;
    std::vector<std::string> heard;
  } cases[] = {
      {0, 128, true, {"on 45 127", "off 45 0"}},
      {0, 128, false, {"on 69 127", "off 69 0"}},
      {0, 38, true, {"on 38 127", "off 38 0"}},
      {1, 128, true, {}},
  };
  for (const Case& c : cases) {
    sound.heard.clear();
    sound.setFixedKey(c.fixedKey);
    ASSERT_TRUE(panel.beginCellDrag(&event, c.row, kAudition, c.low));
    EXPECT_NE(dynamic_cast<qocGridNotePreview*>(panel.cellDrag), nullptr);
    EXPECT_TRUE(captured());
    // A new press ends the tracker still held.
    ASSERT_TRUE(panel.beginCellDrag(&event, c.row, kAudition, c.low));
    panel.endCellDrag();
    std::vector<std::string> twice = c.heard;
    twice.insert(twice.end(), c.heard.begin(), c.heard.end());
    EXPECT_EQ(sound.heard, twice) << c.fixedKey << " " << c.low;
    EXPECT_FALSE(captured());
  }
  // Neither a text cell nor the pitch field drags.
  EXPECT_FALSE(panel.beginCellDrag(&event, 0, 14, false));
  EXPECT_FALSE(panel.beginCellDrag(&event, 0, 7, false));
  EXPECT_FALSE(panel.beginCellDrag(nullptr, 0, kVelocity, false));
  EXPECT_EQ(panel.cellDrag, nullptr);
}

// Rows follow the score's list of the settings' clock mode, one per
// setting with its position as index; the rows' forwarding answers empty
// values without a setting.
TEST(qocGuiwInstSettingsRows, RowsFollowTheScoreListOfTheClockMode) {
  ASSERT_TRUE(qoaSettings::createGlobal());
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  qocPartSound* a = score->midiSettings.append(new qocPartSound());
  qocPartSound* b = score->midiSettings.append(new qocPartSound());
  qocPartSound* c = score->builtinSettings.append(new qocPartSound());
  a->name = "A";
  qocGuiwInstSettings panel;
  for (int mode : {1, 2, 1}) {
    qoaSettings::instance()->clockMode = mode;
    ASSERT_TRUE(panel.buildColumns());
    ASSERT_TRUE(panel.buildRows());
    std::vector<qocPartSound*> want = mode == 1 ? std::vector<qocPartSound*>{a, b}
                                                : std::vector<qocPartSound*>{c};
    ASSERT_EQ(panel.rows.count(), (int)want.size());
    for (int i = 0; i < panel.rows.count(); ++i) {
      EXPECT_EQ(panel.rows.get(i)->setting, want[i]);
      EXPECT_EQ(panel.rows.get(i)->index, i);
    }
    // Nothing is selected until a row is chosen.
    EXPECT_EQ(panel.currentSetting(), nullptr);
  }
  EXPECT_STREQ(panel.rows.get(0)->name().text(), "A");
  qocScore::destroyGlobal();
  qoaSettings::destroyGlobal();
}

// A preview held while the rows are rebuilt or the panel goes away ends
// with its note-off: the setting it sounds may be gone afterwards.
TEST_F(qocGridDragTest, AHeldPreviewEndsWithTheRowsAndThePanel) {
  ASSERT_TRUE(panel.beginCellDrag(&event, 0, kAudition, false));
  ASSERT_TRUE(panel.buildRows());
  EXPECT_EQ(panel.cellDrag, nullptr);
  EXPECT_EQ(sound.heard, (std::vector<std::string>{"on 69 127", "off 69 0"}));
  EXPECT_FALSE(captured());

  sound.heard.clear();
  {
    qocGuiwInstSettings other;
    other.rows.append(new qocInstSettingRow(0, &sound));
    qoCtrlEvent press;
    ASSERT_TRUE(other.beginCellDrag(&press, 0, kAudition, true));
  }
  EXPECT_EQ(sound.heard, (std::vector<std::string>{"on 45 127", "off 45 0"}));
}

// A row that counts its deletions.
class CountedRow : public qocInstSettingRow {
public:
  explicit CountedRow(int* deleted) : qocInstSettingRow(0, nullptr), deleted(deleted) {}
  ~CountedRow() override { ++*deleted; }
  int* deleted;
};

TEST(qocInstSettingRowList, ClearAndDestructionDeleteTheRows) {
  int deleted = 0;
  {
    qocInstSettingRowList list;
    list.append(new CountedRow(&deleted));
    list.append(new CountedRow(&deleted));
    EXPECT_TRUE(list.clear());
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(list.count(), 0);
    list.append(new CountedRow(&deleted));
  }
  EXPECT_EQ(deleted, 3);
}

TEST(qocInstSettingRow, ForwardsToItsSettingOrAnswersEmpty) {
  qocPartSound sound;
  sound.kind = 2;
  sound.listIndex = 7;
  qocInstSettingRow row(3, &sound);
  EXPECT_TRUE(row.setName("Piano"));
  EXPECT_STREQ(sound.name.text(), "Piano");
  EXPECT_TRUE(row.setPitch(60));
  EXPECT_EQ(sound.pitch, 48);  // the setting keeps its range
  EXPECT_EQ(row.pitch(), 48);
  EXPECT_STREQ(row.label().text(), "7");  // no display text: the number
  EXPECT_TRUE(row.isKind2());
  EXPECT_EQ(row.programNumber(), 1);
  EXPECT_TRUE(row.setFixedKey(40));
  EXPECT_TRUE(sound.hasFixedKey());

  EXPECT_TRUE(row.clear());
  EXPECT_EQ(row.setting, nullptr);
  EXPECT_EQ(row.index, 0);
  EXPECT_FALSE(row.setName("x"));
  EXPECT_FALSE(row.setPitch(1));
  EXPECT_FALSE(row.setProgramNumber(3));
  EXPECT_FALSE(row.setFixedKey(40));
  EXPECT_EQ(row.name().length(), 0);
  EXPECT_EQ(row.label().length(), 0);
  EXPECT_EQ(row.keyName().length(), 0);
  EXPECT_EQ(row.pitch() + row.programNumber() + row.programMsb() + row.programLsb() + row.keyCode(), 0);
  EXPECT_FALSE(row.isKind2());
  EXPECT_STREQ(sound.name.text(), "Piano");
}

}  // namespace griddrag
