/*
 * Edits a title block of four rows (title, left, right, centre), each holding text entries, in a
 * dialog that works on its own copy. open copies the caller's block in, loads the preset choices
 * and selects the title tab; selectedTab then decides which row the list and fields show. Pointer
 * presses start drop-lists, in-place editors or tracked buttons, and their results come back
 * through onControlCommand or onTextCommitted, which change the copy. Edits end in markModified,
 * and refreshValues rewrites the fields and enabled states from the copy. Apply posts a command to
 * the owner window, while the preset methods read and write whole blocks as files.
 */
#include "qocGuiwTitle.h"

#include <cstdlib>
#include <new>

#include "qoChoiceList.h"
#include "qoCtrl.h"
#include "qoDecimal.h"
#include "qoFileAccess.h"
#include "qoFindFile.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qocTitleRow.h"
#include "qocTitleText.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"

static const char* const kTitleTag = "qocGuiwTitle";
static const int kTitleWidth = 600;
static const int kTitleHeight = 360;
static const int kTitleButtonWidth = 80;

// Returns a fallback text when there is no path service, so callers need no null check;
// rebuildPresetList searches only when the folder's length is above 0.
static qoStr qocGuiwTitlePresetFolder() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->folder(folderPresetTitle, false) : qoStr("");
}

static qoStr qocGuiwTitleDefaultPreset() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->path(folderPresetTitle, "default.prs", false) : qoStr("");
}

// Two decimals, so 3.5 shows as "3.50". The in-place editors start from this same text, so editing
// a value of 1.234 begins at "1.23", not at the stored figure.
static qoStr qocGuiwTitleMm(const qoDecimal& value) { return strFormat("%.02lf", value.toDouble()); }

qocGuiwTitle::qocGuiwTitle()
    : style(nullptr), owner(nullptr), selectedTab(kTitleTabId), modified(false) {
  className = "qocGuiwTitle";
  title = "タイトルの設定";
  // Points at the dialog's own colours until open supplies a panel style, so look is usable from
  // construction on.
  look = &colours;
  // These two lists are fixed and filled once here; the preset list depends on the disk and is
  // rebuilt by open and after a save.
  fillAlignmentChoices(alignmentList.choices);
  fillPlacementChoices(placementList.choices);
}

qocGuiwTitle::~qocGuiwTitle() {}

bool qocGuiwTitle::preferredSize(int& width, int& height) {
  width = kTitleWidth;
  height = kTitleHeight;
  return true;
}

