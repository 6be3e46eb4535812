/*
 * Edits the layer groups of one tone: a list with add, duplicate and delete buttons, a gain
 * slider, two choosers and a curve editor. The list's selection is the shared state, and
 * currentItem reads the group to edit from it. Commands from the controls arrive in
 * controlsCommand, change the group in place and end in applyChange, which informs the notify
 * target. After a change to the groups or the selection, rebuildCurveSet must run, because the
 * curve view holds plain pointers to curves inside the groups. Those pointers have to be dropped
 * before a group is deleted or the tone is replaced.
 */
#include "suGuiwToneLayerGroups.h"

#include <cmath>
#include <new>
#include <vector>

#include "qoChoiceList.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suGuiwToneNotify.h"
#include "suMainKeyNode.h"
#include "suSoundUiUtil.h"
#include "suToneGroup.h"
#include "suToneGroupList.h"
#include "waveCurve.h"

namespace {

const char* const kLayerGroupsTag = "suGuiwToneLayerGroups";

// Without the shared skin (early start-up, tests) the window still needs a
// look to draw with.
qoColorSet* layerGroupsStyle() {
  // Both branches give a valid style, so the window can use its look without a null test.
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

}  // namespace

// The label and slider rows go into the shared control list, while the group list, button bar and
// curve view stay outside it and are drawn and offered events one by one. The closing showValues
// runs with no tone bound, so the window starts empty and mostly disabled.
suGuiwToneLayerGroups::suGuiwToneLayerGroups()
    : ws(nullptr), tone(nullptr), notify(nullptr), gainSlider(-10000, 10000) {
  className = kLayerGroupsTag;
  title = "ﾚｲﾔｸﾞﾙｰﾌﾟ";
  look = layerGroupsStyle();

  struct Child {
    qoCtrl* control;
    int id;
    const char* text;
  };
  const Child children[] = {{&gainLabel, 0, "ｹﾞｲﾝ"},
                            {&gainSlider, kGainId, nullptr},
                            {&sourceLabel, 0, "演奏制御"},
                            {&sourceField, kSourceId, nullptr},
                            {&strengthLabel, 0, "ｴﾝﾍﾞﾛｰﾌﾟ"},
                            {&strengthField, kStrengthId, nullptr}};
  // Labels share id 0; they send nothing that controlsCommand has to tell apart.
  for (const Child& child : children) {
    controls.addWithId(child.control, child.id);
    child.control->setOwner(look);
    if (child.text) child.control->setText(child.text);
  }
  list.setId(kListId);
  list.setOwner(look);
  buttons.addButton(kAddId, "追加", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kDuplicateId, "複製", 0, qoCtrlBarItem::kLeft);
  buttons.addButton(kDeleteId, "削除", 0, qoCtrlBarItem::kLeft);
  buttons.attachWithFont(look, "ＭＳ Ｐゴシック", 10);
  fillExpressionSourceCombo(sourceList.choices);
  fillStrengthCombo(strengthList.choices);
  // The tone editor's colours for the source types.
  curveView.colourStyle = true;
  curveView.setId(kCurveId);
  curveView.setOwner(look);
  // Nothing can be edited until rebuildCurveSet finds an enabled group selected.
  curveView.setDisabled(true);
  showValues();
}

suGuiwToneLayerGroups::~suGuiwToneLayerGroups() {
  // The window's farewell still reaches the members; they go after this
  // body, so the group must not hold them then.
  if (hwnd) destroyWindow();
  // The control list is the base class's and outlives the members it points to.
  controls.clear();
}

// Logs the line and returns false, so that a failing method can log and leave in one statement.
bool suGuiwToneLayerGroups::fail(int line) {
  traceLog("E:%s:%d\n", kLayerGroupsTag, line);
  return false;
}

// ---- Binding

bool suGuiwToneLayerGroups::setWorkstation(suWs* workstation) {
  ws = workstation;
  return true;
}

bool suGuiwToneLayerGroups::setNotifyTarget(suGuiwToneNotify* target) {
  notify = target;
  return true;
}

// Null detaches: the list is then empty and no row gets selected. With a tone, the first group is
// selected if there is one. The notify target is not called, as binding changes nothing in the
// tone.
bool suGuiwToneLayerGroups::attach(suMainKeyNode* node) {
  // The curve editor and a rename must not keep the old tone's groups.
  curveView.setCurve(nullptr);
  curveView.background.clear();
  list.setGroups(nullptr);
  tone = node;
  list.vertical.setPosition(0);
  refillList();
  return selectRow(0);
}

// ---- Groups

suToneGroup* suGuiwToneLayerGroups::currentItem() { return list.itemAt(list.selection()); }

// To be called after groups are added or removed. It does not choose a row; callers follow it with
// selectRow or selectItem.
bool suGuiwToneLayerGroups::refillList() {
  list.setGroups(tone ? &tone->toneGroups : nullptr);
  return rebuildCurveSet();
}

// A row without a group, such as -1, just clears the selection. The curve set is rebuilt before
// the values are shown, so both speak of the same group.
bool suGuiwToneLayerGroups::selectRow(int row) {
  list.clearSelection();
  if (list.itemAt(row)) list.selectShown(row);
  rebuildCurveSet();
  return showValues();
}

// Finds the row by the group's address, which still works after an insertion has shifted the rows.
// A null or unknown group clears the selection.
bool suGuiwToneLayerGroups::selectItem(const suToneGroup* group) {
  const int row = tone && group ? tone->toneGroups.indexOf(group) : -1;
  return selectRow(row);
}

// Splits the curves in two: the background gets those of all enabled groups with a source, the
// editor that of the selected group. A selected enabled group whose source is 0 can thus be edited
// without being in the background.
bool suGuiwToneLayerGroups::rebuildCurveSet() {
  std::vector<waveCurve*> shown;
  if (tone) {
    for (int i = 0; i < tone->toneGroups.count(); ++i) {
      suToneGroup* group = tone->toneGroups.at(i);
      if (group->enabled && group->curve.controller != 0) shown.push_back(&group->curve);
    }
  }
  suToneGroup* group = currentItem();
  // A disabled group may be selected, but its curve is not edited.
  waveCurve* edited = group && group->enabled ? &group->curve : nullptr;
  curveView.background = shown;
  // Only a different curve is handed over; a rebuild for the same group, say after a new source
  // was chosen, leaves the editor's curve alone.
  if (edited != curveView.curve) curveView.setCurve(edited);
  curveView.setDisabled(edited == nullptr);
  curveView.paint();
  if (hwnd) requestRedraw();
  return true;
}

// Takes over the group, so callers must not delete it even on failure. They must also have checked
// that a tone is bound. The new group is selected by pointer once the list has been refilled.
bool suGuiwToneLayerGroups::insertGroup(int index, suToneGroup* group) {
  // insertAt deletes a group it cannot place.
  if (!tone->toneGroups.insertAt(index, group)) return fail(__LINE__);
  refillList();
  selectItem(group);
  return applyChange();
}

bool suGuiwToneLayerGroups::addItem(int row) {
  if (!tone) return fail(__LINE__);
  suToneGroup* group = new (std::nothrow) suToneGroup();
  if (!group) return fail(__LINE__);
  // Gain 0, enabled, source "OFF" and strength 3 come with a new group.
  group->name = "new";
  // Goes right below the given row, or at the end if that row has no group. With three groups, row
  // 1 gives index 2, and no selection gives index 3.
  const int at = tone->toneGroups.at(row) ? row + 1 : tone->toneGroups.count();
  return insertGroup(at, group);
}

// The copy lands directly below its source and becomes the selected group. Without a group at row
// nothing happens and nothing is logged.
bool suGuiwToneLayerGroups::duplicateItem(int row) {
  suToneGroup* source = tone ? tone->toneGroups.at(row) : nullptr;
  if (!source) return false;
  suToneGroup* copy = source->clone();
  if (!copy) return fail(__LINE__);
  return insertGroup(row + 1, copy);
}

// The group is deleted only after every pointer to it has been dropped. A row without a group
// returns false before anything is touched.
bool suGuiwToneLayerGroups::deleteItem(int row) {
  suToneGroup* group = tone ? tone->toneGroups.at(row) : nullptr;
  if (!group) return false;
  // Whatever holds the group lets go of it first: the layers, a rename
  // and the curve editor, which may be dragging its curve.
  tone->tones.dropGroupAll(group);
  list.forget(group);
  curveView.setCurve(nullptr);
  curveView.background.clear();
  // take removes the group from the list and hands it over, so it is deleted here, once.
  delete tone->toneGroups.take(row);
  // Deleting row 2 selects row 1. If there is no group above, the null pointer makes selectItem
  // clear the selection.
  suToneGroup* above = tone->toneGroups.at(row - 1);
  refillList();
  selectItem(above);
  return applyChange();
}

// The target first hears that the tone changed and only then is asked to show its values. Without
// a target the panel still updates its own controls.
bool suGuiwToneLayerGroups::applyChange() {
  if (notify) notify->toneChanged();
  updateEnabled();
  if (notify) notify->showValues();
  if (hwnd) requestRedraw();
  return true;
}

// ---- Controls

bool suGuiwToneLayerGroups::showValues() {
  suToneGroup* group = currentItem();
  if (group) {
    // The slider works in ten-thousandths: a gain of 0.25 stands at 2500. Truncation goes towards
    // zero, so -0.12345 shows as -1234, and the group keeps its exact gain until the slider is
    // moved.
    gainSlider.setValue(static_cast<int>(std::trunc(group->gain * 10000.0)));
    sourceField.setTextFitted(sourceList.choices.labelForValue(group->curve.controller));
    strengthField.setTextFitted(strengthList.choices.labelForValue(group->curve.shape));
  } else {
    gainSlider.setValue(0);
    sourceField.setTextFitted("");
    strengthField.setTextFitted("");
  }
  updateEnabled();
  if (hwnd) requestRedraw();
  return true;
}

// Adding stays possible without a selection, since addItem then appends. All other controls here
// need a group.
bool suGuiwToneLayerGroups::updateEnabled() {
  suToneGroup* group = currentItem();
  const bool none = group == nullptr;
  buttons.setElementDisabled(kAddId, false);
  buttons.setElementDisabled(kDuplicateId, none);
  buttons.setElementDisabled(kDeleteId, none);
  qoCtrl* needGroup[] = {&gainLabel, &gainSlider, &sourceLabel, &sourceField};
  for (qoCtrl* control : needGroup) control->setDisabled(none);
  // The strength shapes nothing while the source is "OFF"; it is kept.
  strengthField.setDisabled(none || group->curve.controller == 0);
  return true;
}

// Writes the chosen value into the selected group. A row outside the list is refused before its
// value is read.
bool suGuiwToneLayerGroups::chosen(int id, int row) {
  suToneGroup* group = currentItem();
  if (!group) return false;
  qoWinDropList& from = id == kSourceId ? sourceList : strengthList;
  if (row < 0 || row >= from.choices.count()) return false;
  const int value = from.choices.valueAt(row).toInt();
  if (id == kSourceId)
    group->curve.controller = value;
  else
    group->curve.shape = value;
  // A new source can bring the curve into the background set or take it out, so the set is rebuilt
  // before the values are shown and the change is reported.
  rebuildCurveSet();
  showValues();
  return applyChange();
}

// ---- Tool window

bool suGuiwToneLayerGroups::preferredSize(int& width, int& height) {
  width = 550;
  height = 320;
  return true;
}

// The list and its buttons share the left column, whose width the list sets; the right column has
// the three rows with the curve below. With a margin of 4 and a height of 320, h is 312, and the
// list gets that less the button bar and one margin.
bool suGuiwToneLayerGroups::onLayout() {
  const int margin = look->layout.cellGap;
  const int rowH = look->layout.rowHeight;
  const int x = clientRect.x + margin;
  const int y = clientRect.y + margin;
  const int w = clientRect.width - 2 * margin;
  const int h = clientRect.height - 2 * margin;
  const int listWidth = list.fixedColumnsWidth();
  const int listHeight = h - kButtonBarHeight - margin;
  // In a window that is too low the difference turns negative and is held at 0; the curve's sides
  // below are treated the same way.
  list.setBounds(x, y, listWidth, listHeight > 0 ? listHeight : 0);
  buttons.setBounds(x, y + h - kButtonBarHeight, listWidth, kButtonBarHeight);
  const int right = x + listWidth + margin;
  struct Row {
    qoCtrl* label;
    qoCtrl* control;
    int width;
  };
  const Row rows[] = {{&gainLabel, &gainSlider, 160}, {&sourceLabel, &sourceField, 80},
                      {&strengthLabel, &strengthField, 80}};
  int rowY = y;
  for (const Row& row : rows) {
    row.label->setBounds(right, rowY, kLabelWidth, rowH);
    row.control->setBounds(right + kLabelWidth, rowY, row.width, rowH);
    rowY += rowH + margin;
  }
  // The curve takes what is left: from right to the inner right edge, and from below the last row
  // to the inner bottom edge.
  const int curveWidth = x + w - right;
  const int curveHeight = y + h - rowY;
  return curveView.setBounds(right, rowY, curveWidth > 0 ? curveWidth : 0, curveHeight > 0 ? curveHeight : 0);
}

// Groups may have changed while the window was closed, so the curves and values are taken afresh
// before it opens.
bool suGuiwToneLayerGroups::onBeforeOpen() {
  rebuildCurveSet();
  showValues();
  return guiWinTool::onBeforeOpen();
}

bool suGuiwToneLayerGroups::drawContent(qoDraw& draw) {
  controls.drawAll(&draw);
  list.draw(&draw, 0, 0);
  buttons.draw(&draw, 0, 0);
  curveView.drawAt(&draw, curveView.rect.x, curveView.rect.y, curveView.rect.width, curveView.rect.height);
  return true;
}

// Offers the press to the parts in a fixed order: curve, list, buttons, choosers, then the
// remaining controls. A press on the curve or the list ends there; a button bar that declines lets
// it go on.
int suGuiwToneLayerGroups::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  if (curveView.hitTest(x, y)) return curveView.onMouseDown(event) != 0 ? 1 : 0;
  if (list.hitTest(x, y)) {
    const int code = list.onMouseDown(event);
    // Code 8 means the list has selected a row itself, so only the curve and values follow. Code 9
    // clears the selection. Any other code changes nothing here, but the press still counts as
    // taken.
    if (code == 8) {
      // The row stays selected for a rename or a drag under way.
      rebuildCurveSet();
      showValues();
    } else if (code == 9) {
      selectRow(-1);
    }
    return 1;
  }
  if (buttons.hitTest(x, y) && buttons.onMouseDown(event) != 0) return 1;
  // The choosers open only with a group selected, whose current value is marked in the list.
  if (suToneGroup* group = currentItem()) {
    if (sourceField.hitTest(x, y)) return openDropList(sourceList, sourceField, group->curve.controller) ? 1 : 0;
    if (strengthField.hitTest(x, y)) return openDropList(strengthList, strengthField, group->curve.shape) ? 1 : 0;
  }
  // The slider follows the pointer to the release.
  return controls.onMouseDown(event);
}

