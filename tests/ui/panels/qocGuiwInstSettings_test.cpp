// The instrument-settings list's rows: geometry, scrolling by rows, the
// visible row count per sound mode, moving rows by their handle, the
// selection across a sound-mode change and the press below the rows.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "qoBitmap.h"
#include "qoCtrl.h"
#include "qoaSettings.h"
#include "qocGuiwInstSettings.h"
#include "qocInstSettingRow.h"
#include "qocPart.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "suRack.h"
#include "qocScore.h"

namespace {

// A setting that reports its deletion.
class InstCountedSound : public qocPartSound {
public:
  explicit InstCountedSound(int* deleted) : deleted(deleted) {}
  ~InstCountedSound() override { ++*deleted; }
  int* deleted;
};

// The window the panel is a child of; it keeps the commands posted to it.
class InstListOwner : public qoWin {
public:
  InstListOwner() {
    style = WS_POPUP;
    storedPosition.set(0, 300);
    storedSize.set(800, 300);
    createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
  }
  ~InstListOwner() override { destroyWindow(); }
};

// Commands waiting for a window, as (id, code, lParam); taken off the queue.
struct InstPostedCommand {
  int id;
  int code;
  LPARAM value;
};
std::vector<InstPostedCommand> instTakeCommands(HWND window) {
  std::vector<InstPostedCommand> out;
  MSG msg;
  while (PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
    out.push_back({LOWORD(msg.wParam), HIWORD(msg.wParam), msg.lParam});
  return out;
}

class qocGuiwInstSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    qoaSettings::instance()->clockMode = 1;
  }
  void TearDown() override {
    qocScore::destroyGlobal();
    qoaSettings::destroyGlobal();
  }

  // count settings in the list of mode, named by their position.
  std::vector<qocPartSound*> fill(int mode, int count) {
    std::vector<qocPartSound*> made;
    qocPartSoundList* list = score->soundSettingList(mode);
    for (int i = 0; i < count; ++i) {
      qocPartSound* setting = list->append(new qocPartSound());
      setting->name = strFormat("s%d", i);
      made.push_back(setting);
    }
    return made;
  }

  // The panel as the main window sizes it: its own height, 800 wide.
  void sizeToRows(qocGuiwInstSettings& panel) {
    panel.clientRect.set(0, 0, 800, panel.panelHeight());
    panel.onLayout();
  }

  std::vector<qocPartSound*> order(int mode) {
    std::vector<qocPartSound*> out;
    qocPartSoundList* list = score->soundSettingList(mode);
    for (int i = 0; i < list->count(); ++i) out.push_back(list->get(i));
    return out;
  }

  qoCtrlEvent press(int x, int y, int button) {
    qoCtrlEvent event;
    event.kind = qoCtrlEvent::kPress;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
  }

  qocScore* score = nullptr;
};

// 30 settings behind 3 visible rows (a page of 84 pixels): the wheel moves
// by whole rows and stops at the ends; selecting the last setting scrolls
// it to the bottom of the rows (29 x 28 + 28 - 84 = 756); a press on a row
// selects it where it stands.
TEST_F(qocGuiwInstSettingsTest, ThirtySettingsInThreeRowsScrollByRows) {
  std::vector<qocPartSound*> made = fill(1, 30);
  qocGuiwInstSettings panel;
  ASSERT_TRUE(panel.buildColumns());
  panel.setHeight(3 * 28 + 44);
  ASSERT_EQ(panel.visibleRowCount(), 3);
  sizeToRows(panel);
  ASSERT_TRUE(panel.buildRows());
  EXPECT_EQ(panel.scrollBar.page, 84);
  EXPECT_EQ(panel.scrollBar.total, 30 * 28);

  const struct {
    int steps, position;
  } wheel[] = {{1, 28}, {2, 84}, {-1, 56}, {-5, 0}, {100, 756}, {1, 756}};
  for (const auto& w : wheel) {
    EXPECT_EQ(panel.controlsWheel(w.steps), 1);
    EXPECT_EQ(panel.scrollBar.position, w.position) << w.steps;
  }

  panel.controlsWheel(-100);
  EXPECT_TRUE(panel.selectSetting(made[29]));
  EXPECT_EQ(panel.currentRow, 29);
  EXPECT_EQ(panel.scrollBar.position, 756);
  int first = 0, last = 0;
  ASSERT_TRUE(panel.visibleRows(first, last));
  EXPECT_EQ(first, 27);
  EXPECT_EQ(last, 29);
  int y = 0, h = 0;
  EXPECT_EQ(panel.rowPlace(y, h, 29), 0);
  EXPECT_EQ(y + h, 84);
  EXPECT_EQ(panel.rowPlace(y, h, 26), -1);

  // Selecting the first row brings it back to the top.
  panel.selectSetting(made[0]);
  EXPECT_EQ(panel.scrollBar.position, 0);
  // The rows area reaches down to the panel's bottom (108 pixels here).
  EXPECT_EQ(panel.rowPlace(y, h, 3), 0);
  EXPECT_EQ(panel.rowPlace(y, h, 4), 1);

  panel.controlsWheel(3);
  ASSERT_EQ(panel.scrollBar.position, 84);
  qoCtrlEvent event = press(100, 20 + 28 + 5, 1);
  EXPECT_EQ(panel.controlsPointerDown(&event), 1);
  EXPECT_EQ(panel.currentSetting(), made[4]);
  EXPECT_EQ(panel.scrollBar.position, 84);
}

