/*
 * Shows the properties of one item as editable cells and carries each edit into the item and the
 * score. setItem or setItemAt picks the item; fill then builds its fields, with cell ids from 100,
 * and loads them. A cell command goes to the field that owns the id, and applyChange then reloads
 * the fields, refreshes the score and redraws the view. The dialog buttons end in the same
 * applyChange. The picture cell is a member placed in the base's cell list, so it is taken out
 * before the base can delete it.
 */
#include "qocItemParamList.h"

#include "qoWinCellList.h"
#include "qocItem.h"
#include "qocItemParamHost.h"
#include "qocItemTempo.h"
#include "qocPropField.h"
#include "qocScore.h"
#include "qocScoreView.h"
#include "qocTempoListEntry.h"

static const int kParamListFirstFieldId = 100;
static const int kParamListLastFieldId = 199;
static const int kParamListTabWidth = 32;

static const int kParamListSigCode = 6;
static const int kParamListRehearsalCode = 7;
static const int kParamListTempoCode = 8;
static const int kParamListClefCode = 57;
static const int kParamListPartKeyCode = 58;

// Property group -> picture index of its page tab.
static const int kParamListGroupTabs[16] = {0, 0, 1, 2, 3, 4, 14, 11, 13, 12, 5, 6, 7, 8, 9, 10};
// Picture index -> the group its page shows.
static const int kParamListTabGroups[15] = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 7, 9, 8, 6};

qocItemParamList::qocItemParamList()
    : labelWidth(94),
      valueWidth(120),
      item(nullptr),
      pageMode(0),
      partIndex(0),
      barIndex(0),
      ownerWindow(nullptr),
      minContentWidth(0) {
  setStyle(2);
}

qocItemParamList::~qocItemParamList() {
  clearItem();
  deleteFields();
  // The base deletes the cells it holds: the picture cell is a member.
  detachPictureCell();
}

bool qocItemParamList::detachPictureCell() {
  // Runs from the end so that a removal does not shift the cells still to be checked.
  for (int i = cells.count() - 1; i >= 0; --i)
    if (cells.get(i) == &pictureCell) cells.removeAt(i);
  return true;
}

bool qocItemParamList::rebuild() {
  detachPictureCell();
  qoCellList::rebuild();
  if (contentWidth < minContentWidth) contentWidth = minContentWidth;
  return true;
}

bool qocItemParamList::fill() {
  deleteFields();
  if (pageMode == 0) {
    addCellRow(&pictureCell, 0, 220, 80, true);
    pictureCell.stretch = 1;
    endRow();
  }
  // Without an owner window the item's fields are not built either, in either page mode.
  if (!ownerWindow) return true;
  // The selected code is read before the tabs are cleared and selected again once they are
  // rebuilt, so a refill can stay on the same page. The group shown below comes from that
  // selection, so the tabs must be settled before the fields are built.
  int remembered = ownerWindow->selectedTabCode();
  ownerWindow->clearTabs();
  if (pageMode == 1 && item) {
    qoPtrList<int> groups;
    item->listPropertyGroups(groups);
    for (int i = 0; i < groups.count(); ++i) ownerWindow->addTab(groupTabCode(groups.get(i)));
    // Five tabs ask for 32 * 5 - 4 = 156 pixels. The minimum only grows here; a later item with
    // fewer tabs does not lower it.
    int width = kParamListTabWidth * ownerWindow->tabCount() - 4;
    if (minContentWidth < width) minContentWidth = width;
  }
  ownerWindow->selectTabCode(remembered);
  ownerWindow->clampSelectedTab();
  if (!item) return true;
  int nextId = kParamListFirstFieldId;
  if (pageMode == 0) item->buildPropertyFields(*this, nextId);
  else item->buildGroupPropertyFields(*this, nextId, tabCodeGroup(ownerWindow->selectedTabCode()));
  loadAll();
  return true;
}

bool qocItemParamList::onCellCommand(int id, int) {
  if (id >= kParamListFirstFieldId && id <= kParamListLastFieldId) {
    qocPropField* field = fieldOfCell(id);
    if (!field) return true;
    field->onCellChanged(id);
    // Type code 0 matches no special case in applyChange, so only the bar is refreshed.
    applyChange(field->item ? field->item->typeCode : 0);
    return true;
  }
  switch (id) {
    case 1:
      editSignatureDetail(item);
      break;
    case 2:
      if (qocItemParamHost* host = qocItemParamHost::instance()) host->startChordInput();
      break;
    case 3:
      selectTempoMark(item);
      break;
    case 6:
      if (built && cellById(6) && ownerWindow) ownerWindow->postCommandToParent();
      break;
    default:
      break;
  }
  return true;
}

