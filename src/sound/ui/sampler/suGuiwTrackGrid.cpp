/*
 * Shows the tracks of a lent list as table rows and edits them in place, with the columns chosen
 * by the sampler kind. A press passes through onMouseDown and onCellPressed, which toggles a flag,
 * starts a row drag or, on the row already selected, lets cellAction open an edit field or a
 * drop-down. The results come back later: the text through commitCellText, a drop-down's entry
 * through chooseSource, chooseStrength or chooseVariation. Changes are written straight into the
 * track and then reported to the editor through tell. The tracks, variations and editor come from
 * setSources and may be null, so they are tested before use.
 */
#include "suGuiwTrackGrid.h"

#include <cmath>
#include <new>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoCtrlType24.h"
#include "qoCtrlType29.h"
#include "qoCtrlType7.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoWin.h"
#include "qocGuiSkin.h"
#include "suGuiwEdSamp.h"
#include "suGuiwSlider.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suSoundUiUtil.h"
#include "suVarSetList.h"

namespace {

const char* const kTrackGridTag = "suGuiwTrackGrid";

// Alignment codes of the list cells.
const int kTrackGridLeft = 1;
const int kTrackGridRight = 2;
const int kTrackGridCentred = 4;
// The list view's code of a committed cell text.
const int kTrackGridCommitted = 15;

// What a cell is made of. Mark cells have no control of their own: drawCellCustom paints them and
// onCellPressed toggles them.
enum suGuiwTrackGridCell { kTrackGridCellHandle, kTrackGridCellCheck, kTrackGridCellText, kTrackGridCellChoice, kTrackGridCellSlider, kTrackGridCellMark };

// One column with the kinds (bit k for sampler kind k; bit 0 for the set
// before a kind is given) that show it.
struct suGuiwTrackGridColumn {
  int id;
  const char* title;
  int width;
  int alignment;
  suGuiwTrackGridCell cell;
  unsigned kinds;
};

// The kind number is the bit's position, so kind 5 gives 32. The argument has to stay below the
// width of unsigned, which createColumns ensures by folding other codes to 0.
constexpr unsigned suGuiwTrackGridKindBit(int k) { return 1u << k; }
const unsigned kTrackGridNoKind = suGuiwTrackGridKindBit(0);
const unsigned kTrackGridAudio = suGuiwTrackGridKindBit(3);
const unsigned kTrackGridVoice = suGuiwTrackGridKindBit(4);
const unsigned kTrackGridKeyboard = suGuiwTrackGridKindBit(5);
const unsigned kTrackGridPercussion = suGuiwTrackGridKindBit(6);
const unsigned kTrackGridPad = suGuiwTrackGridKindBit(7);
const unsigned kTrackGridAllKinds = kTrackGridNoKind | kTrackGridAudio | kTrackGridVoice | kTrackGridKeyboard |
                           kTrackGridPercussion | kTrackGridPad;

// The order here is the order in which createColumns adds the columns. A column appears when its
// mask has the bit of the shown kind: for kind 4 (bit value 16) these are handle, enabled, fixed,
// protect and wave, and there is no name column.
const suGuiwTrackGridColumn kTrackGridColumns[] = {
    {suGuiwTrackGrid::kColumnHandle, "", 20, kTrackGridCentred, kTrackGridCellHandle, kTrackGridAllKinds},
    {suGuiwTrackGrid::kColumnEnabled, "有効", 30, kTrackGridCentred, kTrackGridCellCheck,
     kTrackGridVoice | kTrackGridKeyboard | kTrackGridPercussion | kTrackGridPad},
    {suGuiwTrackGrid::kColumnName, "ﾄﾗｯｸ", 60, kTrackGridLeft, kTrackGridCellText,
     kTrackGridNoKind | kTrackGridAudio | kTrackGridKeyboard | kTrackGridPercussion},
    {suGuiwTrackGrid::kColumnVariation, "ﾊﾞﾘｴｰｼｮﾝ", 80, kTrackGridLeft, kTrackGridCellChoice, kTrackGridKeyboard | kTrackGridPercussion},
    {suGuiwTrackGrid::kColumnTranspose, "半音", 50, kTrackGridCentred, kTrackGridCellText, kTrackGridPercussion},
    {suGuiwTrackGrid::kColumnTuning, "ﾁｭｰﾆﾝｸﾞ", 100, kTrackGridCentred, kTrackGridCellSlider, kTrackGridPercussion},
    {suGuiwTrackGrid::kColumnSource, "演奏制御", 80, kTrackGridLeft, kTrackGridCellChoice, kTrackGridKeyboard},
    {suGuiwTrackGrid::kColumnStrength, "ﾚｲﾔ", 40, kTrackGridLeft, kTrackGridCellChoice, kTrackGridKeyboard},
    {suGuiwTrackGrid::kColumnFixed, "音固", 40, kTrackGridCentred, kTrackGridCellCheck,
     kTrackGridVoice | kTrackGridKeyboard | kTrackGridPercussion | kTrackGridPad},
    {suGuiwTrackGrid::kColumnRelease, "ﾘﾘｰｽ(ms)", 70, kTrackGridRight, kTrackGridCellText, kTrackGridPercussion},
    {suGuiwTrackGrid::kColumnProtect, "保護", 40, kTrackGridCentred, kTrackGridCellMark, kTrackGridAllKinds},
    {suGuiwTrackGrid::kColumnWave, "波形", 40, kTrackGridCentred, kTrackGridCellMark, kTrackGridAllKinds},
};

// Null has two meanings here, a mark cell that needs no control and a failed allocation.
// createColumns therefore tests for the mark cell first and treats null for the other cells as an
// error.
qoCtrl* suGuiwTrackGridElement(suGuiwTrackGridCell cell) {
  switch (cell) {
    case kTrackGridCellHandle:
      return new (std::nothrow) qoCtrlType29();
    case kTrackGridCellCheck:
      return new (std::nothrow) qoCtrlType24();
    case kTrackGridCellText:
      return new (std::nothrow) qoCtrlType1();
    case kTrackGridCellChoice:
      return new (std::nothrow) qoCtrlType7();
    case kTrackGridCellSlider:
      return new (std::nothrow) suGuiwSlider();
    case kTrackGridCellMark:
    default:
      return nullptr;
  }
}

bool suGuiwTrackGridFail(int line) {
  traceLog("E:%s:%d\n", kTrackGridTag, line);
  return false;
}

}  // namespace

