/*
 * Owns the columns of the instrument-settings header bar and decides which are shown, which are
 * marked and which property codes follow from that. buildDefaultColumns fills the list, after
 * which defaultVisibility or takeStates narrows what is shown. layout must run before drawing or
 * clicking, since both use the areas it stores. A column has a single shown flag, which stands for
 * one sound mode at a time, while the check marks are kept for both modes. For this reason the
 * settings are exchanged with the mode given.
 */
#include "qocInstColumnModel.h"

#include <new>

#include "qoDraw.h"
#include "qoPoint.h"
#include "qoTrace.h"
#include "qoaSettings.h"
#include "qocInstColumn.h"

static const char* const kColumnModelTag = "qocInstColumnModel";

struct qocInstColumnModelDefault {
  int id;
  const char* title;
  int codes[4];  // 0 ends the list
};

// Table order is the order of the headers from left to right, so 12 stands between 6 and 7. Unused
// code places are filled with 0 by the initialiser. Columns 17 and 18 share codes 31 and 32, but
// by default 17 is shown only in mode 1 and 18 only in mode 2.
static const qocInstColumnModelDefault kColumnModelDefaults[] = {
    {1, "ﾓﾆﾀ", {3, 4, 5, 20}},     {2, "設定名", {6}},
    {3, "音程", {7}},                {4, "演奏ゆらぎ", {8, 9}},
    {5, "ﾍﾞﾛｼﾃｨ", {10}},          {6, "ｵﾌﾍﾞﾛｼﾃｨ", {11}},
    {12, "ｹﾞｲﾝ", {12, 13}},         {7, "音源/CH", {14, 15}},
    {8, "PG", {16, 17, 18, 19}},     {9, "楽器", {21}},
    {10, "VAR", {22}},               {11, "KEY", {23}},
    {14, "PAN/VOL", {25, 26}},       {15, "ｾﾝﾄﾞ", {27, 28}},
    {16, "II", {29, 30}},            {17, "ﾊﾟﾗﾒｰﾀ", {31, 32, 33, 34}},
    {18, "ﾊﾟﾗﾒｰﾀ", {31, 32}},      {19, "II", {35, 36, 37, 45}},
};

static const int kColumnModelChecksMidi[] = {7, 9, 11, 14, 17};
static const int kColumnModelChecksAudio[] = {12, 9, 14, 15};
static const int kColumnModelShownBoth[] = {1, 2, 3, 4, 5, 6, 9, 11, 14, 15};
static const int kColumnModelShownMidi[] = {7, 8, 17};
static const int kColumnModelShownAudio[] = {12, 10, 18, 19, 16};

// Each component plus amount, kept within 0..255.
static COLORREF columnModelShift(COLORREF colour, int amount) {
  auto clamp = [amount](int c) {
    int v = c + amount;
    return v < 0 ? 0 : (v > 255 ? 255 : v);
  };
  return RGB(clamp(GetRValue(colour)), clamp(GetGValue(colour)), clamp(GetBValue(colour)));
}

template <size_t N>
static bool columnModelHolds(const int (&ids)[N], int id) {
  for (int v : ids)
    if (v == id) return true;
  return false;
}

static int columnModelCompareInts(const void* a, const void* b) {
  int x = *static_cast<const int*>(a);
  int y = *static_cast<const int*>(b);
  // Compared instead of subtracted, so that values far apart cannot overflow.
  return x < y ? -1 : (x > y ? 1 : 0);
}

qocInstColumnModel::qocInstColumnModel()
    : gap(1),
      barColour(RGB(80, 80, 80)),
      titleColour(RGB(180, 180, 180)),
      checkedFill(RGB(60, 30, 0)),
      checkedHighlight(RGB(30, 30, 30)),
      checkedTitle(RGB(200, 100, 0)) {
  // Derived once from the colours above: the bar's 80, 80, 80 gives 130, 130, 130, and the fill
  // 60, 30, 0 gives 50, 20, 0, its blue stopping at 0. A later change of barColour or checkedFill
  // does not carry over.
  barTopColour = columnModelShift(barColour, 50);
  checkedFrame = columnModelShift(checkedFill, -10);
}

qocInstColumnModel::~qocInstColumnModel() { removeAllColumns(); }

bool qocInstColumnModel::propertyCodesOf(qoPtrList<int>& codes, int id) {
  for (const auto& column : kColumnModelDefaults) {
    if (column.id != id) continue;
    for (int code : column.codes)
      if (code != 0) codes.append(code);
    break;
  }
  return true;
}

bool qocInstColumnModel::removeAllColumns() { return ::deleteOwnedItems(columns); }

