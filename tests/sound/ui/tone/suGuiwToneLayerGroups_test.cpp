// The layer-group editor through its real window and pointer: groups added
// behind the selected row or at the end, duplicated, deleted (the layers
// and the curve editor letting go first), renamed in place, switched by the
// "有効" cell without a rename, dragged to a new place; the selected group's
// gain, source and strength; which curves the curve editor shows and edits;
// and an editor whose tone went writes nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoChoiceList.h"
#include "qoCtrlType16.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDropList.h"
#include "suGuiwLayerGroupList.h"
#include "suGuiwToneLayerGroups.h"
#include "suGuiwToneNotify.h"
#include "suMainKeyNode.h"
#include "suPcmTone.h"
#include "suSampleKeyNode.h"
#include "suToneGroup.h"
#include "suToneVoice.h"
#include "suWaveformVoice.h"
#include "suWs.h"
#include "waveCurve.h"

namespace sndgroups {

using namespace sucontrols;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

// The sound layer panel as the editor reports to it.
class Notes : public suGuiwToneNotify {
public:
  bool toneChanged() override {
    ++changed;
    return true;
  }
  bool showValues() override {
    ++shown;
    return true;
  }
  bool refreshLists() override { return true; }
  suTone* currentLayer() override { return nullptr; }
  int changed = 0;
  int shown = 0;
};

struct GroupRow {
  const char* name;
  bool enabled;
  int source;
  int strength;
};

class LayerGroups : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(main.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  }
  void TearDown() override {
    if (panel && panel->hwnd) panel->destroyWindow();
    panel.reset();
    main.destroyWindow();
    pumpOwnRounds();
    qoWinDeleteQueue::destroy();
  }
  void makeGroups(const std::vector<GroupRow>& rows) {
    tone.reset(new suMainKeyNode);
    for (const GroupRow& s : rows) {
      suToneGroup* group = new suToneGroup;
      group->name = s.name;
      group->enabled = s.enabled ? 1 : 0;
      group->curve.controller = s.source;
      group->curve.shape = s.strength;
      tone->toneGroups.append(group);
    }
  }
  void open(const std::vector<GroupRow>& rows) {
    makeGroups(rows);
    show();
  }
  // The editor opened on the tone as it stands.
  void show() {
    panel.reset(new suGuiwToneLayerGroups);
    panel->setNotifyTarget(&notes);
    ASSERT_TRUE(panel->attach(tone.get()));
    ASSERT_TRUE(panel->open(main));
    pumpOwnRounds();
    notes = Notes();
  }
  void at(UINT message, WPARAM keys, int x, int y) {
    POINT p{x, y};
    ClientToScreen(panel->hwnd, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(panel->hwnd, message, keys, MAKELPARAM(x, y));
  }
  void press(int x, int y) {
    at(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    at(WM_LBUTTONUP, 0, x, y);
    pumpOwnRounds();
  }
  void click(qoCtrl& control) { press(control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2); }
  void clickButton(int id) {
    qoCtrl* button = panel->buttons.elementById(id);
    ASSERT_NE(button, nullptr);
    click(*button);
  }
  qoRect cell(int row, int column) {
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(panel->list.cellRectById(x, y, w, h, row, column)) << row;
    return qoRect(x, y, w, h);
  }
  void pressCell(int row, int column) {
    const qoRect r = cell(row, column);
    press(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Selection from nothing: the heading first, then the row's name.
  void pressRow(int row) {
    suGuiwLayerGroupList& list = panel->list;
    press(list.rect.x + 60, list.rect.y + list.headerHeight / 2);
    if (row >= 0) pressCell(row, suGuiwLayerGroupList::kNameColumn);
  }
  void choose(int id, int value) {
    qoWinDropList& list = id == suGuiwToneLayerGroups::kSourceId ? panel->sourceList : panel->strengthList;
    const int row = list.choices.indexOfValue(value);
    ASSERT_GE(row, 0) << value;
    SendMessageA(panel->hwnd, WM_COMMAND, MAKEWPARAM(id, qoDropListChosen), row);
    pumpOwnRounds();
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < tone->toneGroups.count(); ++i) out.push_back(str(tone->toneGroups.at(i)->name));
    return out;
  }
  suToneGroup* group(int i) { return tone->toneGroups.at(i); }
  std::string current() {
    suToneGroup* g = panel->currentItem();
    return g ? str(g->name) : "(none)";
  }

  ToolOwner main;
  std::unique_ptr<suMainKeyNode> tone;
  std::unique_ptr<suGuiwToneLayerGroups> panel;
  Notes notes;
};

const std::vector<GroupRow> kThree = {{"A", true, 1, 3}, {"B", true, 2, 3}, {"C", true, 3, 3}};

// "追加" and "複製" by selection: the names afterwards, the new group
// selected and the change reported once.
TEST_F(LayerGroups, AddAndDuplicateFollowTheSelectedRow) {
  const struct {
    const char* label;
    std::vector<GroupRow> groups;
    int selected;  // -1: none
    int button;
    std::vector<std::string> after;
    int selectedAfter;
  } cases[] = {
      {"add to an empty list", {}, -1, suGuiwToneLayerGroups::kAddId, {"new"}, 0},
      {"add behind the first of three", kThree, 0, suGuiwToneLayerGroups::kAddId, {"A", "new", "B", "C"}, 1},
      {"add without a selection appends", kThree, -1, suGuiwToneLayerGroups::kAddId, {"A", "B", "C", "new"}, 3},
      {"duplicate the second", kThree, 1, suGuiwToneLayerGroups::kDuplicateId, {"A", "B", "B", "C"}, 2},
      {"duplicate without a selection", kThree, -1, suGuiwToneLayerGroups::kDuplicateId, {"A", "B", "C"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    open(c.groups);
    pressRow(c.selected);
    notes = Notes();
    clickButton(c.button);
    EXPECT_EQ(c.after, names());
    EXPECT_EQ(c.selectedAfter, panel->list.selection());
    EXPECT_EQ(c.selectedAfter >= 0 ? group(c.selectedAfter) : nullptr, panel->currentItem());
    EXPECT_EQ(c.after.size() != c.groups.size() ? 1 : 0, notes.changed);
    if (c.button == suGuiwToneLayerGroups::kAddId) {
      suToneGroup* added = panel->currentItem();
      ASSERT_NE(nullptr, added);
      EXPECT_EQ(0.0, added->gain);
      EXPECT_EQ(1, added->enabled);
      EXPECT_EQ(0, added->curve.controller);
      EXPECT_EQ(3, added->curve.shape);
      // Enabled, it is edited in the curve editor; "OFF", it is not drawn.
      EXPECT_EQ(&added->curve, panel->curveView.curve);
      EXPECT_EQ(panel->curveView.background.end(),
                std::find(panel->curveView.background.begin(), panel->curveView.background.end(), &added->curve));
    }
    panel->destroyWindow();
  }
}

// Deleting the first group selects none, any other the one above; the
// layers in the group lose it and the curve editor holds no curve of it.
TEST_F(LayerGroups, DeleteSelectsTheRowAboveAndEverythingLetsGoOfTheGroup) {
  const struct {
    int selected;
    std::vector<std::string> after;
    std::string currentAfter;
  } cases[] = {{0, {"B", "C"}, "(none)"}, {2, {"A", "B"}, "B"}, {-1, {"A", "B", "C"}, "(none)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    open(kThree);
    suToneGroup* doomed = group(c.selected >= 0 ? c.selected : 0);
    suPcmTone* inGroup = new suPcmTone;
    inGroup->toneGroup = doomed;
    suPcmTone* other = new suPcmTone;
    other->toneGroup = group(1);
    tone->tones.append(inGroup);
    tone->tones.append(other);
    pressRow(c.selected);
    if (c.selected >= 0) { EXPECT_EQ(&doomed->curve, panel->curveView.curve); }
    notes = Notes();
    clickButton(suGuiwToneLayerGroups::kDeleteId);
    EXPECT_EQ(c.after, names());
    EXPECT_EQ(c.currentAfter, current());
    if (c.selected < 0) {
      EXPECT_EQ(0, notes.changed);
      EXPECT_EQ(doomed, inGroup->toneGroup);
      panel->destroyWindow();
      continue;
    }
    EXPECT_EQ(1, notes.changed);
    EXPECT_EQ(nullptr, inGroup->toneGroup);
    EXPECT_EQ(group(c.selected == 0 ? 0 : 1), other->toneGroup);
    suToneGroup* now = panel->currentItem();
    EXPECT_EQ(now ? &now->curve : nullptr, panel->curveView.curve);
    EXPECT_EQ(2u, panel->curveView.background.size());
    // Without a group the row buttons and the group's controls rest.
    EXPECT_EQ(now == nullptr, panel->buttons.elementById(suGuiwToneLayerGroups::kDeleteId)->disabled);
    EXPECT_EQ(now == nullptr, panel->gainSlider.disabled);
    EXPECT_FALSE(panel->buttons.elementById(suGuiwToneLayerGroups::kAddId)->disabled);
    panel->destroyWindow();
  }
}

// The sound baked before the delete is keyed by the groups' curves: the
// deleted group's nodes become the sound of no group, so no voice started
// on them and no save reads its freed curve; the others keep their keys.
TEST_F(LayerGroups, DeletingAGroupLeavesNoBakedSoundKeyedByItsCurve) {
  open(kThree);
  suToneGroup* doomed = group(1);
  const waveCurve* keys[] = {&group(0)->curve, &doomed->curve, nullptr, &group(2)->curve};
  for (const waveCurve* key : keys) ASSERT_NE(nullptr, tone->baked.add(new suSampleKeyNode, key));
  pressRow(1);
  clickButton(suGuiwToneLayerGroups::kDeleteId);
  ASSERT_EQ(std::vector<std::string>({"A", "C"}), names());
  ASSERT_EQ(4, tone->baked.count());
  EXPECT_EQ(&group(0)->curve, tone->baked.at(0)->layerRef);
  EXPECT_EQ(nullptr, tone->baked.at(1)->layerRef);
  EXPECT_EQ(nullptr, tone->baked.at(2)->layerRef);
  EXPECT_EQ(&group(1)->curve, tone->baked.at(3)->layerRef);
}

// The same through a tone built and baked by the workstation, its layer
// copied into groups A and B and once left without one: after A is deleted
// a note played before the sound is rebuilt starts no voice on A's freed
// curve and renders; B's node keeps B's key; the rebuild bakes A's former
// layers as the sound of no group.
TEST_F(LayerGroups, ANoteAfterAGroupDeleteStartsNoVoiceOnTheFreedCurve) {
  suWs ws;
  suMainKeyNode* built = dynamic_cast<suMainKeyNode*>(ws.createNodeC2(69));
  ASSERT_NE(nullptr, built);
  tone.reset(built);
  ASSERT_EQ(1, tone->tones.count());
  const GroupRow rows[] = {{"A", true, 1, 3}, {"B", true, 2, 3}};
  for (const GroupRow& row : rows) {
    suToneGroup* g = new suToneGroup;
    g->name = row.name;
    g->curve.controller = row.source;
    g->curve.shape = row.strength;
    tone->toneGroups.append(g);
  }
  suPcmTone* first = tone->tones.at(0);
  for (int i = 0; i < 2; ++i) {
    suPcmTone* copy = dynamic_cast<suPcmTone*>(first->clone(nullptr, nullptr));
    ASSERT_NE(nullptr, copy);
    tone->tones.append(copy);
  }
  tone->tones.at(0)->toneGroup = group(0);
  tone->tones.at(1)->toneGroup = group(1);
  ASSERT_TRUE(tone->bakeIfNeeded(nullptr));
  const waveCurve* freed = &group(0)->curve;
  const waveCurve* kept = &group(1)->curve;
  auto keys = [&] {
    std::vector<const waveCurve*> out;
    for (int32_t i = 0; i < tone->baked.count(); ++i) out.push_back(tone->baked.at(i)->layerRef);
    return out;
  };
  ASSERT_EQ(std::vector<const waveCurve*>({nullptr, freed, kept}), keys());
  show();
  pressRow(0);
  clickButton(suGuiwToneLayerGroups::kDeleteId);
  ASSERT_EQ(std::vector<std::string>({"B"}), names());
  EXPECT_EQ(nullptr, tone->tones.at(0)->toneGroup);
  // The node stays until the rebuild, answering to no group meanwhile.
  EXPECT_EQ(std::vector<const waveCurve*>({nullptr, nullptr, kept}), keys());

  suToneVoice note;
  note.sampleRate = 44100.0;
  note.referencePitch = 440.0;
  ASSERT_TRUE(tone->prepare(&note, nullptr));
  ASSERT_EQ(3u, note.layers.all.size());
  for (suBlockVoice* voice : note.layers.all) EXPECT_NE(freed, voice->layerRef);
  note.layers.build();
  note.prepare();
  std::vector<double> block(441, 0.0);
  EXPECT_TRUE(note.renderA(block.data(), 441));
  // Rebuilt, the former members of A sound without a group.
  ASSERT_TRUE(tone->bakeIfNeeded(nullptr));
  EXPECT_EQ(std::vector<const waveCurve*>({nullptr, kept}), keys());
}

// The "有効" cell switches the group at once, selected row or not, reports
// kind 15 and opens no rename; the name of the selected row does open one.
TEST_F(LayerGroups, TheEnabledCellTogglesWithoutARenameAndTheNameRenames) {
  open(kThree);
  pressRow(-1);
  notes = Notes();
  pressCell(1, suGuiwLayerGroupList::kEnabledColumn);
  EXPECT_EQ(0, group(1)->enabled);
  EXPECT_EQ(nullptr, panel->editor.hwnd) << "a rename box opened";
  EXPECT_EQ(1, notes.changed);
  // Disabled, it leaves the curve set and is not edited, though selected.
  EXPECT_EQ("B", current());
  EXPECT_EQ(nullptr, panel->curveView.curve);
  EXPECT_EQ(std::vector<waveCurve*>({&group(0)->curve, &group(2)->curve}), panel->curveView.background);
  pressCell(1, suGuiwLayerGroupList::kEnabledColumn);
  EXPECT_EQ(1, group(1)->enabled);
  EXPECT_EQ(nullptr, panel->editor.hwnd);
  EXPECT_EQ(2, notes.changed);
  EXPECT_EQ(&group(1)->curve, panel->curveView.curve);
  EXPECT_EQ(3u, panel->curveView.background.size());

  // The name of the row already selected opens the box under 1713.
  pressCell(1, suGuiwLayerGroupList::kNameColumn);
  ASSERT_NE(nullptr, panel->editor.hwnd) << "no rename box";
  SetWindowTextA(panel->editor.hwnd, "Breath");
  SendMessageA(panel->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  pumpOwnRounds();
  EXPECT_EQ(std::vector<std::string>({"A", "Breath", "C"}), names());
  EXPECT_EQ(3, notes.changed);
  EXPECT_GE(notes.shown, 3);
}

// A rename box left open while its group is deleted commits into nothing.
TEST_F(LayerGroups, ARenameOfADeletedGroupChangesNoGroup) {
  open(kThree);
  pressRow(2);
  pressCell(2, suGuiwLayerGroupList::kNameColumn);
  ASSERT_NE(nullptr, panel->editor.hwnd);
  SetWindowTextA(panel->editor.hwnd, "late");
  panel->deleteItem(2);
  SendMessageA(panel->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  pumpOwnRounds();
  EXPECT_EQ(std::vector<std::string>({"A", "B"}), names());
}

// A group dragged onto another gap lands there and stays selected; dropped
// on its own place nothing moves and nothing is reported.
TEST_F(LayerGroups, ADraggedGroupLandsAndStaysSelected) {
  const struct {
    int from;
    int gap;  // the gap before this row; 3 is after the last
    std::vector<std::string> after;
    int selectedAfter;
    int reports;
  } cases[] = {{0, 3, {"B", "C", "A"}, 2, 1}, {2, 0, {"C", "A", "B"}, 0, 1}, {1, 2, {"A", "B", "C"}, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    open(kThree);
    pressRow(-1);
    notes = Notes();
    const qoRect from = cell(c.from, suGuiwLayerGroupList::kBlankColumn);
    const int x = from.x + from.width / 2;
    const int gapY = panel->list.rect.y + panel->list.headerHeight + c.gap * panel->list.rowHeight;
    at(WM_LBUTTONDOWN, MK_LBUTTON, x, from.y + from.height / 2);
    at(WM_MOUSEMOVE, MK_LBUTTON, x, gapY);
    at(WM_LBUTTONUP, 0, x, gapY);
    pumpOwnRounds();
    EXPECT_EQ(c.after, names());
    EXPECT_EQ(c.selectedAfter, panel->list.selection());
    EXPECT_EQ(c.after[c.selectedAfter], current());
    EXPECT_EQ(c.reports, notes.changed);
    panel->destroyWindow();
  }
}

// A group whose source is "OFF" keeps its strength, shown but disabled,
// and stays out of the curve set; a source chosen brings it in and enables
// the strength, which then sets the curve's shape.
TEST_F(LayerGroups, OffGroupsKeepTheirStrengthDisabledAndStayOutOfTheCurveSet) {
  open({{"off", true, 0, 1}, {"dyn", true, 1, 2}, {"gone", false, 2, 3}});
  EXPECT_EQ(std::vector<waveCurve*>({&group(1)->curve}), panel->curveView.background);
  EXPECT_EQ("off", current());
  EXPECT_EQ("OFF", str(panel->sourceField.text()));
  EXPECT_EQ("弱", str(panel->strengthField.text()));
  EXPECT_TRUE(panel->strengthField.disabled);
  EXPECT_FALSE(panel->sourceField.disabled);

  choose(suGuiwToneLayerGroups::kSourceId, 4);
  EXPECT_EQ(4, group(0)->curve.controller);
  EXPECT_EQ(1, group(0)->curve.shape);
  EXPECT_EQ("ﾄｰﾝ", str(panel->sourceField.text()));
  EXPECT_FALSE(panel->strengthField.disabled);
  EXPECT_EQ(std::vector<waveCurve*>({&group(0)->curve, &group(1)->curve}), panel->curveView.background);
  choose(suGuiwToneLayerGroups::kStrengthId, 2);
  EXPECT_EQ(2, group(0)->curve.shape);
  EXPECT_EQ("中", str(panel->strengthField.text()));
  choose(suGuiwToneLayerGroups::kSourceId, 0);
  EXPECT_EQ(2, group(0)->curve.shape);
  EXPECT_TRUE(panel->strengthField.disabled);
  EXPECT_EQ(std::vector<waveCurve*>({&group(1)->curve}), panel->curveView.background);
  EXPECT_EQ(3, notes.changed);

  // A disabled group is selectable but its curve is not edited.
  pressRow(2);
  EXPECT_EQ("gone", current());
  EXPECT_EQ(nullptr, panel->curveView.curve);
  EXPECT_TRUE(panel->curveView.disabled);
  pressRow(1);
  EXPECT_EQ(&group(1)->curve, panel->curveView.curve);
  EXPECT_FALSE(panel->curveView.disabled);
}

// The source and strength fields open their lists with the group's value
// marked; without a selected group they open nothing.
TEST_F(LayerGroups, TheFieldsOpenTheirListsAtTheGroupsValue) {
  open({{"A", true, 2, 1}});
  const struct {
    qoCtrl* field;
    qoWinDropList* list;
    int markedRow;
  } cases[] = {{&panel->sourceField, &panel->sourceList, 2}, {&panel->strengthField, &panel->strengthList, 0}};
  for (const auto& c : cases) {
    click(*c.field);
    ASSERT_NE(nullptr, c.list->hwnd);
    EXPECT_EQ(c.markedRow, c.list->markedRow);
    c.list->destroyWindow();
    pumpOwnRounds();
  }
  EXPECT_EQ(std::vector<std::string>({"OFF", "ﾀﾞｲﾅﾐｸｽ", "ｱｸｾﾝﾄ", "ﾉｲｽﾞ", "ﾄｰﾝ"}), [&] {
    std::vector<std::string> labels;
    for (int i = 0; i < panel->sourceList.choices.count(); ++i) labels.push_back(str(panel->sourceList.choices.labelAt(i)));
    return labels;
  }());
  pressRow(-1);
  click(panel->sourceField);
  EXPECT_EQ(nullptr, panel->sourceList.hwnd);
}

// The gain slider dragged sets the selected group's gain in -1 .. 1 and
// reports once at the release; a curve handle dragged reports an edit.
TEST_F(LayerGroups, TheGainSliderAndTheCurveEditTheSelectedGroup) {
  open(kThree);
  pressRow(1);
  notes = Notes();
  suGuiwSlider& slider = panel->gainSlider;
  const int y = slider.rect.y + slider.rect.height / 2;
  at(WM_LBUTTONDOWN, MK_LBUTTON, slider.valueToX(5000), y);
  at(WM_MOUSEMOVE, MK_LBUTTON, slider.rect.x + slider.rect.width + 40, y);
  at(WM_LBUTTONUP, 0, slider.rect.x + slider.rect.width + 40, y);
  pumpOwnRounds();
  EXPECT_EQ(1.0, group(1)->gain);
  EXPECT_EQ(0.0, group(0)->gain);
  EXPECT_EQ(1, notes.changed);

  int hx = 0, hy = 0;
  ASSERT_TRUE(panel->curveView.handlePosition(suGuiwPerfCtrlView::kHandleEnd, &hx, &hy));
  // Rising (shape 3): the end handle is the peak.
  const double before = group(1)->curve.peakValue;
  at(WM_LBUTTONDOWN, MK_LBUTTON, hx, hy);
  at(WM_MOUSEMOVE, MK_LBUTTON, hx, hy + 30);
  at(WM_LBUTTONUP, 0, hx, hy + 30);
  pumpOwnRounds();
  EXPECT_LT(group(1)->curve.peakValue, before);
  EXPECT_GE(notes.changed, 2);
}

// Once the tone is let go, nothing the editor is sent writes anywhere.
TEST_F(LayerGroups, AfterTheToneIsLetGoNothingIsWritten) {
  open(kThree);
  pressRow(1);
  ASSERT_TRUE(panel->attach(nullptr));
  notes = Notes();
  EXPECT_EQ(nullptr, panel->currentItem());
  EXPECT_EQ(nullptr, panel->curveView.curve);
  EXPECT_TRUE(panel->curveView.background.empty());
  EXPECT_EQ(0, panel->list.rowCount());
  const UINT ids[] = {suGuiwToneLayerGroups::kAddId, suGuiwToneLayerGroups::kDuplicateId,
                      suGuiwToneLayerGroups::kDeleteId};
  for (UINT id : ids) SendMessageA(panel->hwnd, WM_COMMAND, id, 0);
  SendMessageA(panel->hwnd, WM_COMMAND, suGuiwToneLayerGroups::kGainId, 14);
  SendMessageA(panel->hwnd, WM_COMMAND, MAKEWPARAM(suGuiwToneLayerGroups::kSourceId, qoDropListChosen), 2);
  pumpOwnRounds();
  EXPECT_EQ(std::vector<std::string>({"A", "B", "C"}), names());
  EXPECT_EQ(2, group(1)->curve.controller);
  EXPECT_EQ(0, notes.changed);
}

}  // namespace sndgroups