// The source and strength choices are filled once here, because cellText looks up its labels in
// them even if the drop-downs are never opened. The variation choices are filled each time their
// list is opened.
suGuiwTrackGrid::suGuiwTrackGrid() {
  fillExpressionSourceCombo(sourceList.choices);
  fillStrengthCombo(strengthList.choices);
  createColumns();
}

suGuiwTrackGrid::~suGuiwTrackGrid() {}

int suGuiwTrackGrid::variationIndex(const suPerfItem* track) {
  if (!variations || !track || !track->varSet) return 0;
  return variations->choiceIdOf(track->varSet);
}

bool suGuiwTrackGrid::chooseSource(int entry) {
  suPerfItem* track = selectedTrack();
  if (!track || entry < 0 || entry >= sourceList.choices.count()) return false;
  // The entry is only a position in the list. The number stored in the track is the value kept
  // with that entry, which may differ from the position.
  track->layer.controller = sourceList.choices.valueAt(entry).toInt();
  return tell(true, true);
}

bool suGuiwTrackGrid::chooseStrength(int entry) {
  suPerfItem* track = selectedTrack();
  if (!track || entry < 0 || entry >= strengthList.choices.count()) return false;
  const int strength = strengthList.choices.valueAt(entry).toInt();
  // The curve keeps the user's shaping unless the strength really changes.
  if (strength != track->layer.shape) {
    track->layer.shape = strength;
    track->layer.applyPreset(strength);
  }
  // Reported even when the same strength was picked again, so the editor is asked for a rebuild in
  // that case too.
  return tell(true, true);
}

bool suGuiwTrackGrid::chooseVariation(int entry) {
  suPerfItem* track = selectedTrack();
  if (!track || !variations || entry < 0 || entry >= variationList.choices.count()) return false;
  // The entry's value is a choice id of the variation list, the same numbering that variationIndex
  // uses to preselect the current set.
  suVarSet* chosen = variations->setForChoice(variationList.choices.valueAt(entry).toInt());
  // The list may have changed since it was filled: no set, no change.
  if (!chosen) return false;
  track->varSet = chosen;
  return tell(true, true);
}

bool suGuiwTrackGrid::attach(qoColorSet* colours) {
  setOwner(colours);
  if (colours) {
    colours->applyMarkImage(&sourceList);
    colours->applyMarkImage(&strengthList);
    colours->applyMarkImage(&variationList);
  }
  return createColumns();
}