bool qocItemParamList::editSignatureDetail(qocItem* target) {
  qocItemParamHost* host = qocItemParamHost::instance();
  if (!ownerWindow || !target || !host) return false;
  if (!host->prepareSignatureDialog(*target)) return false;
  qoPoint at = ownerWindow->position();
  // A cancelled dialog still answers true; false means that the dialog was not run.
  if (!host->runSignatureDialog(at.x, at.y)) return true;
  const qocItem* edited = host->editedSignature();
  if (!edited) return true;
  target->copyFrom(*edited);
  applyChange(target->typeCode);
  return true;
}

bool qocItemParamList::selectTempoMark(qocItem* target) {
  qocItemParamHost* host = qocItemParamHost::instance();
  if (!ownerWindow || !target || !host) return false;
  // The "選択" button belongs to the tempo mark's row alone.
  if (target->typeCode != kParamListTempoCode) return false;
  qocItemTempo* mark = static_cast<qocItemTempo*>(target);
  if (!host->prepareTempoDialog(mark->tempo, mark->name)) return false;
  qoPoint at = ownerWindow->position();
  if (!host->runTempoDialog(at.x, at.y)) return true;
  // Local copies take the choice, so the mark stays unchanged when no entry is chosen.
  int tempo = mark->tempo;
  qoStr name = mark->name;
  if (!host->chosenTempo(tempo, name)) return true;
  qocTempoListEntry chosen;
  chosen.tempo = tempo;
  chosen.name = name;
  mark->setFromTempoEntry(chosen);
  applyChange(mark->typeCode);
  return true;
}

bool qocItemParamList::applyChange(int typeCode) {
  // Loading comes first and needs no score or view, so the fields show what the item now holds
  // even when neither exists.
  loadAll();
  if (qocScore* score = targetScore()) {
    if (typeCode == kParamListSigCode || typeCode == kParamListClefCode ||
        typeCode == kParamListPartKeyCode)
      score->refreshPart(partIndex);
    else if (typeCode == kParamListRehearsalCode)
      score->renumberRehearsalMarks();
    score->refreshBar(partIndex, barIndex);
  }
  if (qocScoreView* view = qocScoreView::instance()) view->redrawScore();
  return true;
}

// Group 6 gives picture 14, and tabCodeGroup(14) gives 6 back; group 0 gives 0, which comes back
// as 1. The two tables must be changed together.
int qocItemParamList::groupTabCode(int group) {
  if (group < 0 || group > 15) return 0;
  return kParamListGroupTabs[group];
}

int qocItemParamList::tabCodeGroup(int code) {
  if (code < 0 || code > 14) return 0;
  return kParamListTabGroups[code];
}

// The picture cell keeps its own pointer to the item, so both are set together. Fields built for
// the previous item stay in the list until fill or deleteFields removes them.
bool qocItemParamList::setItemAt(qocItem* shown, int bar, int part) {
  clearItem();
  item = shown;
  barIndex = bar;
  partIndex = part;
  pictureCell.item = shown;
  return true;
}

// Bar and part stay at the 0 that clearItem gave them, and applyChange refreshes the bar they
// name.
bool qocItemParamList::setItem(qocItem* shown) {
  clearItem();
  item = shown;
  pictureCell.item = shown;
  return true;
}

bool qocItemParamList::clearItem() {
  item = nullptr;
  pictureCell.item = nullptr;
  barIndex = 0;
  partIndex = 0;
  return true;
}

bool qocItemParamList::deleteFields() {
  return ::deleteOwnedItems(fields);
}

qocPropField* qocItemParamList::fieldOfCell(int id) const {
  for (int i = 0; i < fields.count(); ++i) {
    qocPropField* field = fields.get(i);
    if (field && field->ownsCell(id)) return field;
  }
  return nullptr;
}

bool qocItemParamList::loadAll() {
  // The loads all finish before the first updateEnabled, so a field's enabled state can depend on
  // another field's loaded value.
  for (int i = 0; i < fields.count(); ++i)
    if (fields.get(i)) fields.get(i)->load();
  for (int i = 0; i < fields.count(); ++i)
    if (fields.get(i)) fields.get(i)->updateEnabled();
  return true;
}

// Virtual, so a subclass can direct the refreshes to another score.
qocScore* qocItemParamList::targetScore() {
  return qocScore::instance();
}
