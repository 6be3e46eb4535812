/*
 * Shows loop patterns as numbered rows that can be renamed, selected and dragged to a new place.
 * bind supplies the list, which is not owned and has to outlive its use here. Renaming takes two
 * steps: onCellPressed remembers the pattern in editing and opens the editor, and commitCell later
 * stores the text.
 */
#include "qocGuiwLoopPatternList.h"

#include "qocLoopPattern.h"

qocGuiwLoopPatternList::qocGuiwLoopPatternList() : patterns(nullptr), editing(nullptr) {}

qocGuiwLoopPatternList::~qocGuiwLoopPatternList() = default;

bool qocGuiwLoopPatternList::bind(qoColorSet* style, qocLoopPatternList* list) {
  setOwner(style);
  clear();
  static const textColumn columns[] = {{kNumberColumn, "番号", 60, 4},
                                       {kNameColumn, "名称", 140, 1}};
  const bool made = addTextColumns(columns, 2);
  patterns = list;
  editing = nullptr;
  clearSelection();
  updateScroll();
  return made;
}

int qocGuiwLoopPatternList::rowCount() { return patterns ? patterns->count() : 0; }

bool qocGuiwLoopPatternList::cellText(qoStr& out, int row, qoListColumn* column) {
  const qocLoopPattern* pattern = patternAt(row);
  if (!pattern || !column) {
    out = "";
    return true;
  }
  // The number is the row's position, so the patterns are renumbered by themselves after a move.
  out = column->id == kNumberColumn ? strFormat("%d", row + 1) : pattern->name;
  return true;
}

int qocGuiwLoopPatternList::onMouseDown(qoCtrlEvent* event) {
  if (event && event->button == 2 && hitTest(event->x, event->y)) {
    event->notify((WPARAM)id(), (LPARAM)kSecondButton);
    return 1;
  }
  return qoCtrlListView::onMouseDown(event);
}

bool qocGuiwLoopPatternList::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  qocLoopPattern* pattern = patternAt(row);
  if (!pattern || !column || !event) return false;
  if (column->id == kNumberColumn) return beginRowDrag(event);
  editing = pattern;
  editCellAs(event, row, column->id, id(), pattern->name);
  return true;
}

bool qocGuiwLoopPatternList::moveRow(int to, int from) {
  // to names a gap between rows, so it may equal rowCount, meaning after the last row, while from
  // must be an existing row. Checked before take, so a refused move leaves the list as it was.
  if (!patterns || from < 0 || from >= rowCount() || to < 0 || to > rowCount()) return false;
  qocLoopPattern* pattern = patterns->take(from);
  if (!pattern) return false;
  patterns->insert(dropIndex(to, from), pattern);
  return selectPattern(pattern);
}

qocLoopPattern* qocGuiwLoopPatternList::patternAt(int row) {
  return patterns ? patterns->at(row) : nullptr;
}

qocLoopPattern* qocGuiwLoopPatternList::selectedPattern() { return patternAt(selection()); }

bool qocGuiwLoopPatternList::selectPattern(const qocLoopPattern* pattern) {
  const int row = patterns && pattern ? patterns->indexOf(pattern) : -1;
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}

bool qocGuiwLoopPatternList::commitCell(qoStr text) {
  // The pattern is looked up again because it may have left the list while the editor was open.
  // Clearing editing in either case lets each opened edit be stored once at most.
  const int row = patterns && editing ? patterns->indexOf(editing) : -1;
  editing = nullptr;
  if (row < 0) return false;
  patterns->at(row)->name = text;
  return true;
}