// The three parts outside the control list are asked first, and the first to take the move ends
// it. The base class comes last and serves the controls in its list.
int suGuiwToneLayerGroups::offerToChildren(qoCtrlEvent* event) {
  if (curveView.onMouseMove(event) != 0) return 1;
  if (list.onMouseMove(event) != 0) return 1;
  if (buttons.onMouseMove(event) != 0) return 1;
  return guiWinTool::offerToChildren(event);
}

// Same order as for moves, so a part that followed the drag also gets its release before the base
// class does.
int suGuiwToneLayerGroups::controlsPointerUp(qoCtrlEvent* event) {
  if (curveView.onMouseUp(event) != 0) return 1;
  if (list.onMouseUp(event) != 0) return 1;
  if (buttons.onMouseUp(event) != 0) return 1;
  return guiWinTool::controlsPointerUp(event);
}

// The wheel scrolls the group list wherever the pointer is, as no position is tested.
int suGuiwToneLayerGroups::controlsWheel(int steps) { return list.scrollTo(steps); }

// Sorts commands by high word and id, and passes those it does not know to the base class. A
// chooser's command counts as handled even if chosen refused the row.
bool suGuiwToneLayerGroups::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == qoDropListChosen) {
    if (id != kSourceId && id != kStrengthId) return guiWinTool::controlsCommand(window, wParam, lParam);
    chosen(id, static_cast<int>(lParam));
    return true;
  }
  if (HIWORD(wParam) != 0) return guiWinTool::controlsCommand(window, wParam, lParam);
  const int code = static_cast<int>(lParam);
  switch (id) {
    case kListId:
      // Presses (8, 9, 10, 12) were taken with the pointer; a row moved also
      // comes as 18, which 15 follows.
      if (code == suGuiwLayerGroupList::kChanged) {
        rebuildCurveSet();
        applyChange();
      }
      return true;
    case kAddId:
      addItem(list.selection());
      return true;
    case kDuplicateId:
      duplicateItem(list.selection());
      return true;
    case kDeleteId:
      deleteItem(list.selection());
      return true;
    case kGainId: {
      suToneGroup* group = currentItem();
      // Code 14 writes the gain into the group and code 15 reports it. Ten values on the way to
      // one 15 therefore cost a single applyChange.
      if (code == 14 && group) {
        // The slider's range of -10000 to 10000 maps to -1.0 to 1.0, so 2500 becomes 0.25. The
        // limits below hold the group's gain to that range whatever the slider returns.
        double gain = gainSlider.value() / 10000.0;
        if (gain < -1.0) gain = -1.0;
        if (gain > 1.0) gain = 1.0;
        group->gain = gain;
      }
      if (code == 15) applyChange();
      return true;
    }
    case kCurveId:
      // The view has already changed the curve in place, so only the report is left to do.
      if (code == 14) applyChange();
      return true;
    default:
      break;
  }
  return guiWinTool::controlsCommand(window, wParam, lParam);
}

int suGuiwToneLayerGroups::controlsEditedText(qoWin*, int id, qoStr text) {
  if (id != kRenameId) return 0;
  // If the list did not take the name, nothing is reported, but the edit was this panel's own and
  // still counts as handled.
  if (!list.renameDone(text)) return 1;
  applyChange();
  return 1;
}

bool suGuiwToneLayerGroups::onDestroying() {
  // A drag cut short by the close has moved the curve in place already.
  const bool cut = curveView.isBusy();
  // The busy state is read before this call, because releasing the presses ends the drag and the
  // change would then go unreported.
  curveView.releasePresses();
  if (cut) applyChange();
  return guiWinTool::onDestroying();
}
