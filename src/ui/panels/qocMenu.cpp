/*
 * Builds the pull-down menu from picture files and two tables, answers look-ups in it and draws
 * the bar and the open category. build empties the menu, loads the faces, adds categories and
 * entries, and last composes the bar picture from the category icons, whose largest size is known
 * only when all are loaded. Each category holds its own pictures and list of disabled entry ids;
 * the menu owns categories and entries and deletes them in clear. drawBar reads openCategory as a
 * position in the category list, not as a category id.
 */
#include "qocMenu.h"

#include <new>

#include "qoErrorNumber.h"
#include "qoTrace.h"
#include "qoaColourTable.h"
#include "qoaPath.h"
#include "qocMenuContents.h"

static const char* const kTag = "qocMenu";
static const int kPullMenuFolder = 6;
static const int kGraphCategory = 2100;
static const COLORREF kWhite = RGB(255, 255, 255);
static const COLORREF kMenuEmbossLight = RGB(0xFA, 0xFA, 0xFA);
static const COLORREF kMenuEmbossShade = RGB(0xB4, 0xB4, 0xB4);
// Blit and fill modes of qoDraw.
static const int kMenuBlitCopy = 0;
static const int kMenuBlitKeyed = 100;
static const int kMenuBlitSilhouette = 6;
static const int kMenuFillHalf = 1;

qocMenuNode::qocMenuNode() : style(0), id(0) {}

qocMenuNode::~qocMenuNode() {}

int qocMenuNode::pictureWidth() {
  return picture.width();
}

int qocMenuNode::pictureHeight() {
  return picture.height();
}

int qocMenuNode::columnAt(int x) {
  // Negative x is refused before dividing, because integer division rounds towards zero and -5 /
  // 32 would give column 0. With cells 32 wide and 4 columns, x 70 gives 2, while x 128 gives 4,
  // which is past the grid and answers -1.
  if (x < 0 || cellSize.width <= 0) return -1;
  int column = x / cellSize.width;
  return column < grid.width ? column : -1;
}

bool qocMenuNode::setDisabled(int entryId, bool disabled) {
  if (disabled) {
    // Each id is listed at most once, so repeated calls do not make drawOpenCategory emboss the
    // same cell several times.
    if (!isDisabled(entryId)) disabledEntries.append(entryId);
    return true;
  }
  for (int i = disabledEntries.count() - 1; i >= 0; --i)
    if (disabledEntries.get(i) == entryId) disabledEntries.removeAt(i);
  return true;
}

bool qocMenuNode::isDisabled(int entryId) {
  for (int i = 0; i < disabledEntries.count(); ++i)
    if (disabledEntries.get(i) == entryId) return true;
  return false;
}

qocMenuEntry::qocMenuEntry(int category, int id, int column, int row)
    : id(id), category(category), cell(column, row) {}

qocMenuEntry::~qocMenuEntry() {}

qocMenu::qocMenu() : openCategory(-1), hoverCell(-1), tallestPicture(0) {}

qocMenu::~qocMenu() {
  clear();
}

// A start-up error box when the service is open (tests may run without it).
static bool startupError(int number) {
  qoErrorNumber* errors = qoErrorNumber::instance();
  if (errors) errors->startupError(nullptr, number, false);
  return false;
}

bool qocMenu::addCategory(qoStr folder, int style, int id, int cellWidth, int cellHeight,
                          int columns, int rows, qoStr name) {
  // Style 0 leaves the category out; it counts as success so that build goes on with the next one.
  if (style == 0) return true;
  qocMenuNode* node = new (std::nothrow) qocMenuNode();
  if (!node) return false;
  node->style = (unsigned char)style;
  node->id = id;
  node->name = name;
  node->cellSize.set(cellWidth, cellHeight);
  node->grid.set(columns, rows);
  // The start-up error is the caller's end of start-up: the menu answers
  // false and leaves ending the program to the program entry.
  if (!node->icon.loadFile(strFormat("%s\\icon-%04d.bmp", folder.text(), id))) {
    // The node is not in categories yet, so clear would not reach it.
    delete node;
    return startupError(8);
  }
  // Style 2 changes only the file name here: id 2100 reads menu-2100-classic.bmp instead of
  // menu-2100.bmp.
  const char* format = style == 2 ? "%s\\menu-%04d-classic.bmp" : "%s\\menu-%04d.bmp";
  if (!node->picture.loadFile(strFormat(format, folder.text(), id))) {
    delete node;
    return startupError(9);
  }
  categories.append(node);
  if (node->picture.height() > tallestPicture) tallestPicture = node->picture.height();
  // Running maxima: a bar cell has to take every icon, even when the widest and the tallest are
  // different ones.
  if (node->icon.width() > root.cellSize.width) root.cellSize.width = node->icon.width();
  if (node->icon.height() > root.cellSize.height) root.cellSize.height = node->icon.height();
  return true;
}

