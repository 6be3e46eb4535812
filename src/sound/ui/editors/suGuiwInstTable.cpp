/*
 * Turns instrument index entries into list cells and maps a chosen instrument back to its row.
 * Text goes through cellText and columnText to the static formatters. Pictures go separately
 * through cellMark, which drawCellOverride calls after the cell's element has been drawn. Both
 * paths read the shared entries list through entryAt, which also absorbs row numbers outside it.
 * showDistribution must be set before buildColumns, since the columns are made from it and
 * cellMark tests it again at each draw.
 */
#include "suGuiwInstTable.h"

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qocGuiSkin.h"
#include "suInstId.h"
#include "suInstInfo.h"

// The index entry's fields as the table reads them: identifier id, display
// name name, use-file-name flag headerFlag, status dataState, distributable
// flag distributable, over flag dataFlag, space space, folder subfolder,
// file path path.

namespace {

const char* const kInstTableTag = "suGuiwInstTable";

const int kAlignLeft = 1;  // left, vertically centred
const int kAlignCentred = 4;

// The whole picture centred in the box; false for none or an empty one
// (a skin file that did not load).
bool drawMarkCentred(qoDraw* draw, int x, int y, int w, int h, qoBitmap* picture) {
  if (!draw || !picture || picture->width() <= 0 || picture->height() <= 0) return false;
  // A picture larger than the box gets a negative offset and starts outside it: 16 pixels wide in
  // the 10 pixel over column gives (10 - 16) / 2 = -3, three pixels left of the cell.
  return draw->blitAll(x + (w - picture->width()) / 2, y + (h - picture->height()) / 2, picture,
                       0, 100, 0);
}

}  // namespace

suGuiwInstTable::suGuiwInstTable()
    : showDistribution(false), m_statusMark(nullptr), m_distributionMark(nullptr) {}

suGuiwInstTable::~suGuiwInstTable() {}

bool suGuiwInstTable::setOwner(qoColorSet* colours) {
  qoCtrlListView::setOwner(colours);
  // Cells made before the look came would draw nothing.
  for (int i = 0; i < columns.count(); ++i)
    if (qoCtrl* element = columns.get(i)->element) element->setOwner(colours);
  return true;
}

bool suGuiwInstTable::buildColumns() {
  // Old columns go first, so a rebuild after showDistribution changed does not add a second set
  // beside them.
  if (columns.count() > 0) clear();
  const textColumn leading[] = {{kColumnName, "楽器名", 240, kAlignLeft},
                                {kColumnOver, "", 10, kAlignCentred},
                                {kColumnStatus, "状態", 50, kAlignCentred},
                                {kColumnDate, "更新", 80, kAlignCentred}};
  const textColumn distribution[] = {{kColumnDistribution, "配布", 50, kAlignCentred}};
  const textColumn trailing[] = {{kColumnSpace, "ｽﾍﾟｰｽ", 150, kAlignLeft},
                                 {kColumnFolder, "ﾌｫﾙﾀﾞ", 150, kAlignLeft}};
  // The order of these calls is the order of the columns, and the counts 4, 1 and 2 must match the
  // array lengths. The first failure stops the rest, and columns added before it are not removed
  // here.
  if (!addTextColumns(leading, 4) || (showDistribution && !addTextColumns(distribution, 1)) ||
      !addTextColumns(trailing, 2)) {
    traceLog("E:%s:%d\n", kInstTableTag, __LINE__);
    return false;
  }
  return updateScroll();
}

int suGuiwInstTable::rowCount() { return entries.count(); }

suInstInfo* suGuiwInstTable::entryAt(int row) {
  if (row < 0 || row >= entries.count()) return nullptr;
  return entries.get(row);
}

bool suGuiwInstTable::cellText(qoStr& out, int row, qoListColumn* column) {
  out = column ? columnText(row, column->id) : qoStr("");
  return true;
}

qoStr suGuiwInstTable::columnText(int row, int columnId) {
  const suInstInfo* entry = entryAt(row);
  if (!entry) return "";
  switch (columnId) {
    case kColumnName:
      return nameText(*entry);
    case kColumnStatus:
      return statusText(entry->dataState);
    case kColumnDate:
      // The date shown is part of the identifier, not a field of the entry itself.
      return dateText(entry->id.date);
    case kColumnSpace:
      return entry->space;
    case kColumnFolder:
      return entry->subfolder;
    default:
      return "";
  }
}