// Attaches the style and text to each control, registers them for drawing, then places and fills
// them. The control collection and both button strips are cleared first, so that building again
// does not add their items twice.
bool qocGuiwTitle::onBuildContent() {
  controls.clear();
  presetLabel.attachText(look, "ﾌﾟﾘｾｯﾄ", 1);
  presetBox.setOwner(look);
  saveAsButton.attachWithText(look, "名前を付けて保存");
  alignmentLabel.attachText(look, "揃え", 1);
  alignmentBox.setOwner(look);
  placementLabel.attachText(look, "縦位置", 1);
  placementBox.setOwner(look);
  rowTopLabel.attachText(look, "上余白(mm)", 1);
  rowTopField.setOwner(look);
  rowSpacingLabel.attachText(look, "行間(mm)", 1);
  rowSpacingField.setOwner(look);
  textLabel.attachText(look, "ﾃｷｽﾄ", 1);
  fontButton.attachWithText(look, "ﾌｫﾝﾄ設定");
  textTopLabel.attachText(look, "上余白(mm)", 1);
  textTopField.setOwner(look);
  textBottomLabel.attachText(look, "下余白(mm)", 1);
  textBottomField.setOwner(look);
  rowTabs.clear();
  rowTabs.attachWithFont(look, "ＭＳ Ｐゴシック", 10);
  rowTabs.addButton(kTitleTabId, "ﾀｲﾄﾙ", 0, qoCtrlBarItem::kLeft);
  rowTabs.addButton(kLeftTabId, "ﾃｷｽﾄ(左)", 0, qoCtrlBarItem::kLeft);
  rowTabs.addButton(kRightTabId, "ﾃｷｽﾄ(右)", 0, qoCtrlBarItem::kLeft);
  rowTabs.addButton(kCentreTabId, "ﾃｷｽﾄ(中央)", 0, qoCtrlBarItem::kLeft);
  // selectedTab outlives a rebuild, so the strip is set to the remembered tab instead of the first
  // one.
  rowTabs.select(selectedTab);
  commandStrip.clear();
  commandStrip.attachWithFont(look, "ＭＳ Ｐゴシック", 10);
  commandStrip.addButton(kInsertBeforeId, "前へ追加", 0, qoCtrlBarItem::kLeft);
  commandStrip.addButton(kInsertAfterId, "後へ追加", 0, qoCtrlBarItem::kLeft);
  commandStrip.addButton(kDuplicateId, "複製", 0, qoCtrlBarItem::kLeft);
  commandStrip.addButton(kDeleteId, "削除", 0, qoCtrlBarItem::kLeft);
  textList.setOwner(look);
  textList.setId(qocGuiwTitleTextList::kListId);
  textList.setupColumns();
  // Read before setRow hands the list its row again, so that the same entry can be selected
  // afterwards.
  qocTitleText* kept = currentTitleText();
  textList.setRow(currentRow());
  textList.selectText(kept);
  applyButton.attachWithText(look, "反映");
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  qoCtrl* labels[] = {&presetLabel, &alignmentLabel, &placementLabel, &rowTopLabel,
                      &rowSpacingLabel, &textLabel, &textTopLabel, &textBottomLabel};
  // Labels and the two strips are registered with id 0. The strips' buttons carry their own ids,
  // and those are what onControlCommand receives.
  for (qoCtrl* label : labels) {
    label->setAlignment(1);
    controls.addWithId(label, 0);
  }
  controls.addWithId(&rowTabs, 0);
  controls.addWithId(&textList, qocGuiwTitleTextList::kListId);
  controls.addWithId(&commandStrip, 0);
  controls.addWithId(&presetBox, kPresetId);
  controls.addWithId(&saveAsButton, kSaveAsId);
  controls.addWithId(&alignmentBox, kAlignmentId);
  controls.addWithId(&placementBox, kPlacementId);
  controls.addWithId(&rowTopField, kRowTopMarginId);
  controls.addWithId(&rowSpacingField, kRowSpacingId);
  controls.addWithId(&fontButton, kFontId);
  controls.addWithId(&textTopField, kTextTopMarginId);
  controls.addWithId(&textBottomField, kTextBottomMarginId);
  controls.addWithId(&applyButton, kApplyId);
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  layoutControls();
  // Comes last because it writes into fields that must already have their style, and it also sets
  // the enabled states for the first drawing.
  return refreshValues();
}