bool qocMenu::addEntry(int category, int id, int column, int row) {
  qocMenuEntry* entry = new (std::nothrow) qocMenuEntry(category, id, column, row);
  if (entry) entries.append(entry);
  return true;
}

bool qocMenu::removeGraphEntries() {
  // Backwards, so that removeAt does not shift entries still to be tested.
  for (int i = entries.count() - 1; i >= 0; --i)
    if (entries.get(i)->category == kGraphCategory) delete entries.removeAt(i);
  return true;
}

// The disabled marks live in the categories, so they go too and have to be set again after a
// rebuild. The loaded faces, openCategory and hoverCell stay as they are.
bool qocMenu::clear() {
  for (int i = 0; i < categories.count(); ++i) delete categories.get(i);
  categories.clear();
  for (int i = 0; i < entries.count(); ++i) delete entries.get(i);
  entries.clear();
  return true;
}

qoStr qocMenu::folder() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->folder(kPullMenuFolder, true) : qoStr();
}

bool qocMenu::build() {
  // The old menu goes before anything is loaded, so it is already empty when one of the three
  // pictures below fails.
  clear();
  qoStr dir = folder();
  if (!checkPicture.loadFile(dir + "\\check.bmp")) {
    traceLog("E:%s:%d\n", kTag, 72);
    return false;
  }
  if (!pictureFace.loadFile(dir + "\\face.bmp")) {
    traceLog("E:%s:%d\n", kTag, 77);
    return false;
  }
  if (!barFace.loadFile(dir + "\\face-menu.bmp")) {
    traceLog("E:%s:%d\n", kTag, 82);
    return false;
  }
  // addCategory only raises these values; without the reset a rebuild would keep the sizes of
  // larger, earlier icons and pictures.
  root.cellSize.set(0, 0);
  tallestPicture = 0;
  int categoryCount = 0;
  const qocMenuCategoryDesc* c = qocMenuCategories(&categoryCount);
  for (int i = 0; i < categoryCount; ++i)
    if (!addCategory(dir, c[i].style, c[i].id, c[i].cellWidth, c[i].cellHeight, c[i].columns,
                     c[i].rows, c[i].name)) {
      // Drops the categories added before the failing one, so no partly filled menu remains.
      clear();
      return false;
    }
  int entryCount = 0;
  const qocMenuEntryDesc* e = qocMenuEntries(&entryCount);
  for (int i = 0; i < entryCount; ++i) addEntry(e[i].category, e[i].id, e[i].column, e[i].row);

  int count = categories.count();
  root.grid.set(count, 1);
  root.name = "トップメニュー";
  int cellWidth = root.cellSize.width;
  int cellHeight = root.cellSize.height;
  // One cell per category in a single row: five categories with a largest icon of 40 x 36 give a
  // picture of 200 x 36.
  if (!root.picture.create(cellWidth * count, cellHeight)) {
    traceLog("E:%s:%d\n", kTag, 739);
    return false;
  }
  // The ground has to be the key colour set below, so that the margins around smaller icons let
  // the bar's face show through in drawBar.
  root.picture.clear(kWhite);
  for (int k = 0; k < count; ++k) {
    qocMenuNode* node = categories.get(k);
    RECT all = {0, 0, node->icon.width(), node->icon.height()};
    // Centred in its cell: with cells 40 wide, an icon 32 wide at position 2 starts at 2 * 40 + 4
    // = 84.
    root.picture.blitCopy(k * cellWidth + (cellWidth - node->icon.width()) / 2,
                          (cellHeight - node->icon.height()) / 2, &node->icon, all);
  }
  root.picture.setKeyColour(kWhite);
  return true;
}

// drawBar puts the picture 8 pixels in; the other 8 hold the frame of width 4 to its right and as
// much space beyond it.
int qocMenu::barWidth() {
  return root.picture.width() + 16;
}

int qocMenu::barHeight() {
  return root.picture.height() + 4;
}

bool qocMenu::setDisabled(int category, int entryId, bool disabled) {
  qocMenuNode* node = findCategory(category);
  if (node) node->setDisabled(entryId, disabled);
  return true;
}