// The scroll bar along the right edge of the rows (16 pixels, 84 long
// here, a 9-pixel thumb over 30 rows): a press beside the thumb pages, a
// press on it drags the rows along; neither touches the selection.
TEST_F(qocGuiwInstSettingsTest, TheScrollBarPagesAndDragsTheRows) {
  fill(1, 30);
  qocGuiwInstSettings panel;
  ASSERT_TRUE(panel.buildColumns());
  panel.setHeight(3 * 28 + 44);
  sizeToRows(panel);
  ASSERT_TRUE(panel.buildRows());
  ASSERT_EQ(panel.scrollBar.thumbLength(84), 9);
  const int x = 800 - 5;

  qoCtrlEvent event = press(x, 20 + 50, 1);
  EXPECT_EQ(panel.controlsPointerDown(&event), 1);
  EXPECT_EQ(panel.scrollBar.position, 84);
  event = press(x, 20 + 2, 1);
  panel.controlsPointerDown(&event);
  EXPECT_EQ(panel.scrollBar.position, 0);
  EXPECT_FALSE(panel.scrollBarDragging);

  event = press(x, 20 + 3, 1);
  panel.controlsPointerDown(&event);
  EXPECT_TRUE(panel.scrollBarDragging);
  const struct {
    int y, position;
  } moves[] = {{20 + 3 + 21, 210}, {20 + 3 + 42, 420}, {20 + 3, 0}, {600, 756}, {-300, 0}};
  for (const auto& m : moves) {
    event.kind = qoCtrlEvent::kMove;
    event.y = m.y;
    EXPECT_EQ(panel.controlsPointerMove(&event), 1);
    EXPECT_EQ(panel.scrollBar.position, m.position) << m.y;
  }
  event.kind = qoCtrlEvent::kRelease;
  EXPECT_EQ(panel.controlsPointerUp(&event), 1);
  EXPECT_FALSE(panel.scrollBarDragging);
  EXPECT_EQ(panel.currentRow, -1);

  // Without anything to scroll the strip belongs to the rows.
  score->midiSettings.deleteAll();
  fill(1, 2);
  ASSERT_TRUE(panel.buildRows());
  event = press(x, 20 + 28 + 3, 1);
  panel.controlsPointerDown(&event);
  EXPECT_EQ(panel.currentRow, 1);
}

// The visible row count comes from the height in whole rows, 1 to 16, and
// each sound mode keeps its own; dragging the top edge follows it.
TEST_F(qocGuiwInstSettingsTest, HeightsAreWholeRowsFromOneToSixteenPerSoundMode) {
  fill(1, 20);
  fill(2, 20);
  qocGuiwInstSettings panel;
  const struct {
    int pixels, rows;
  } heights[] = {{-50, 1}, {0, 1}, {44, 1}, {71, 1}, {100, 2}, {127, 2}, {128, 3},
                 {44 + 16 * 28, 16}, {44 + 17 * 28, 16}, {5000, 16}};
  for (const auto& c : heights) {
    panel.setHeight(c.pixels);
    EXPECT_EQ(panel.visibleRowCount(), c.rows) << c.pixels;
    EXPECT_EQ(panel.panelHeight(), c.rows * 28 + 44) << c.pixels;
  }
  // Whether the count changed.
  EXPECT_FALSE(panel.setHeight(5000));
  EXPECT_TRUE(panel.setHeight(100));

  qoaSettings::instance()->clockMode = 2;
  panel.setHeight(44 + 7 * 28);
  EXPECT_EQ(panel.visibleRowCount(), 7);
  qoaSettings::instance()->clockMode = 1;
  EXPECT_EQ(panel.visibleRowCount(), 2);
  qoaSettings::instance()->clockMode = 2;
  EXPECT_EQ(panel.visibleRowCount(), 7);

  // The top edge: down by far more than the panel keeps one row, up by
  // far more stops at 16.
  qoaSettings::instance()->clockMode = 1;
  ASSERT_TRUE(panel.buildColumns());
  ASSERT_TRUE(panel.buildRows());
  sizeToRows(panel);
  const struct {
    int moveBy, rows;
  } drags[] = {{28, 1}, {-27, 2}, {-28, 3}, {-2000, 16}, {500, 1}};
  for (const auto& d : drags) {
    panel.setHeight(2 * 28 + 44);
    qoCtrlEvent event = press(300, 2, 1);
    ASSERT_EQ(panel.controlsPointerDown(&event), 1);
    EXPECT_TRUE(panel.resizing);
    event.kind = qoCtrlEvent::kMove;
    event.y = 2 + d.moveBy;
    panel.controlsPointerMove(&event);
    EXPECT_EQ(panel.visibleRowCount(), d.rows) << d.moveBy;
    event.kind = qoCtrlEvent::kRelease;
    panel.controlsPointerUp(&event);
    EXPECT_FALSE(panel.resizing);
  }
}