// Computes all bounds from contentRect. Without a style the gap is 4, the row height 20 and the
// strip height 22. The buttons are placed from the bottom edge upward and the rest fills the space
// between them and the preset line.
bool qocGuiwTitle::layoutControls() {
  int g = look ? look->layout.cellGap : 4;
  int h = look ? look->layout.rowHeight : 20;
  int left = contentRect.x + g;
  int top = contentRect.y + g;
  int right = contentRect.x + contentRect.width - g;
  int bottom = contentRect.y + contentRect.height - g;
  presetLabel.setBounds(left, top, 50, h);
  presetBox.setBounds(left + 50, top, 150, h);
  saveAsButton.setBounds(left + 200 + g, top, 120, h);

  int buttonHeight = h + 2 * g;
  // The buttons run from right to left: with a gap of 4, Cancel starts 80 left of the right edge,
  // OK 164 and Apply 248.
  int y = bottom - buttonHeight;
  int x = right - kTitleButtonWidth;
  cancelButton.setBounds(x, y, kTitleButtonWidth, buttonHeight);
  x -= g + kTitleButtonWidth;
  okButton.setBounds(x, y, kTitleButtonWidth, buttonHeight);
  x -= g + kTitleButtonWidth;
  applyButton.setBounds(x, y, kTitleButtonWidth, buttonHeight);

  int s = look ? look->layout.valueC : 22;
  // The row group below the first line, down to the button line.
  int groupTop = top + h + g;
  // The frame ends one gap above the button line, which is why y must still hold the buttons' top
  // here.
  rowFrame.set(left, groupTop, right - left, y - g - groupTop);
  rowTabs.setBounds(left + g, groupTop + g, right - left - 2 * g, 30);
  int rowY = groupTop + g + 30 + g;
  x = left + g;
  alignmentLabel.setBounds(x, rowY, 35, h);
  alignmentBox.setBounds(x + 35, rowY, 80, h);
  // Each step is label width plus field width plus a gap: 35 + 80 = 115 here, then 50 + 100 = 150
  // and 80 + 60 = 140. Changing a width means changing its step as well.
  x += 115 + g;
  placementLabel.setBounds(x, rowY, 50, h);
  placementBox.setBounds(x + 50, rowY, 100, h);
  x += 150 + g;
  rowTopLabel.setBounds(x, rowY, 80, h);
  rowTopField.setBounds(x + 80, rowY, 60, h);
  x += 140 + g;
  rowSpacingLabel.setBounds(x, rowY, 65, h);
  rowSpacingField.setBounds(x + 65, rowY, 60, h);

  int listTop = rowY + h + g;
  int listBottom = rowFrame.y + rowFrame.height - g;
  // The command strip sits on the bottom of the group, and the list above it gives up the strip's
  // height plus one gap. Both are 300 wide, a figure repeated in textFrame's position.
  commandStrip.setBounds(left + g, listBottom - s, 300, s);
  textList.setBounds(left + g, listTop, 300, listBottom - s - g - listTop);
  // Right of the 300-wide text list: the text settings.
  textFrame.set(left + g + 300 + g, listTop, right - g - (left + g + 300 + g), listBottom - listTop);
  x = textFrame.x + g;
  y = textFrame.y + g;
  textLabel.setBounds(x, y, 90, h);
  fontButton.setBounds(x + 90, y, 80, h);
  textTopLabel.setBounds(x, y + h + g, 90, h);
  textTopField.setBounds(x + 90, y + h + g, 60, h);
  textBottomLabel.setBounds(x, y + 2 * (h + g), 90, h);
  textBottomField.setBounds(x + 90, y + 2 * (h + g), 60, h);
  return true;
}

// Rewrites the fields from the working block, never the other way round, so a value has to be
// stored before this is called. Fields without a row or selected entry are blanked.
bool qocGuiwTitle::refreshValues() {
  presetBox.setText(workingBlock.displayName());
  qocTitleRow* row = currentRow();
  if (row) {
    alignmentBox.setText(alignmentList.choices.labelForValue(row->alignment));
    rowTopField.setText(qocGuiwTitleMm(row->topMargin));
    rowSpacingField.setText(qocGuiwTitleMm(row->gap));
    // The title row has no placement choice to make, so its box stays blank, in step with
    // updateEnabled, which disables it on that tab.
    placementBox.setText(selectedTab == kTitleTabId
                             ? qoStr("")
                             : placementList.choices.labelForValue(row->verticalPlacement));
  } else {
    alignmentBox.setText("");
    rowTopField.setText("");
    rowSpacingField.setText("");
    placementBox.setText("");
  }
  qocTitleText* text = currentTitleText();
  textTopField.setText(text ? qocGuiwTitleMm(text->spaceAbove) : qoStr(""));
  textBottomField.setText(text ? qocGuiwTitleMm(text->spaceBelow) : qoStr(""));
  updateEnabled();
  // open reaches this through selectRow, possibly before the content window exists, so the redraw
  // is asked for only when there is a handle.
  if (content.hwnd) content.requestRedraw();
  return true;
}