bool suGuiwTrackGrid::setMode(int kindCode) {
  m_mode = kindCode;
  // In seconds, as setReleaseTime takes it. commitCellText falls back on this value when the
  // release field is emptied, while the cell itself shows and reads milliseconds.
  m_defaultRelease = kindCode == suGuiwEdSamp::samplerKindPercussion ? 4.0 : 0.05;
  return createColumns();
}

bool suGuiwTrackGrid::createColumns() {
  // Built again, not appended to the columns already there.
  if (columns.count() > 0) clear();
  // A code outside 3..7 is shown as kind 0, which also keeps the shift in range. m_mode keeps the
  // code as given, so mode() still returns it.
  const int shown = m_mode >= 3 && m_mode <= 7 ? m_mode : 0;
  // Found in a pass of its own, so that the name's width does not depend on the order of the
  // table. Kind 3 has no enabled check and gets a name 100 wide; kind 5 has one and keeps 60.
  bool hasEnabled = false;
  for (const suGuiwTrackGridColumn& spec : kTrackGridColumns)
    if (spec.id == kColumnEnabled && (spec.kinds & suGuiwTrackGridKindBit(shown))) hasEnabled = true;
  for (const suGuiwTrackGridColumn& spec : kTrackGridColumns) {
    if (!(spec.kinds & suGuiwTrackGridKindBit(shown))) continue;
    qoCtrl* element = nullptr;
    if (spec.cell != kTrackGridCellMark) {
      element = suGuiwTrackGridElement(spec.cell);
      if (!element) return suGuiwTrackGridFail(__LINE__);
    }
    // The name takes the room the enabled check leaves.
    const int width = spec.id == kColumnName && !hasEnabled ? 100 : spec.width;
    // The element belongs to this function until the column has been added, so a failure has to
    // delete it here; for a mark column that is a harmless delete of null. After success the list
    // holds the element, and the pointer is only borrowed for the slider setup below.
    if (!addColumn(spec.id, spec.title, width, element)) {
      delete element;
      return suGuiwTrackGridFail(__LINE__);
    }
    setColumnAlignment(spec.id, spec.alignment);
    if (spec.cell == kTrackGridCellSlider) {
      // The slider works in 1/10000 of the fine tuning, so this range stands for -1.0 to 1.0, the
      // same limits that cellText applies.
      element->setRange(-10000, 10000);
      element->setValue(0);
    }
  }
  layoutColumns();
  return reload();
}

bool suGuiwTrackGrid::reload() {
  // Rows count from 0: with four tracks left, a selected row of 4 is already past the end and is
  // dropped, while row 3 stays.
  if (selectedRow >= rowCount()) clearSelection();
  return updateScroll();
}

bool suGuiwTrackGrid::setSources(suPerfItemList* trackList, suVarSetList* variationSets,
                                 suGuiwEdSamp* owningEditor) {
  // An edit field open on another list has nothing left to commit into.
  if (trackList != tracks) m_editing = nullptr;
  tracks = trackList;
  variations = variationSets;
  editor = owningEditor;
  return reload();
}

suPerfItem* suGuiwTrackGrid::selectedTrack() {
  const int row = selection();
  return row < 0 ? nullptr : trackAt(row);
}

suPerfItem* suGuiwTrackGrid::trackAt(int row) { return tracks ? tracks->at(row) : nullptr; }

bool suGuiwTrackGrid::selectTrack(const suPerfItem* track) {
  const int row = tracks && track ? tracks->indexOf(track) : -1;
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}

int suGuiwTrackGrid::rowCount() { return tracks ? tracks->count() : 0; }