bool suGuiwInstTable::cellMark(qoDraw* draw, int row, int columnId, int x, int y, int w, int h) {
  const suInstInfo* entry = entryAt(row);
  if (!entry) return false;
  qoBitmap* mark = nullptr;
  // Status 1 also has the text "New" from statusText, so the mark lies over that text; without a
  // mark picture the text stands alone.
  if (columnId == kColumnStatus && entry->dataState == 1) {
    mark = m_statusMark;
  } else if (columnId == kColumnOver && entry->dataFlag) {
    qocGuiSkin* skin = qocGuiSkin::instance();
    // Looked up at each draw and not kept, unlike the two stored marks; with no skin the mark
    // stays null and nothing is drawn.
    mark = skin ? skin->picture(kOverPicture) : nullptr;
  } else if (columnId == kColumnDistribution && entry->distributable) {
    // Without the column there is no cell to draw into.
    if (!showDistribution) return false;
    mark = m_distributionMark;
  }
  return drawMarkCentred(draw, x, y, w, h, mark);
}

bool suGuiwInstTable::drawCellOverride(qoDraw* draw, int row, qoListColumn* column, int x, int y,
                                       int w, int h) {
  if (!column || !column->element) return false;
  column->element->drawAt(draw, x, y, w, h);
  // The result is ignored because a cell without a mark still counts as drawn.
  cellMark(draw, row, column->id, x, y, w, h);
  return true;
}

bool suGuiwInstTable::setMarks(qoBitmap* status, qoBitmap* distribution) {
  // Only the pointers are kept, so the pictures must outlive their use here or be replaced before
  // the next draw.
  m_statusMark = status;
  m_distributionMark = distribution;
  return true;
}

suInstInfo* suGuiwInstTable::selectedEntry() { return entryAt(selection()); }

bool suGuiwInstTable::selectEntry(const suInstInfo* entry) {
  if (!entry) {
    clearSelection();
    updateScroll();
    return false;
  }
  // Matching goes by value, so the entry need not be one of the listed objects, but it must still
  // be alive.
  return selectById(&entry->id, entry->name);
}

bool suGuiwInstTable::selectById(const suInstId* id, qoStr name) {
  int found = -1;
  // The identifier is tried on all rows before any name, so a match in row 5 wins over an equal
  // name in row 0. A null id skips this pass.
  for (int row = 0; id && found < 0 && row < entries.count(); ++row)
    if (entries.get(row)->id.equals(*id)) found = row;
  // Compares the entry's own name, not the file title that nameText puts first in the cell.
  for (int row = 0; found < 0 && row < entries.count(); ++row)
    if (entries.get(row)->name == name) found = row;
  // The rows may have just been refilled: the totals are recounted either
  // way, and a found row is brought into view.
  if (found >= 0) return selectShown(found);
  // A row number left from an earlier fill could now point at a different instrument.
  selectedRow = -1;
  updateScroll();
  return false;
}

bool suGuiwInstTable::renameSelected(qoWin* owner) {
  const suInstInfo* entry = selectedEntry();
  if (!entry || !columnById(kColumnName)) return false;
  // The edit box opens over the cell: a row scrolled away is shown first.
  ensureSelectionVisible();
  // The edit starts with the bare file title, without the bracketed name the cell may show.
  return startRename(owner, selection(), entry->path.fileTitle());
}

bool suGuiwInstTable::startRename(qoWin* owner, int row, qoStr text) {
  int x = 0, y = 0, w = 0, h = 0;
  if (!owner || !entryAt(row) || !cellRect(x, y, w, h, row, columnById(kColumnName))) {
    traceLog("E:%s:%d\n", kInstTableTag, __LINE__);
    return false;
  }
  return owner->beginTextEdit(kCommandRename, x, y, w, h, text, "ＭＳ Ｐゴシック", 10);
}

qoStr suGuiwInstTable::nameText(const suInstInfo& entry) {
  qoStr title = entry.path.fileTitle();
  if (entry.headerFlag) return title;
  // A path title "piano01" with the name "Grand" gives "piano01 (Grand)". Null text is replaced by
  // "" because %s needs a valid string.
  return strFormat("%s (%s)", title.text() ? title.text() : "",
                   entry.name.text() ? entry.name.text() : "");
}

qoStr suGuiwInstTable::statusText(int status) {
  if (status == 0) return "";
  if (status == 1) return "New";
  // The code is printed as it is, sign included: 7 gives "Er7" and -3 gives "Er-3".
  return strFormat("Er%d", status);
}

qoStr suGuiwInstTable::dateText(int date) {
  if (date <= 0) return "";
  // 20240315 splits into 2024, 202403 % 100 = 3 and 15, giving "2024-03-15". The year is cut to
  // four digits, and month and day are not checked against the calendar.
  return strFormat("%04d-%02d-%02d", date / 10000 % 10000, date / 100 % 100, date % 100);
}

qoStr suGuiwInstTable::idText(const suInstId& id) {
  // Each word is padded to eight digits, so 255 becomes 000000FF and the text is always 44
  // characters long. The casts match the unsigned argument %X expects.
  return strFormat("%08X-%08X-%08X-%08X-%08X", (unsigned)id.uniqueWords[0],
                   (unsigned)id.uniqueWords[1], (unsigned)id.uniqueWords[2],
                   (unsigned)id.uniqueWords[3], (unsigned)id.uniqueWords[4]);
}