// Derives each state from the current tab, selected entry and modified flag instead of tracking
// changes, so it can be called at any time after one of them changes.
bool qocGuiwTitle::updateEnabled() {
  bool noRow = currentRow() == nullptr;
  qoCtrl* rowControls[] = {&alignmentLabel, &alignmentBox, &rowTopLabel,
                           &rowTopField, &rowSpacingLabel, &rowSpacingField};
  for (qoCtrl* control : rowControls) control->setDisabled(noRow);
  bool onTitle = selectedTab == kTitleTabId;
  placementLabel.setDisabled(onTitle);
  placementBox.setDisabled(onTitle);
  bool noText = currentTitleText() == nullptr;
  qoCtrl* textControls[] = {&textLabel, &fontButton, &textTopLabel, &textTopField,
                            &textBottomLabel, &textBottomField};
  for (qoCtrl* control : textControls) control->setDisabled(noText);
  commandStrip.setElementDisabled(kDuplicateId, noText);
  commandStrip.setElementDisabled(kDeleteId, noText);
  applyButton.setDisabled(!modified);
  okButton.setDisabled(noText);
  return true;
}

bool qocGuiwTitle::drawContent(qoDraw& draw) {
  draw.frame3d(rowFrame.x, rowFrame.y, rowFrame.width, rowFrame.height, 1);
  draw.frame3d(textFrame.x, textFrame.y, textFrame.width, textFrame.height, 1);
  return controls.drawAll(&draw);
}

// Finds the control under the pointer. The list and strips handle their own presses, buttons are
// tracked, and boxes and fields open a drop-list or editor whose result arrives later. Returns 0
// when nothing takes the press.
int qocGuiwTitle::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x;
  const int y = event->y;
  // The list's answer is final: a press inside it that it declines is not offered to the controls
  // below.
  if (textList.hitTest(x, y)) return textList.onMouseDown(event) != 0 ? 1 : 0;
  if (commandStrip.hitTest(x, y)) return commandStrip.onMouseDown(event) != 0 ? 1 : 0;
  if (rowTabs.hitTest(x, y)) return rowTabs.onMouseDown(event) != 0 ? 1 : 0;
  qoCtrl* pressable[] = {&applyButton, &okButton, &cancelButton, &saveAsButton, &fontButton};
  for (qoCtrl* control : pressable) {
    if (control->hitTest(x, y)) return trackPointer(event, control) ? 1 : 0;
  }
  if (presetBox.hitTest(x, y)) {
    // The list opens with the entry whose stored value equals the given key selected, not by
    // position; the alignment and placement lists below do the same with the row's number as text.
    presetList.openSelectingValue(&content, this, kPresetId, presetBox.rect, currentPresetKey());
    return 1;
  }
  qocTitleRow* row = currentRow();
  if (row && alignmentBox.hitTest(x, y)) {
    alignmentList.openSelectingValue(&content, this, kAlignmentId, alignmentBox.rect,
                                     strFormat("%d", row->alignment));
    return 1;
  }
  // Repeats the condition under which updateEnabled disables the box, since this test does not ask
  // the control for its disabled state.
  if (row && selectedTab != kTitleTabId && placementBox.hitTest(x, y)) {
    placementList.openSelectingValue(&content, this, kPlacementId, placementBox.rect,
                                     strFormat("%d", row->verticalPlacement));
    return 1;
  }
  if (row && rowTopField.hitTest(x, y))
    return editElementAs(&content, kRowTopMarginId, &rowTopField, qocGuiwTitleMm(row->topMargin)) ? 1 : 0;
  if (row && rowSpacingField.hitTest(x, y))
    return editElementAs(&content, kRowSpacingId, &rowSpacingField, qocGuiwTitleMm(row->gap)) ? 1 : 0;
  qocTitleText* text = currentTitleText();
  if (text && textTopField.hitTest(x, y))
    return editElementAs(&content, kTextTopMarginId, &textTopField, qocGuiwTitleMm(text->spaceAbove)) ? 1 : 0;
  if (text && textBottomField.hitTest(x, y))
    return editElementAs(&content, kTextBottomMarginId, &textBottomField, qocGuiwTitleMm(text->spaceBelow)) ? 1
                                                                                                            : 0;
  return 0;
}

// The id is the low word of wParam. lParam carries the detail: a position for the drop-lists, or
// an event number for the text list.
bool qocGuiwTitle::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  return onControlCommand(id, (int)lParam);
}