// Deletes the present columns first, so column pointers taken earlier become invalid. On failure
// the columns added so far stay and the marks are left as they were.
bool qocInstColumnModel::buildDefaultColumns() {
  removeAllColumns();
  for (const auto& entry : kColumnModelDefaults) {
    qocInstColumn* column = new (std::nothrow) qocInstColumn(entry.id, entry.title);
    if (!column || !appendColumn(column)) {
      delete column;
      traceLog("E:%s:%d\n", kColumnModelTag, 1);
      return false;
    }
  }
  checks.clear();
  for (int id : kColumnModelChecksMidi) checks.set(1, id, true);
  for (int id : kColumnModelChecksAudio) checks.set(2, id, true);
  return true;
}

// A column adds its codes only when it is both shown and checked in the mode; 1, 2 and 46 are
// always there. With the default columns, marks and visibility, mode 2 gives 1, 2, 12, 13, 21, 25,
// 26, 27, 28, 46, 47, 48. The sort is needed because columns do not stand in code order.
bool qocInstColumnModel::collectPropertyCodes(qoPtrList<int>& codes, int mode) {
  codes.clear();
  codes.append(1);
  codes.append(2);
  for (int i = 0; i < columns.count(); ++i) {
    qocInstColumn* column = columns.get(i);
    if (column->visible == 1 && checks.get(mode, column->id)) propertyCodesOf(codes, column->id);
  }
  codes.append(46);
  if (mode == 2) {
    codes.append(47);
    codes.append(48);
  }
  return codes.sort(columnModelCompareInts);
}

bool qocInstColumnModel::setCheck(int mode, int id, bool value) { return checks.set(mode, id, value); }

bool qocInstColumnModel::isChecked(int mode, int id) const { return checks.get(mode, id); }

bool qocInstColumnModel::setAllVisible(int value) {
  for (int i = 0; i < columns.count(); ++i) columns.get(i)->visible = value;
  return true;
}

bool qocInstColumnModel::setVisible(int id, int value) {
  qocInstColumn* column = findColumn(id);
  if (!column) return false;
  column->visible = value;
  return true;
}

bool qocInstColumnModel::isVisible(int id) const {
  qocInstColumn* column = findColumn(id);
  return column && column->visible == 1;
}

bool qocInstColumnModel::shownByDefault(int mode, int id) {
  if (columnModelHolds(kColumnModelShownBoth, id)) return true;
  if (mode == 1) return columnModelHolds(kColumnModelShownMidi, id);
  if (mode == 2) return columnModelHolds(kColumnModelShownAudio, id);
  return false;
}

bool qocInstColumnModel::defaultVisibility(int mode) {
  // Hiding everything first also hides spacers, as id 0 is in none of the default lists.
  setAllVisible(0);
  for (int i = 0; i < columns.count(); ++i) {
    qocInstColumn* column = columns.get(i);
    if (shownByDefault(mode, column->id)) column->visible = 1;
  }
  return true;
}

bool qocInstColumnModel::layout(qoDraw* draw, int x, int y, int width, int height) {
  bar.set(x, y, width, height);
  // The headers sit inside the bar below its 2-pixel top line, with a
  // margin of 2 above and 4 below.
  y += 2;
  height -= 2;
  for (int i = 0; i < columns.count(); ++i) {
    qocInstColumn* column = columns.get(i);
    // A hidden column takes no room and keeps its old area, so code that reads areas has to test
    // visible first.
    if (column->visible != 1) continue;
    column->measure(draw);
    // For a bar at y 0 with height 30, the header gets y 4 and height 24.
    column->area.set(x, y + 2, column->area.width, height - 4);
    x += column->area.width + gap;
  }
  return true;
}

bool qocInstColumnModel::drawHeaderBar(qoDraw* draw) {
  if (!draw) return false;
  draw->fillBox(bar.x, bar.y, bar.width, 2, barTopColour, 0);
  draw->fillBox(bar.x, bar.y + 2, bar.width, bar.height - 2, barColour, 0);
  for (int i = 0; i < columns.count(); ++i) {
    qocInstColumn* column = columns.get(i);
    if (column->visible == 1) drawColumnHeader(draw, column);
  }
  return true;
}

bool qocInstColumnModel::drawColumnHeader(qoDraw* draw, qocInstColumn* column) {
  if (!draw || !column) return false;
  if (column->id == 0) return true;
  const qoRect& a = column->area;
  bool marked = checks.get(currentMode(), column->id);
  if (marked) draw->fillBox(a.x, a.y, a.width, a.height, checkedFill, 0);
  qoSize text = draw->textSize(column->title);
  draw->textOut(a.x + (a.width - text.width) / 2, a.y + (a.height - text.height) / 2, column->title,
                marked ? checkedTitle : titleColour);
  // Drawn after the title, so the highlight brightens the upper part of the text too; the frame
  // comes last and stays unblended.
  if (marked) {
    // Style 2 adds the highlight, so the upper half shines over the fill.
    draw->fillBox(a.x + 1, a.y + 1, a.width - 2, (a.height - 2) / 2, checkedHighlight, 2);
    draw->rectangle(a.x, a.y, a.width, a.height, checkedFrame);
  }
  return true;
}

