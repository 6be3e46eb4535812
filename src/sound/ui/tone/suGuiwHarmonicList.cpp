/*
 * Binds the rows of a list control to a tremolo's harmonics by pointer, so painting and editing
 * work on the harmonic objects themselves. Text from the cell editors ends up in commitEdit, which
 * writes one field and then calls applyChange to pass the news on. A slider press raises
 * m_dragging, which makes applyChange return early until onMouseUp lowers it again. setupColumns
 * has to run before the cells can be edited, and attachHarmonics has to run again whenever the
 * tremolo's set of harmonics changes, since items is a copy of the pointers.
 */
#include "suGuiwHarmonicList.h"

#include <cmath>
#include <new>

#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "suGuiwSlider.h"
#include "suGuiwToneNotify.h"
#include "suTone.h"
#include "suTonePartial.h"
#include "suToneTremolo.h"

namespace {
const char* const kHarmonicListTag = "suGuiwHarmonicList";
}  // namespace

suGuiwHarmonicList::suGuiwHarmonicList()
    : m_tremolo(nullptr), m_notify(nullptr), m_editing(nullptr), m_dragging(false) {}

suGuiwHarmonicList::~suGuiwHarmonicList() {}

bool suGuiwHarmonicList::setupColumns() {
  // Clearing first keeps a second call from stacking duplicate columns, and also removes the
  // partial set that a failed call leaves behind.
  if (columns.count() > 0) clear();
  struct Column {
    int id;
    const char* title;
    int width;
  };
  const Column table[] = {{kEnabledColumn, "有効", 40},
                          {kNumberColumn, "倍音", 40},
                          {kLevelColumn, "レベル", 120},
                          {kPhaseColumn, "位相", 120}};
  for (const Column& column : table) {
    qoCtrl* element = nullptr;
    if (column.id == kEnabledColumn) {
      qoCtrlType26* toggle = new (std::nothrow) qoCtrlType26();
      // The range matches the "1" and "0" that cellText gives for this column.
      if (toggle) toggle->setRange(0, 1);
      element = toggle;
    } else if (column.id == kNumberColumn) {
      element = new (std::nothrow) qoCtrlType20();
    } else if (column.id == kLevelColumn) {
      element = new (std::nothrow) suGuiwSlider(0, 100);
    } else {
      element = new (std::nothrow) suGuiwSlider(-180, 180);
    }
    // addColumn hands the element to its record even when it fails.
    if (!element || !addColumn(column.id, column.title, column.width, element)) {
      traceLog("E:%s:%d\n", kHarmonicListTag, __LINE__);
      return false;
    }
  }
  setColumnCellSize(kEnabledColumn, 24, 20);
  setColumnCellSize(kLevelColumn, -8, 0);
  setColumnCellSize(kPhaseColumn, -8, 0);
  return layoutColumns();
}

// Null entries are skipped, so a row need not equal the index in the tremolo: partials a, null, b
// become rows 0 and 1. The selection and m_editing are dropped because both refer to the previous
// harmonics.
bool suGuiwHarmonicList::attachHarmonics(suToneTremolo* tremolo) {
  items.clear();
  clearSelection();
  m_tremolo = tremolo;
  m_editing = nullptr;
  m_dragging = false;
  if (tremolo) {
    for (int i = 0; i < tremolo->partials.count(); ++i) {
      if (suTonePartial* p = tremolo->partials.at(i)) items.append(p);
    }
  }
  return updateScroll();
}

bool suGuiwHarmonicList::setNotifyTarget(suGuiwToneNotify* target) {
  m_notify = target;
  return true;
}

bool suGuiwHarmonicList::applyChange() {
  if (m_dragging || !m_tremolo || !m_notify) return false;
  // A missing current layer does not stop the target from being told.
  if (suTone* layer = m_notify->currentLayer()) layer->tremoloChanged(m_tremolo);
  return m_notify->toneChanged();
}

suTonePartial* suGuiwHarmonicList::itemAt(int row) const {
  if (row < 0 || row >= items.count()) return nullptr;
  return items.get(row);
}