bool suGuiwTrackGrid::cellText(qoStr& out, int row, qoListColumn* column) {
  // Cleared first, so that a row without a track and the columns not named below (handle, protect,
  // wave) give an empty text.
  out = "";
  suPerfItem* track = trackAt(row);
  if (!track || !column) return true;
  switch (column->id) {
    case kColumnEnabled:
      out = track->enabled ? "1" : "0";
      break;
    case kColumnName:
      out = track->name.length() == 0 ? qoStr("-") : track->name;
      break;
    case kColumnVariation:
      out = track->varSetName();
      break;
    case kColumnTranspose: {
      const int t = track->keyInfo.transpose;
      // The sign is always shown and the number padded to two digits: 3 gives "+03", 0 gives "+00"
      // and -3 gives "-03", as the width of 3 in the second format includes the minus.
      out = t >= 0 ? strFormat("+%02d", t) : strFormat("%03d", t);
      break;
    }
    case kColumnTuning: {
      // The slider cell reads its value from the text, in 1/10000. The
      // stored value is not held to a semitone: held here first, a large
      // one would overflow the integer to the other end (no number: 0).
      double fine = track->keyInfo.fineTune;
      if (std::isnan(fine)) fine = 0.0;
      fine = fine < -1.0 ? -1.0 : (fine > 1.0 ? 1.0 : fine);
      // A fine tuning of 0.25 becomes "2500", and onCellChanged divides by the same 10000 on the
      // way back. The cast drops what is finer than one step.
      out = strFormat("%d", static_cast<int>(fine * 10000.0));
      break;
    }
    case kColumnSource:
      out = sourceList.choices.labelForValue(track->layer.controller);
      break;
    case kColumnStrength:
      out = strengthList.choices.labelForValue(track->layer.shape);
      break;
    case kColumnFixed:
      out = track->fixedPitch ? "1" : "0";
      break;
    case kColumnRelease:
      out = strFormat("%.02lf", track->getReleaseMs());
      break;
    default:
      break;
  }
  return true;
}

bool suGuiwTrackGrid::drawCellCustom(qoDraw* draw, int row, qoListColumn* column, int x, int y,
                                     int w, int h) {
  // False leaves the other columns to the list view. For the two mark columns the answer is true
  // even when the mark is off, so an unset mark is simply an empty cell.
  if (!column || (column->id != kColumnProtect && column->id != kColumnWave)) return false;
  suPerfItem* track = trackAt(row);
  const bool set = track && (column->id == kColumnProtect ? track->protect : track->waveFlag);
  qocGuiSkin* skin = qocGuiSkin::instance();
  if (set && skin && draw) skin->drawCentred(draw, x, y, w, h, skin->picture(kMarkPicture));
  return true;
}

bool suGuiwTrackGrid::onRowPressed(qoCtrlEvent*) { return true; }

bool suGuiwTrackGrid::onEmptyPressed(qoCtrlEvent*) { return true; }

int suGuiwTrackGrid::onMouseDown(qoCtrlEvent* event) {
  // Read before the base handles the press, since that may move the selection. onCellPressed needs
  // the earlier row to tell a press that selects from one on the row already selected.
  m_rowBeforePress = selection();
  return qoCtrlListView::onMouseDown(event);
}

bool suGuiwTrackGrid::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  suPerfItem* track = trackAt(row);
  if (!column || !track) return false;
  switch (column->id) {
    case kColumnHandle:
      // Without an event no drag can start, but the press still counts as handled.
      if (event) beginRowDrag(event);
      return true;
    case kColumnEnabled:
      track->enabled = track->enabled ? 0 : 1;
      tell(true, true);
      return true;
    case kColumnFixed:
      track->fixedPitch = track->fixedPitch ? 0 : 1;
      tell(true, true);
      return true;
    case kColumnProtect:
      track->protect = track->protect ? 0 : 1;
      tell(false, true);
      return true;
    case kColumnWave:
      track->waveFlag = track->waveFlag ? 0 : 1;
      tell(false, true);
      return true;
    case kColumnTuning:
      // The slider cell takes the pointer through the base.
      return false;
    default:
      // With row 2 selected, a press on the name in row 5 only selects row 5; the next press there
      // opens the edit field. This keeps plain selecting from opening editors.
      if (row != m_rowBeforePress) return false;
      return cellAction(event, row, column->id);
  }
}

bool suGuiwTrackGrid::cellAction(qoCtrlEvent* event, int row, int columnId) {
  suPerfItem* track = trackAt(row);
  if (!track) return false;
  switch (columnId) {
    case kColumnName:
    case kColumnTranspose:
    case kColumnRelease: {
      // The field starts from the raw value, not from the cell's text: an empty name opens empty
      // rather than as "-", and a transpose of 3 opens as "3" rather than "+03".
      qoStr text = track->name;
      if (columnId == kColumnTranspose) text = strFormat("%d", track->keyInfo.transpose);
      if (columnId == kColumnRelease) text = strFormat("%.02lf", track->getReleaseMs());
      // The track is remembered instead of its row, because rows can move or vanish while the
      // field is open. commitCellText looks it up again in the list.
      m_editing = track;
      m_editColumn = columnId;
      editCellAs(event, row, columnId, kEditId, text);
      return true;
    }
    case kColumnVariation:
      if (!variations) return true;
      // Filled at each opening, so the choices match the sets as they are now.
      variations->fillChoices(variationList.choices);
      openList(variationList, event, row, columnId, kVariationListId, variationIndex(track));
      return true;
    case kColumnSource:
      openList(sourceList, event, row, columnId, kSourceListId, track->layer.controller);
      return true;
    case kColumnStrength:
      openList(strengthList, event, row, columnId, kStrengthListId, track->layer.shape);
      return true;
    default:
      return false;
  }
}