bool qocInstColumnModel::clickHeader(const qoPoint& point) {
  for (int i = 0; i < columns.count(); ++i) {
    qocInstColumn* column = columns.get(i);
    if (column->visible != 1 || !column->area.contains(point.x, point.y)) continue;
    int mode = currentMode();
    // Only the mark of the current mode flips. The areas stay valid, because a mark does not
    // change a header's width.
    checks.set(mode, column->id, !checks.get(mode, column->id));
    return true;
  }
  return false;
}

bool qocInstColumnModel::appendColumn(qocInstColumn* column) {
  return insertColumn(columns.count(), column);
}

bool qocInstColumnModel::appendSpacer() {
  qocInstColumn* spacer = new (std::nothrow) qocInstColumn(0, "");
  if (spacer && appendColumn(spacer)) return true;
  delete spacer;
  traceLog("E:%s:%d\n", kColumnModelTag, 2);
  return false;
}

// The index is brought into range: with 18 columns, -3 inserts at 0 and 99 at 18. The model owns
// the column only when this returns true; after false the caller still has to delete it.
bool qocInstColumnModel::insertColumn(int index, qocInstColumn* column) {
  if (!column) return false;
  if (index < 0) index = 0;
  if (index > columns.count()) index = columns.count();
  if (!columns.insert(index, column)) {
    traceLog("E:%s:%d\n", kColumnModelTag, 3);
    return false;
  }
  return true;
}

qocInstColumn* qocInstColumnModel::columnAt(int index) const {
  if (index < 0 || index >= columns.count()) return nullptr;
  return columns.get(index);
}

qocInstColumn* qocInstColumnModel::findColumn(int id) const {
  for (int i = 0; i < columns.count(); ++i)
    if (columns.get(i)->id == id) return columns.get(i);
  return nullptr;
}

int qocInstColumnModel::indexOfColumn(const qocInstColumn* column) const {
  for (int i = 0; i < columns.count(); ++i)
    if (columns.get(i) == column) return i;
  return -1;
}

int qocInstColumnModel::currentMode() {
  qoaSettings* settings = qoaSettings::instance();
  // Without settings the model works as in mode 1.
  return settings ? settings->clockMode : 1;
}

// Needs the columns to exist already, since states whose id has no column are skipped; building
// the columns afterwards would reset the marks. Marks are taken for both modes, the shown flag
// only for the given one.
bool qocInstColumnModel::takeStates(const qoaSettings& settings, int mode) {
  for (const qoaSettings::InstColumnState& state : settings.instColumns) {
    qocInstColumn* column = findColumn(state.id);
    if (!column || state.id == 0) continue;
    if (mode == 1 || mode == 2) column->visible = (mode == 1 ? state.shownMidi : state.shownAudio) ? 1 : 0;
    checks.set(1, state.id, state.checkedMidi);
    checks.set(2, state.id, state.checkedAudio);
  }
  return true;
}

bool qocInstColumnModel::giveStates(qoaSettings& settings, int mode) const {
  std::vector<qoaSettings::InstColumnState> states;
  for (int i = 0; i < columns.count(); ++i) {
    const qocInstColumn* column = columns.get(i);
    if (column->id <= 0 || column->id >= qocInstColumnChecks::kColumnCount) continue;
    qoaSettings::InstColumnState state;
    state.id = column->id;
    // The shown flag of the other mode is not in the column, so it comes from the stored entry, or
    // from the defaults without one. Column 9 hidden in mode 1 with no entry gives shownMidi false
    // and shownAudio true.
    state.shownMidi = shownByDefault(1, column->id);
    state.shownAudio = shownByDefault(2, column->id);
    for (const qoaSettings::InstColumnState& kept : settings.instColumns)
      if (kept.id == column->id) {
        state.shownMidi = kept.shownMidi;
        state.shownAudio = kept.shownAudio;
        break;
      }
    if (mode == 1) state.shownMidi = column->visible == 1;
    if (mode == 2) state.shownAudio = column->visible == 1;
    state.checkedMidi = checks.get(1, column->id);
    state.checkedAudio = checks.get(2, column->id);
    states.push_back(state);
  }
  // Swapped in only now, because the loop still reads the old entries. Entries whose id has no
  // column drop out.
  settings.instColumns.swap(states);
  return true;
}