int suGuiwHarmonicList::indexOfItem(const suTonePartial* item) const {
  if (!item) return -1;
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i) == item) return i;
  }
  return -1;
}

suTonePartial* suGuiwHarmonicList::selectedItem() { return itemAt(selection()); }

// A null or unlisted item clears the selection and gives false.
bool suGuiwHarmonicList::selectItem(const suTonePartial* item) {
  const int row = indexOfItem(item);
  if (row < 0)
    clearSelection();
  else
    select(row);
  return row >= 0;
}

// The result of applyChange is ignored on purpose of the drag: a slider value is stored and
// reported as accepted although nobody is told yet.
bool suGuiwHarmonicList::commitEdit(int row, int column, qoStr text) {
  suTonePartial* p = itemAt(row);
  if (!p) return false;
  if (column == kNumberColumn) {
    // The default for empty text follows the row, so clearing the number in row 2 gives 3.0.
    double value = row + 1.0;
    if (text.length() > 0 && !typedNumber(text, &value)) {
      // A number that is not finite changes nothing; no number at all
      // reads as 0, which the setter lifts to 0.5.
      const char* begin = text.text();
      char* end = nullptr;
      strtod(begin, &end);
      // strtod moves end past anything it can read, so "inf" leaves here with the harmonic
      // untouched, while "abc" leaves end at begin and goes on as 0.
      if (end != begin) return false;
      value = 0.0;
    }
    p->setMultiplier(value);
  } else if (column == kLevelColumn) {
    p->setLevel(text.toInt());
  } else if (column == kPhaseColumn) {
    p->setPhase(text.toDouble());
  } else {
    return false;
  }
  applyChange();
  return true;
}

bool suGuiwHarmonicList::commitNumber(qoStr text) {
  // The row is looked up again by pointer, since the list may have been refilled while the editor
  // was open. Clearing m_editing straight after means a second report for the same edit finds
  // nothing and returns false.
  const int row = indexOfItem(m_editing);
  m_editing = nullptr;
  if (row < 0) return false;
  return commitEdit(row, kNumberColumn, text);
}

int suGuiwHarmonicList::rowCount() { return items.count(); }

bool suGuiwHarmonicList::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  const suTonePartial* p = itemAt(row);
  if (!p || !column) return true;
  switch (column->id) {
    case kEnabledColumn: out = p->enabled ? "1" : "0"; break;
    case kNumberColumn: out = strFormat("%.01f", p->multiplier); break;
    case kLevelColumn: out = strFormat("%d", p->level); break;
    case kPhaseColumn: out = strFormat("%lf", p->phase); break;
    default: break;
  }
  return true;
}

bool suGuiwHarmonicList::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  suTonePartial* p = itemAt(row);
  if (!p || !column) return false;
  switch (column->id) {
    case kEnabledColumn:
      p->enabled = p->enabled ? 0 : 1;
      applyChange();
      return true;
    case kNumberColumn:
      // The harmonic is remembered only if the editor really opened; commitNumber depends on it.
      if (editCellAs(event, row, kNumberColumn, kEditId, strFormat("%.01f", p->multiplier))) m_editing = p;
      return true;
    case kLevelColumn:
    case kPhaseColumn: {
      // The slider starts from the harmonic's value, not the last row's.
      qoStr shown;
      cellText(shown, row, column);
      if (column->element) column->element->setText(shown);
      // Raised before the press is passed on, so a value the slider reports during the press
      // itself is already held back from the layer.
      m_dragging = true;
      cellMouseDown(event, row, column);
      return true;
    }
    default: return false;
  }
}

int suGuiwHarmonicList::onCellChanged(int row, int columnId, qoStr text) {
  return commitEdit(row, columnId, text) ? 1 : 0;
}

int suGuiwHarmonicList::onMouseUp(qoCtrlEvent* event) {
  // The base class runs while m_dragging is still set, so a last value it reports is stored
  // silently. The flag must then fall before applyChange, which would otherwise return false and
  // leave the layer untold.
  const int answer = qoCtrlListView::onMouseUp(event);
  if (m_dragging) {
    m_dragging = false;
    applyChange();
  }
  return answer;
}