// The gap a row is dragged to and where the setting lands: onto its own
// place or the gap after it nothing moves and no marker shows; the gap
// before row 0 takes it to the top, the gap after the last row to the end.
TEST_F(qocGuiwInstSettingsTest, DraggingARowHandleMovesTheSettingToTheGap) {
  qocGuiwInstSettings panel;
  ASSERT_TRUE(panel.buildColumns());
  panel.setHeight(6 * 28 + 44);
  sizeToRows(panel);

  const struct {
    int y;       // pointer y in the panel
    int target;  // the gap it points at
    bool valid;
    std::vector<int> order;  // the list afterwards, by the original positions
  } cases[] = {
      {20 + 2 * 28 + 10, 2, false, {0, 1, 2, 3, 4}},
      {20 + 3 * 28 - 10, 3, false, {0, 1, 2, 3, 4}},
      {20 + 3 * 28 + 5, 3, false, {0, 1, 2, 3, 4}},
      {20 + 5, 0, true, {2, 0, 1, 3, 4}},
      {-40, 0, true, {2, 0, 1, 3, 4}},
      {20 + 28 + 5, 1, true, {0, 2, 1, 3, 4}},
      {20 + 4 * 28, 4, true, {0, 1, 3, 2, 4}},
      {20 + 5 * 28 - 14, 5, true, {0, 1, 3, 4, 2}},
      {400, 5, true, {0, 1, 3, 4, 2}},
  };
  for (const auto& c : cases) {
    score->midiSettings.deleteAll();
    std::vector<qocPartSound*> made = fill(1, 5);
    ASSERT_TRUE(panel.buildRows());
    ASSERT_TRUE(panel.beginRowDrag(2));
    EXPECT_FALSE(panel.beginRowDrag(1));  // one drag at a time
    panel.trackRowDrag(c.y);
    EXPECT_EQ(panel.dragTarget, c.target) << c.y;
    EXPECT_EQ(panel.isDropValid(), c.valid) << c.y;

    // The marker: a red band two pixels high just above the gap.
    qoBitmap target(800, panel.clientRect.height);
    target.fillBox(0, 0, 800, panel.clientRect.height, RGB(1, 2, 3), 0);
    panel.drawContent(target);
    int markerTop = 20 + c.target * 28 - 1;
    bool red = target.getPixel(400, markerTop) == RGB(255, 0, 0) &&
               target.getPixel(400, markerTop + 1) == RGB(255, 0, 0);
    EXPECT_EQ(red, c.valid) << c.y;

    EXPECT_EQ(panel.endRowDrag(), c.valid) << c.y;
    EXPECT_FALSE(panel.rowDragActive);
    std::vector<qocPartSound*> want;
    for (int i : c.order) want.push_back(made[i]);
    EXPECT_EQ(order(1), want) << c.y;
    // The rows follow and the moved setting stays selected where it went.
    ASSERT_EQ(panel.rowCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(panel.rowRecord(i)->setting, want[i]);
    if (c.valid) {
      EXPECT_EQ(panel.currentSetting(), made[2]) << c.y;
      EXPECT_EQ(made[2]->listIndex, score->midiSettings.indexOf(made[2])) << c.y;
      EXPECT_TRUE(score->modified) << c.y;
    }
    score->modified = 0;
  }

  const struct {
    int target, source, index;
  } drops[] = {{0, 2, 0}, {1, 2, 1}, {4, 2, 3}, {5, 2, 4}, {5, 0, 4}, {0, 4, 0}};
  for (const auto& d : drops) EXPECT_EQ(panel.dropIndex(d.target, d.source), d.index);
}

// A setting that cannot go to the place asked is put back where it was,
// still the one its part plays with: never destroyed.
TEST_F(qocGuiwInstSettingsTest, AMoveThatCannotInsertLeavesTheSettingInPlace) {
  int deleted = 0;
  qocPartSoundList* list = score->soundSettingList(1);
  std::vector<qocPartSound*> made;
  for (int i = 0; i < 3; ++i) made.push_back(list->append(new InstCountedSound(&deleted)));
  qocPart* part = score->appendPart(2);
  ASSERT_NE(part, nullptr);
  part->setSoundSettings(made[1], nullptr);
  ASSERT_TRUE(part->soundRef()->usesSetting(made[1]));

  qocGuiwInstSettings panel;
  ASSERT_TRUE(panel.buildColumns());
  ASSERT_TRUE(panel.buildRows());
  const struct {
    int target, source;
  } refused[] = {{99, 1}, {-5, 1}, {4, 1}, {2, 1}, {0, 3}, {0, -1}};
  for (const auto& r : refused) {
    EXPECT_FALSE(panel.moveSetting(r.target, r.source)) << r.target << " " << r.source;
    EXPECT_EQ(order(1), made);
    EXPECT_EQ(deleted, 0);
    EXPECT_TRUE(part->soundRef()->usesSetting(made[1]));
  }
  EXPECT_FALSE(score->modified);

  // The same setting does move to a place that exists.
  EXPECT_TRUE(panel.moveSetting(3, 1));
  EXPECT_EQ(order(1), (std::vector<qocPartSound*>{made[0], made[2], made[1]}));
  EXPECT_EQ(deleted, 0);
  EXPECT_TRUE(part->soundRef()->usesSetting(made[1]));
  part->setSoundSettings(nullptr, nullptr);
}

// A sound-mode change builds the columns and rows of the other list; the
// setting that was current is not in it, so nothing is selected. Coming
// back, the rows are the first list's again.
TEST_F(qocGuiwInstSettingsTest, ASoundModeChangeRebuildsColumnsAndRowsWithoutSelection) {
  std::vector<qocPartSound*> midi = fill(1, 3);
  std::vector<qocPartSound*> builtin = fill(2, 2);
  qocGuiwInstSettings panel;
  ASSERT_TRUE(panel.buildColumns());
  ASSERT_TRUE(panel.buildRows());
  std::vector<int> midiTypes;
  for (int i = 0; i < panel.columnTypes.count(); ++i) midiTypes.push_back(panel.columnTypeAt(i));
  ASSERT_FALSE(midiTypes.empty());
  EXPECT_EQ(panel.currentSetting(), nullptr);
  panel.selectSetting(midi[1]);
  ASSERT_EQ(panel.currentSetting(), midi[1]);
  // A rebuild of the same list keeps the selection.
  ASSERT_TRUE(panel.buildRows());
  EXPECT_EQ(panel.currentSetting(), midi[1]);

  qoaSettings::instance()->clockMode = 2;
  ASSERT_TRUE(panel.buildColumns());
  ASSERT_TRUE(panel.buildRows());
  EXPECT_EQ(panel.soundMode, 2);
  ASSERT_EQ(panel.rowCount(), 2);
  EXPECT_EQ(panel.rowRecord(1)->setting, builtin[1]);
  EXPECT_EQ(panel.currentSetting(), nullptr);
  EXPECT_EQ(panel.currentRow, -1);
  // The model's types of mode 2 in order; type 2 shows nothing.
  std::vector<int> builtinTypes, wantedTypes;
  qoPtrList<int> wanted;
  panel.columns.collectPropertyCodes(wanted, 2);
  for (int i = 0; i < wanted.count(); ++i)
    if (wanted.get(i) != 2) wantedTypes.push_back(wanted.get(i));
  for (int i = 0; i < panel.columnTypes.count(); ++i)
    if (panel.columnTypeAt(i) != 2) builtinTypes.push_back(panel.columnTypeAt(i));
  EXPECT_EQ(builtinTypes, wantedTypes);
  EXPECT_NE(builtinTypes, midiTypes);
  EXPECT_EQ(panel.rowRecord(5), nullptr);
  EXPECT_EQ(panel.rowRecord(-1), nullptr);
  EXPECT_EQ(panel.rowOfSetting(midi[0]), -1);
}

// The rack's INS view follows the selection: a built-in setting's player
// while that setting is current, nothing for an external-module setting or
// no selection.
TEST_F(qocGuiwInstSettingsTest, TheRackFollowsTheCurrentBuiltInSetting) {
  ASSERT_TRUE(suRack::createGlobal());
  qoaSettings::instance()->clockMode = 2;
  qocPartSoundSu* builtin = static_cast<qocPartSoundSu*>(score->builtinSettings.append(new qocPartSoundSu()));
  qocPartSound* other = score->builtinSettings.append(new qocPartSound());
  qocGuiwInstSettings panel;
  ASSERT_TRUE(panel.buildColumns());
  ASSERT_TRUE(panel.buildRows());
  suRack* rack = suRack::instance();
  panel.selectSetting(builtin);
  EXPECT_EQ(rack->shownInserts, &builtin->player);
  panel.selectSetting(other);
  EXPECT_EQ(rack->shownInserts, nullptr);
  panel.selectSetting(builtin);
  panel.clearSelection();
  EXPECT_EQ(rack->shownInserts, nullptr);
  suRack::destroyGlobal();
}

// Presses through the real child window: a left press on a row selects it
// and tells the owner (8 with the row); a right press on a row also asks
// the panel for the row menu (5503 with the row); a right press on the
// empty space below the last row only clears the selection (9).
TEST_F(qocGuiwInstSettingsTest, PressesOnRowsAndBelowThem) {
  std::vector<qocPartSound*> made = fill(1, 2);
  InstListOwner owner;
  ASSERT_NE(owner.hwnd, nullptr);
  qocGuiwInstSettings panel;
  ASSERT_TRUE(panel.buildColumns());
  panel.setHeight(5 * 28 + 44);
  ASSERT_TRUE(panel.create(owner, 17, 800, panel.panelHeight(), nullptr));
  panel.moveResize(0, 0, 800, panel.panelHeight(), false);
  panel.show(SW_SHOWNA);
  ASSERT_TRUE(panel.buildRows());
  ASSERT_EQ(panel.scrollBar.page, 5 * 28);
  instTakeCommands(owner.hwnd);
  instTakeCommands(panel.hwnd);

  qoCtrlEvent left = press(100, 20 + 28 + 3, 1);
  panel.controlsPointerDown(&left);
  EXPECT_EQ(panel.currentSetting(), made[1]);
  std::vector<InstPostedCommand> told = instTakeCommands(owner.hwnd);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].id, 17);
  EXPECT_EQ(told[0].code, 8);
  EXPECT_EQ(told[0].value, 1);

  qoCtrlEvent right = press(100, 20 + 3, 2);
  panel.controlsPointerDown(&right);
  EXPECT_EQ(panel.currentSetting(), made[0]);
  std::vector<InstPostedCommand> menu = instTakeCommands(panel.hwnd);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].id, 5503);
  EXPECT_EQ(menu[0].value, 0);
  instTakeCommands(owner.hwnd);

  qoCtrlEvent below = press(100, 20 + 3 * 28 + 3, 2);
  panel.controlsPointerDown(&below);
  EXPECT_EQ(panel.currentSetting(), nullptr);
  EXPECT_TRUE(instTakeCommands(panel.hwnd).empty());
  told = instTakeCommands(owner.hwnd);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].code, 9);
  panel.destroy();
}

}  // namespace

// A greyed cell is never hit: the detail button of a setting of neither
// kind (no channel window behind it) opens nothing when its selected row
// is pressed there.
TEST_F(qocGuiwInstSettingsTest, AGreyedCellTakesNoPress) {
  struct DetailSound : qocPartSound {
    bool openParamWindow() override {
      ++opened;
      return true;
    }
    int opened = 0;
  };
  DetailSound* sound = new DetailSound();
  score->soundSettingList(1)->append(sound);
  qocGuiwInstSettings panel;
  ASSERT_TRUE(panel.buildColumns());
  sizeToRows(panel);
  ASSERT_TRUE(panel.buildRows());
  panel.selectRow(0);
  ASSERT_TRUE(panel.isCellDisabled(0, 46));
  qoRect cell;
  ASSERT_TRUE(panel.cellRect(cell, 0, 46));
  qoCtrlEvent event = press(cell.x + cell.width / 2, cell.y + cell.height / 2, 1);
  panel.controlsPointerDown(&event);
  EXPECT_EQ(sound->opened, 0);
  // Its name cell, not greyed, still takes presses: the row stays selected.
  EXPECT_EQ(panel.currentRow, 0);
}