int qocGuiwTitle::controlsEditedText(qoWin*, int id, qoStr text) { return onTextCommitted(id, text) ? 1 : 0; }

// Moves and releases go to the list and strips without a hit test, so one that began a drag can
// follow it outside its bounds. What none of them takes goes to the base class.
int qocGuiwTitle::controlsPointerMove(qoCtrlEvent* event) {
  if (textList.onMouseMove(event) != 0) return 1;
  if (commandStrip.onMouseMove(event) != 0) return 1;
  if (rowTabs.onMouseMove(event) != 0) return 1;
  return qoWinDialogStd::controlsPointerMove(event);
}

int qocGuiwTitle::controlsPointerUp(qoCtrlEvent* event) {
  if (textList.onMouseUp(event) != 0) return 1;
  if (commandStrip.onMouseUp(event) != 0) return 1;
  if (rowTabs.onMouseUp(event) != 0) return 1;
  return qoWinDialogStd::controlsPointerUp(event);
}

int qocGuiwTitle::controlsWheel(int steps) {
  // A notch toward the user (+1) shows the rows below, as every list does.
  textList.scrollTo(steps);
  if (content.hwnd) content.requestRedraw();
  return 1;
}

// The meeting point for buttons, tabs, drop-lists and the text list. For the drop-lists value is
// the position in the list, which the choose methods turn into the stored value.
bool qocGuiwTitle::onControlCommand(int id, int value) {
  switch (id) {
    case kOkId:
      endOk();
      return true;
    case kApplyId:
      // Posted, so the owner takes the block once this press has ended.
      if (owner && owner->hwnd) PostMessageA(owner->hwnd, WM_COMMAND, kApplyId, 0);
      modified = false;
      // Needed after clearing the flag, because the Apply button is disabled again through
      // updateEnabled.
      return refreshValues();
    case kCancelId:
      endCancel();
      return true;
    case kPresetId:
      return choosePreset(value);
    case kSaveAsId:
      return saveAsPreset();
    case kTitleTabId:
    case kLeftTabId:
    case kCentreTabId:
    case kRightTabId:
      return selectRow(id);
    case kAlignmentId:
      return chooseAlignment(value);
    case kPlacementId:
      return choosePlacement(value);
    case kTextListId:
      // These two events only refresh the fields for the list's selected entry; event 15 counts as
      // an edit and so also resets the block's name and sets modified.
      if (value == 8 || value == 9) return refreshValues();
      if (value == 15) return markModified();
      return false;
    case kInsertBeforeId:
      // Without a selected entry both insert commands append at the end of the row.
      return insertText(currentTitleText(), false);
    case kInsertAfterId:
      return insertText(currentTitleText(), true);
    case kDuplicateId:
      return duplicateText(currentTitleText());
    case kDeleteId:
      return deleteText(this, currentTitleText());
    case kFontId:
      // A cancelled chooser still counts as an edit.
      chooseFont();
      return markModified();
    default:
      return false;
  }
}

// Maps the editor's id to the margin it edits, then stores the number. A missing row or entry
// leaves target null and the text is refused.
bool qocGuiwTitle::onTextCommitted(int id, qoStr text) {
  qoDecimal* target = nullptr;
  qocTitleRow* row = currentRow();
  qocTitleText* entry = currentTitleText();
  switch (id) {
    case kRowTopMarginId: target = row ? &row->topMargin : nullptr; break;
    case kRowSpacingId: target = row ? &row->gap : nullptr; break;
    case qocGuiwTitleTextList::kListId:
      // The list's own commit; its change comes back as (5468, 15).
      return textList.commitText(text) && onControlCommand(qocGuiwTitleTextList::kListId, 15);
    case kTextTopMarginId: target = entry ? &entry->spaceAbove : nullptr; break;
    case kTextBottomMarginId: target = entry ? &entry->spaceBelow : nullptr; break;
    default: return false;
  }
  if (!target) return false;
  qoDecimal value(text);
  // Margins are kept at zero or above: "-2.5" is stored as 0, while "2.5" is stored unchanged.
  if (value.toDouble() < 0) value = 0;
  *target = value;
  return markModified();
}