bool qocMenu::isDisabled(int category, int entryId) {
  qocMenuNode* node = findCategory(category);
  // A category that does not exist counts as disabled, while setDisabled passes over it and still
  // answers true.
  return node ? node->isDisabled(entryId) : true;
}

qocMenuNode* qocMenu::findCategory(int id) {
  for (int i = 0; i < categories.count(); ++i)
    if (categories.get(i)->id == id) return categories.get(i);
  return nullptr;
}

// Searches the entries of all categories and the first one added wins, so an id used in two
// categories finds only the earlier entry.
qocMenuEntry* qocMenu::findEntry(int id) {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->id == id) return entries.get(i);
  return nullptr;
}

qocMenuEntry* qocMenu::findEntryAt(int category, int column, int row) {
  for (int i = 0; i < entries.count(); ++i) {
    qocMenuEntry* entry = entries.get(i);
    if (entry->category == category && entry->cell.x == column && entry->cell.y == row)
      return entry;
  }
  // Null tells the caller that the cell has no entry.
  return nullptr;
}

// The palette's shade colour of the colour table (its default while the
// service is not open, as in tests).
static COLORREF menuShadeColour() {
  qoaColourTable* table = qoaColourTable::instance();
  if (table) return (COLORREF)table->colours[1];
  qoaColourTable defaults;
  return (COLORREF)defaults.colours[1];
}

bool qocMenu::drawBar(qoDraw* target, int x, int y, int width, int height) {
  if (!target) return false;
  target->tile(&barFace, kMenuBlitCopy, 0);
  int pictureHeight = root.picture.height();
  target->frame3d(x + 2, y + 2, 4, pictureHeight, 0);
  target->blitAll(x + 8, y + 2, &root.picture, kMenuBlitKeyed, 0, 0);
  // Half-shaded, not filled: the open category's icon stays visible.
  if (openCategory >= 0 && openCategory < categories.count())
    target->fillBox(x + 8 + openCategory * root.cellSize.width, y + 2, root.cellSize.width,
                    root.cellSize.height, menuShadeColour(), kMenuFillHalf);
  target->frame3d(x + 8 + root.picture.width(), y + 2, 4, pictureHeight, 0);
  target->frame3d(0, 0, width, height, 0);
  return true;
}

bool qocMenu::drawOpenCategory(qoDraw* target, int x, int y, int width, int height,
                               qocMenuNode* node, int hoverCell) {
  if (!target) return false;
  // A closed menu is no failure: nothing is drawn and the answer is true.
  if (openCategory == -1 || !node) return true;
  target->tile(&pictureFace, kMenuBlitCopy, 0);
  target->blitAll(x, y, &node->picture, kMenuBlitKeyed, 0, 0);
  int cellWidth = node->cellSize.width;
  int cellHeight = node->cellSize.height;
  for (int i = 0; i < node->disabledEntries.count(); ++i) {
    // The list holds ids only, so the cell has to come from the entry; an id without an entry is
    // passed over.
    qocMenuEntry* entry = findEntry(node->disabledEntries.get(i));
    if (!entry) continue;
    int cx = entry->cell.x * cellWidth;
    int cy = entry->cell.y * cellHeight;
    // Two silhouettes of the cell make the embossed look: the light one goes one pixel right and
    // down, then the shade one at the cell's own place. In the other order the light one would
    // cover the shade.
    target->blit(x + cx + 1, y + cy + 1, &node->picture, cx, cy, cellWidth, cellHeight,
                 kMenuBlitSilhouette, 0, (int)kMenuEmbossLight);
    target->blit(x + cx, y + cy, &node->picture, cx, cy, cellWidth, cellHeight,
                 kMenuBlitSilhouette, 0, (int)kMenuEmbossShade);
  }
  int rows = node->grid.height;
  // Cells are numbered down each column first: with 4 rows, cell 6 is column 1, row 2. The test of
  // rows comes first because it guards the division, and a number past the last column draws no
  // mark.
  if (rows > 0 && hoverCell >= 0 && hoverCell / rows < node->grid.width) {
    int column = hoverCell / rows;
    int row = hoverCell % rows;
    // Half-shaded, not filled: the symbol under the pointer stays visible.
    target->fillRoundBox(x + column * cellWidth, y + row * cellHeight, cellWidth, cellHeight,
                         menuShadeColour(), kMenuFillHalf);
  }
  // The frames come last so that the face and cells do not cover them; the second lies one pixel
  // inside the first, hence width and height less 2.
  target->frame3d(0, 0, width, height, 0);
  target->frame3d(1, 1, width - 2, height - 2, 0);
  return true;
}