// Opens a drop-down over the cell with the entry of the given value preselected. The window comes
// from the event, so without one nothing opens. The choice is applied later to the selected track,
// which is the pressed one because onCellPressed gets here only on a row already selected.
bool suGuiwTrackGrid::openList(qoWinDropList& list, qoCtrlEvent* event, int row, int columnId,
                               int id, int value) {
  qoWin* window = event ? event->window : nullptr;
  if (!window) return false;
  int x = 0, y = 0, w = 0, h = 0;
  if (!cellRect(x, y, w, h, row, columnById(columnId))) return false;
  // A list still open from an earlier press would hold the capture.
  list.destroyWindow();
  return list.openSelectingValue(window, window, id, qoRect(x, y, w, h), qoStr(value));
}

int suGuiwTrackGrid::onCellChanged(int row, int columnId, qoStr text) {
  suPerfItem* track = trackAt(row);
  if (!track || columnId != kColumnTuning) return 0;
  // The editor is not told here, as this runs for every step of a drag and each report would ask
  // for a rebuild. cellMouseUp reports once at the end.
  track->keyInfo.setFineTune(text.toInt() / 10000.0);
  return 1;
}

int suGuiwTrackGrid::cellMouseUp(qoCtrlEvent* event, int row, qoListColumn* column) {
  // The base goes first, so that a last slider value it delivers is in the track before the editor
  // is told to rebuild.
  const int answer = qoCtrlListView::cellMouseUp(event, row, column);
  if (column && column->id == kColumnTuning && trackAt(row)) tell(true, true);
  return answer;
}

int suGuiwTrackGrid::commitCellText(qoCtrlEvent* event, qoStr text) {
  // The remembered track is used only if it is still in the list; one removed while the field was
  // open is not found, and its text is dropped. The cast is needed because the member is a pointer
  // to const.
  suPerfItem* track = m_editing && tracks && tracks->indexOf(m_editing) >= 0
                          ? const_cast<suPerfItem*>(m_editing)
                          : nullptr;
  const int column = m_editColumn;
  // Cleared before anything is written, so each opened field commits at most once: a second call
  // finds no track and returns 0.
  m_editing = nullptr;
  m_editColumn = 0;
  if (!track) return 0;
  bool rebuild = true;
  switch (column) {
    case kColumnName:
      track->name = text;
      rebuild = false;
      break;
    case kColumnTranspose:
      track->keyInfo.setTranspose(text.toInt());
      // A typed transpose means whole semitones, so the fine tuning left by the slider is reset
      // with it.
      track->keyInfo.setFineTune(0.0);
      break;
    case kColumnRelease: {
      // A text that gives no finite number ("1e999", "nan") changes nothing.
      double ms = 0.0;
      if (text.length() == 0)
        track->setReleaseTime(m_defaultRelease);
      else if (typedNumber(text, &ms))
        track->setReleaseMs(ms);
      else
        return 0;
      break;
    }
    default:
      return 0;
  }
  tell(rebuild, true);
  if (event) event->notify((WPARAM)elementId, (LPARAM)kTrackGridCommitted);
  return 1;
}

bool suGuiwTrackGrid::moveRow(int to, int from) {
  if (!tracks) return false;
  // Taken out before the insertion, so the count below is one smaller: of five tracks four remain,
  // and index 4 then means the end of the list.
  suPerfItem* moved = tracks->take(from);
  if (!moved) return false;
  int at = dropIndex(to, from);
  if (at < 0) at = 0;
  if (at > tracks->count()) at = tracks->count();
  // insertAt deletes an item it cannot place: there is always room at an
  // index up to the count.
  if (!tracks->insertAt(at, moved)) return suGuiwTrackGridFail(__LINE__);
  // The moved track stays selected at its new row. Only the order changed, so no rebuild is asked
  // for.
  select(at);
  return tell(false, true);
}

bool suGuiwTrackGrid::tell(bool rebuild, bool modified) {
  // The editor's change redraws its panels, this grid among them.
  return editor ? editor->change(rebuild, modified) : true;
}
