#include "qocMenu.h"

#include <new>

#include "qoErrorNumber.h"
#include "qoTrace.h"
#include "qoaPath.h"
#include "qocMenuContents.h"

static const char* const kTag = "qocMenu";
static const int kPullMenuFolder = 6;
static const int kGraphCategory = 2100;
static const COLORREF kWhite = RGB(255, 255, 255);

qocMenuNode::qocMenuNode() : style(0), id(0) {}

qocMenuNode::~qocMenuNode() {}

int qocMenuNode::pictureWidth() {
  return picture.width();
}

int qocMenuNode::pictureHeight() {
  return picture.height();
}

int qocMenuNode::columnAt(int x) {
  if (x < 0 || cellSize.width <= 0) return -1;
  int column = x / cellSize.width;
  return column < grid.width ? column : -1;
}

bool qocMenuNode::setDisabled(int entryId, bool disabled) {
  if (disabled) {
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
    : id(id), category(category), column(column), row(row) {}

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
    delete node;
    return startupError(8);
  }
  const char* format = style == 2 ? "%s\\menu-%04d-classic.bmp" : "%s\\menu-%04d.bmp";
  if (!node->picture.loadFile(strFormat(format, folder.text(), id))) {
    delete node;
    return startupError(9);
  }
  categories.append(node);
  if (node->picture.height() > tallestPicture) tallestPicture = node->picture.height();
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
  for (int i = entries.count() - 1; i >= 0; --i)
    if (entries.get(i)->category == kGraphCategory) delete entries.removeAt(i);
  return true;
}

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
  root.cellSize.set(0, 0);
  tallestPicture = 0;
  int categoryCount = 0;
  const qocMenuCategoryDesc* c = qocMenuCategories(&categoryCount);
  for (int i = 0; i < categoryCount; ++i)
    if (!addCategory(dir, c[i].style, c[i].id, c[i].cellWidth, c[i].cellHeight, c[i].columns,
                     c[i].rows, c[i].name)) {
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
  if (!root.picture.create(cellWidth * count, cellHeight)) {
    traceLog("E:%s:%d\n", kTag, 739);
    return false;
  }
  root.picture.clear(kWhite);
  for (int k = 0; k < count; ++k) {
    qocMenuNode* node = categories.get(k);
    RECT all = {0, 0, node->icon.width(), node->icon.height()};
    root.picture.blitCopy(k * cellWidth + (cellWidth - node->icon.width()) / 2,
                          (cellHeight - node->icon.height()) / 2, &node->icon, all);
  }
  root.picture.setKeyColour(kWhite);
  return true;
}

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
  return node ? node->isDisabled(entryId) : true;
}

qocMenuNode* qocMenu::findCategory(int id) {
  for (int i = 0; i < categories.count(); ++i)
    if (categories.get(i)->id == id) return categories.get(i);
  return nullptr;
}

qocMenuEntry* qocMenu::findEntry(int id) {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->id == id) return entries.get(i);
  return nullptr;
}

qocMenuEntry* qocMenu::findEntryAt(int category, int column, int row) {
  for (int i = 0; i < entries.count(); ++i) {
    qocMenuEntry* entry = entries.get(i);
    if (entry->category == category && entry->column == column && entry->row == row)
      return entry;
  }
  return nullptr;
}