// Returns a pointer into workingBlock, so writing through it edits the dialog's copy directly.
// Null only when selectedTab is none of the four tab ids.
qocTitleRow* qocGuiwTitle::currentRow() {
  switch (selectedTab) {
    case kTitleTabId: return &workingBlock.titleRow;
    case kLeftTabId: return &workingBlock.leftRow;
    case kCentreTabId: return &workingBlock.centreRow;
    case kRightTabId: return &workingBlock.rightRow;
    default: return nullptr;
  }
}

// The list may still show the previous tab's row while selectedTab has already changed. Comparing
// the rows keeps an entry of one row from being edited or deleted as part of another.
qocTitleText* qocGuiwTitle::currentTitleText() { return textList.row == currentRow() ? textList.selectedText() : nullptr; }

bool qocGuiwTitle::selectText(qocTitleText* entry) {
  textList.selectText(entry);
  return refreshValues();
}

// The list shows the current row again, with entry (none: nothing) selected.
static bool qocGuiwTitleReload(qocGuiwTitleTextList& list, qocTitleRow* row, qocTitleText* entry) {
  // The row goes first, since the entry to select belongs to it. Callers refresh afterwards,
  // because refreshValues reads the selected entry back through this list.
  list.setRow(row);
  list.selectText(entry);
  return true;
}

// The second text of each choice is the number stored in the row, not its position: the second
// entry has position 1 but stores 4. chooseAlignment does the conversion.
bool qocGuiwTitle::fillAlignmentChoices(qoChoiceList& list) {
  list.clear();
  list.add("左", "1", 0);
  list.add("中央", "4", 0);
  list.add("右", "2", 0);
  return true;
}

bool qocGuiwTitle::fillPlacementChoices(qoChoiceList& list) {
  list.clear();
  list.add("ﾍﾟｰｼﾞ上側", "1", 0);
  list.add("ﾀｲﾄﾙ下側", "2", 0);
  return true;
}

// Fills presetPaths and the visible list together. Each choice stores a key leading back to its
// path, because skipped files make list positions and path indexes drift apart.
bool qocGuiwTitle::rebuildPresetList(qoChoiceList& list) {
  presetPaths.clear();
  qoStr folder = qocGuiwTitlePresetFolder();
  // A missing folder simply holds no presets.
  if (folder.length() > 0) qoFindFile().search(&presetPaths, folder, "prs", nullptr, 0);
  // Index 0 is reserved for the default path whether or not the file exists; loadPreset relies on
  // this to supply built-in values.
  presetPaths.insert(0, qocGuiwTitleDefaultPreset());
  list.clear();
  list.add("default", "0", 0);
  // The folder's own "default.prs" is reached through the first entry only.
  for (int i = 1; i < presetPaths.count(); ++i) {
    qoStr name = presetPaths.get(i).fileTitle();
    if (name == "default") continue;
    // The key is the path index plus one. If the search finds a, default and b, the paths are 0
    // default, 1 a, 2 default, 3 b, and the choices get keys "0", "2" and "4".
    list.add(name, strFormat("%d", i + 1), 0);
  }
  return true;
}

bool qocGuiwTitle::choosePreset(int position) {
  const qoChoiceList& list = presetList.choices;
  if (position < 0 || position >= list.count()) return false;
  // Must come before loading: markModified resets the block's name, and loadPreset then sets it
  // from the file. The other order would lose the loaded name.
  markModified();
  // Continuing the example in rebuildPresetList, position 2 is b with key 4, which gives path
  // index 3.
  int key = std::atoi(list.valueAt(position).text());
  // Key 0 is the folder's "default.prs" (path 0); others are path index + 1.
  return loadPreset(key == 0 ? 0 : key - 1);
}

bool qocGuiwTitle::chooseAlignment(int position) {
  qocTitleRow* row = currentRow();
  if (!row || position < 0 || position >= alignmentList.choices.count()) return false;
  // Converts position to stored number: position 2 holds "2" and position 1 holds "4".
  row->alignment = std::atoi(alignmentList.choices.valueAt(position).text());
  return markModified();
}

bool qocGuiwTitle::choosePlacement(int position) {
  qocTitleRow* row = currentRow();
  if (!row || position < 0 || position >= placementList.choices.count()) return false;
  row->verticalPlacement = std::atoi(placementList.choices.valueAt(position).text());
  return markModified();
}

// Creates a new entry beside reference, or at the end when reference is null or not in this row.
// The new entry becomes the selected one.
bool qocGuiwTitle::insertText(qocTitleText* reference, bool after) {
  qocTitleRow* row = currentRow();
  if (!row) return false;
  int at = reference ? row->indexOf(reference) : -1;
  // With the reference at index 2, inserting before gives 2 and inserting after gives 3; in a row
  // of five without a reference it gives 5.
  at = at < 0 ? row->count() : at + (after ? 1 : 0);
  qoFontSpec font("ＭＳ Ｐゴシック", 20, 0, 0, 1);
  qocTitleText* entry = new (std::nothrow) qocTitleText("新規", &font);
  if (!entry || !row->insertAt(at, entry)) {
    // The row takes over the entry only when insertAt succeeds, so a refused one is freed here.
    // Deleting null after a failed allocation does nothing.
    delete entry;
    traceLog("E:%s:%d\n", kTitleTag, 1);
    return false;
  }
  qocGuiwTitleReload(textList, row, entry);
  return markModified();
}

bool qocGuiwTitle::duplicateText(qocTitleText* entry) {
  qocTitleRow* row = currentRow();
  if (!row || !entry) return false;
  qocTitleText* copy = entry->clone();
  if (!copy) return false;
  int at = row->indexOf(entry);
  // The copy goes right behind its original, so an entry at index 2 gets its copy at 3.
  at = at < 0 ? row->count() : at + 1;
  if (!row->insertAt(at, copy)) {
    // As in insertText, the copy still belongs to this method until the row accepts it.
    delete copy;
    traceLog("E:%s:%d\n", kTitleTag, 2);
    return false;
  }
  qocGuiwTitleReload(textList, row, copy);
  return markModified();
}

// Asks before removing. An entry that is not in the current row is refused before any question
// appears.
bool qocGuiwTitle::deleteText(qoWin* sender, qocTitleText* entry) {
  qocTitleRow* row = currentRow();
  int at = row && entry ? row->indexOf(entry) : -1;
  if (at < 0) return false;
  // The question is shown over the sender's window when it has one, otherwise over the dialog
  // itself.
  HWND over = sender && sender->hwnd ? sender->hwnd : hwnd;
  qoStr name = qoStr("「 ") + entry->text + " 」";
  qoMessageBox* boxes = qoMessageBox::instance();
  // Without the shared message box object a plain system Yes/No box asks instead, and only Yes
  // deletes.
  bool yes = boxes ? boxes->confirmDelete(over, name)
                   : qoMessageBoxShow(over, (name + " を削除しますか？").text(), "",
                                      MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES;
  if (!yes) return false;
  row->removeAt(at);
  // The selection moves to the preceding entry: after removing index 3, the entry at 2 is
  // selected.
  qocGuiwTitleReload(textList, row, row->textAt(at - 1));
  return markModified();
}

bool qocGuiwTitle::chooseFont() {
  qocTitleText* entry = currentTitleText();
  return entry ? entry->font.chooseFont(hwnd) : false;
}

// Replaces the working block with the preset at this index of presetPaths. Code 4 on index 0 falls
// back to built-in values; other nonzero codes are reported and leave the block's contents as they
// were.
bool qocGuiwTitle::loadPreset(int index) {
  if (index < 0 || index >= presetPaths.count()) return false;
  qoStr path = presetPaths.get(index);
  // Read into a scratch block: a file refused half-way must not cost the
  // user's edits.
  qocTitleBlock scratch;
  qofDocReader reader;
  int result = reader.readTitle(path, &scratch);
  if (result == 4 && index == 0) {
    // No "default.prs" of the user's: the built-in block stands for it.
    // reset keeps margins and alignments; a fresh block has none of the
    // user's.
    qocTitleBlock defaults;
    if (!defaults.setDefaults() || !workingBlock.copyFrom(defaults)) traceLog("E:%s:%d\n", kTitleTag, 3);
  } else if (result != 0) {
    traceLog("E:%s:%d\n", kTitleTag, 4);
    qoMessageBox::showReadFailedCode(hwnd, path, result);
    return false;
  } else {
    if (!workingBlock.copyFrom(scratch)) {
      traceLog("E:%s:%d\n", kTitleTag, 5);
      return false;
    }
    // Uses the file's title, the same text rebuildPresetList puts in the list, so that
    // currentPresetKey can find the loaded preset by name.
    workingBlock.name = path.fileTitle();
  }
  qocTitleRow* row = currentRow();
  // The working block's contents were just replaced, so the list is given the row again and starts
  // at its first entry.
  qocGuiwTitleReload(textList, row, row ? row->textAt(0) : nullptr);
  return refreshValues();
}

bool qocGuiwTitle::saveAsPreset() {
  qoFileAccess local;
  // Uses the shared file access object if there is one, otherwise the local one, which lives until
  // the method returns.
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  char filter[256];
  qoStrList names;
  qoStrList extensions;
  // The two lists run in parallel: each description belongs to the extension at the same index.
  names.append("ﾀｲﾄﾙﾌｧｲﾙ");
  extensions.append("prs");
  files->buildFilter(filter, sizeof filter, names, extensions);
  qoStr path;
  // A cancelled dialog ends here, before anything is written.
  if (!files->saveFile(&path, hwnd, qocGuiwTitlePresetFolder(), "ユーザ設定", "prs", filter)) return false;
  qofDocWriter writer;
  int result = writer.writeTitle(path, &workingBlock);
  if (result != 0) {
    traceLog("E:%s:%d\n", kTitleTag, 6);
    qoMessageBox::showCreateFailedCode(hwnd, path, result);
    return false;
  }
  // Searches the folder again so that a file just saved there can be chosen. Path indexes may
  // shift, which is harmless because the keys are rebuilt with them.
  rebuildPresetList(presetList.choices);
  return refreshValues();
}

// Finds the key of the preset whose label equals the block's name, for preselecting it in the
// drop-list. The first match wins.
qoStr qocGuiwTitle::currentPresetKey() {
  const qoChoiceList& list = presetList.choices;
  for (int i = 0; i < list.count(); ++i)
    if (list.labelAt(i) == workingBlock.name) return list.valueAt(i);
  return "";
}

bool qocGuiwTitle::selectRow(int tabId) {
  // A range test, so it depends on kTitleTabId being the lowest tab id and kRightTabId the
  // highest, with no other ids between them.
  if (tabId < kTitleTabId || tabId > kRightTabId) return false;
  // Set before the reload, since currentRow on the following lines answers for the new tab.
  selectedTab = tabId;
  rowTabs.select(tabId);
  qocTitleRow* row = currentRow();
  qocGuiwTitleReload(textList, row, row ? row->textAt(0) : nullptr);
  return refreshValues();
}

// Prepares the dialog's data and creates no window itself. The caller's block is only read, and
// later edits stay in workingBlock.
bool qocGuiwTitle::open(qoColorSet* panelStyle, qoWin* ownerWindow, const qocTitleBlock& block) {
  style = panelStyle;
  look = panelStyle ? panelStyle : &colours;
  owner = ownerWindow;
  workingBlock.copyFrom(block);
  // A fresh copy: nothing is waiting to be applied.
  modified = false;
  rebuildPresetList(presetList.choices);
  // Comes last because it shows the copied block and, through updateEnabled, the cleared modified
  // flag.
  return selectRow(kTitleTabId);
}

// Call it after storing an edit: it refreshes the fields from the block and enables Apply. The
// name is reset because the contents no longer match the preset it came from.
bool qocGuiwTitle::markModified() {
  workingBlock.name = "";
  modified = true;
  return refreshValues();
}
