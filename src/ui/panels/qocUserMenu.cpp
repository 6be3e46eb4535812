/*
 * Keeps one left-to-right list of tab-row entries and turns presses on the open group's cells into
 * input items. buildHead, addGroup and buildTail fill the list; layout then gives the visible
 * entries their rects and sets the two areas that mouseDown tests. A press in the tab area goes
 * through clickTab to selectGroup, one in the cell area through pickCell to useSelectedCell, which
 * hands a clone to the edit manager. currentGroup and hoverCell point into the owned entries, so
 * clear drops them before it deletes anything.
 */
#include "qocUserMenu.h"

#include <new>

#include "qoTrace.h"
#include "qoaPath.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocMainSwHost.h"
#include "qocUserMenuButton.h"
#include "qocUserMenuEvent.h"
#include "qocUserMenuFileChooser.h"
#include "qocUserMenuGroup.h"
#include "qocUserMenuLabel.h"
#include "qocUserMenuSeparator.h"
#include "qocUserMenuSymbolFace.h"

// Goes into each trace line together with a number from 1 to 8 that is used at one place only, so
// a logged line leads straight to the step that failed.
static const char* const kUserMenuTag = "qocUserMenu";
static const int kMenuFolderKind = 5;
static const int kSaveButtonWidth = 20;
static const char* const kProtectedPrefix = "Pro/";
// Must equal the length of kProtectedPrefix, because isProtectedPath cuts exactly this many
// characters off the name and compares them with the whole prefix.
static const int kProtectedPrefixLength = 4;
// The edit tool ("編集ツールＯＮ／ＯＦＦ"), switched on by a double-click.
static const int kEditToolSwitch = 6;

static qocUserMenu* g_userMenu = nullptr;

qocUserMenu::qocUserMenu()
    : tabAreaHeight(0),
      cellHeight(40),
      musicFont(nullptr),
      saveIcon(nullptr),
      currentGroup(nullptr),
      hoverCell(nullptr),
      modified(false),
      pressing(false) {}

qocUserMenu::~qocUserMenu() {
  clear();
}

bool qocUserMenu::init(int tabHeight, int cellRowHeight, qocDrawFontBmp* font) {
  tabAreaHeight = tabHeight;
  cellHeight = cellRowHeight;
  musicFont = font;
  return true;
}

static qoStr menuFolder() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->folder(kMenuFolderKind, false) : qoStr("");
}

// With the folder "D:\menu" (7 characters), "D:\menu\Pro\jazz.qommenu" leaves "Pro\jazz.qommenu"
// from position 8 on, then "Pro\jazz", and the loop makes it "Pro/jazz".
qoStr qocUserMenu::menuName(qoStr path) {
  qoStr folder = menuFolder();
  int n = folder.length();
  if (path.length() <= n || path.left(n) != folder) {
    return path.fileTitle();
  }
  // The rest behind the folder and its separator, folder levels joined
  // with "/"; trail bytes 0x5C of double-byte characters are no separators.
  qoStr rest = path.from(n + 1).withoutExtension();
  qoStr name;
  // Read as unsigned bytes: where plain char is signed, values from 0x81 up would be negative and
  // the range tests below would never match.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(rest.text());
  while (*p) {
    // These are the Shift-JIS lead byte ranges. The character 表 is 0x95 0x5C, so its two bytes are
    // copied as a pair and the second is not turned into "/".
    bool lead = (*p >= 0x81 && *p <= 0x9F) || (*p >= 0xE0 && *p <= 0xFC);
    // A lead byte right before the terminator has no partner; it is copied alone below, which
    // keeps p from stepping over the end of the string.
    if (lead && p[1]) {
      name += static_cast<char>(p[0]);
      name += static_cast<char>(p[1]);
      p += 2;
      continue;
    }
    name += *p == '\\' ? '/' : static_cast<char>(*p);
    ++p;
  }
  return name;
}

qoStr qocUserMenu::defaultPath() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->path(kMenuFolderKind, "default.qommenu", false) : qoStr("");
}

// Compares the menu name, not the path: "Pro/jazz" matches, while "Projects/jazz" starts with
// "Proj" and does not.
bool qocUserMenu::isProtectedPath(qoStr path) {
  qoStr name = menuName(path);
  return name.length() >= kProtectedPrefixLength &&
         name.left(kProtectedPrefixLength) == kProtectedPrefix;
}

bool qocUserMenu::isCurrentProtected() {
  return currentPath.length() == 0 || isProtectedPath(currentPath);
}

// The list receives the menu's own pointers. They stay owned by entries and are dead after the
// next clear or build.
bool qocUserMenu::collectGroups(qocUserMenuEntryList& out) {
  out.clear();
  for (int i = 0; i < entries.count(); ++i) {
    qocUserMenuEntry* entry = entries.get(i);
    if (entry->kind == qocUserMenuEntry::kGroup) out.append(entry);
  }
  return true;
}

int qocUserMenu::indexInList(qocUserMenuEntryList list, const qocUserMenuEntry* entry) {
  for (int i = 0; i < list.count(); ++i)
    if (list.get(i) == entry) return i;
  return -1;
}

// Entries are searched from the left, so the separator of the head is found before the one
// buildTail adds. With no groups the answer may equal the entry count, which insertAt still
// accepts.
int qocUserMenu::groupsStart() {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->kind == qocUserMenuEntry::kSeparator) return i + 1;
  return -1;
}

qocUserMenuGroup* qocUserMenu::addGroup(qoStr key, qoStr label) {
  qocUserMenuGroup* group = new (std::nothrow) qocUserMenuGroup();
  if (!group) {
    traceLog("E:%s:%d\n", kUserMenuTag, 1);
    return nullptr;
  }
  group->groupKey = key;
  group->label = label;
  append(group);
  return group;
}

// Takes a group of this menu's entries without checking that it is one. Before init has set a
// music font the group opens with its cells not laid out.
bool qocUserMenu::selectGroup(qocUserMenuGroup* group) {
  // hoverCell points into the group that was open; the next move renews it.
  hoverCell = nullptr;
  currentGroup = group;
  if (group && musicFont) group->layoutCells(cellHeight, musicFont);
  return true;
}

bool qocUserMenu::clickTab(int x, int y) {
  qocUserMenuEntry* entry = hitEntry(x, y);
  // A press on the chooser, a button, a separator or the open tab ends here as false, so mouseDown
  // answers 0 and the caller can still act on it. The kind test must stay ahead of the cast.
  if (!entry || entry->kind != qocUserMenuEntry::kGroup || entry == currentGroup) return false;
  return selectGroup(static_cast<qocUserMenuGroup*>(entry));
}

bool qocUserMenu::selectGroupByName(qoStr key) {
  qocUserMenuGroup* group = findGroup(key);
  if (!group || group == currentGroup) return false;
  return selectGroup(group);
}

// Groups are found by key, not by label, since labels repeat: three default groups are labelled
// "Ⅱ". With duplicate keys the leftmost group wins.
qocUserMenuGroup* qocUserMenu::findGroup(qoStr key) {
  for (int i = 0; i < entries.count(); ++i) {
    qocUserMenuEntry* entry = entries.get(i);
    if (entry->kind != qocUserMenuEntry::kGroup) continue;
    qocUserMenuGroup* group = static_cast<qocUserMenuGroup*>(entry);
    if (group->groupKey == key) return group;
  }
  return nullptr;
}

bool qocUserMenu::pickCell(int x, int y, int kind) {
  if (!currentGroup) return false;
  qocUserMenuFace* cell = currentGroup->hitCell(cellArea, x, y);
  // A cell of the wrong kind leaves the earlier selection alone, whereas a point between cells
  // falls through and clears it.
  if (cell && kind != 0 && cell->kind != kind) return false;
  currentGroup->selectedCell = cell;
  return cell != nullptr;
}

// The open group's selected cell when it is a symbol cell.
static qocUserMenuSymbolFace* selectedSymbol(qocUserMenuGroup* group) {
  if (!group || !group->selectedCell) return nullptr;
  if (group->selectedCell->kind != qocUserMenuFace::kSymbol) return nullptr;
  return static_cast<qocUserMenuSymbolFace*>(group->selectedCell);
}

// The edit manager gets a clone, so the palette cell keeps its own item and can be used again and
// again.
bool qocUserMenu::useSelectedCell() {
  qocUserMenuSymbolFace* cell = selectedSymbol(currentGroup);
  if (!cell || !cell->item) return false;
  qocEditMgr* editor = qocEditMgr::instance();
  if (!editor) {
    traceLog("E:%s:%d\n", kUserMenuTag, 2);
    return false;
  }
  qocItem* copy = cell->item->clone();
  if (!copy) {
    traceLog("E:%s:%d\n", kUserMenuTag, 3);
    return false;
  }
  return editor->setInputItem(copy);
}

bool qocUserMenu::captureIntoSelectedCell() {
  qocUserMenuSymbolFace* cell = selectedSymbol(currentGroup);
  if (!cell) return false;
  qocEditMgr* editor = qocEditMgr::instance();
  qocItem* current = editor ? editor->inputItem() : nullptr;
  // Stays null when there is no edit manager or no input item, and setItem then empties the cell.
  // A failed clone returns earlier instead, so the cell keeps what it had.
  qocItem* copy = nullptr;
  if (current) {
    copy = current->clone();
    if (!copy) {
      traceLog("E:%s:%d\n", kUserMenuTag, 4);
      return false;
    }
    copy->resetSpanCache();
  }
  return cell->setItem(copy);
}

qocUserMenuEntry* qocUserMenu::findButton(int command) {
  for (int i = 0; i < entries.count(); ++i) {
    qocUserMenuEntry* entry = entries.get(i);
    if (entry->kind != qocUserMenuEntry::kSaveButton && entry->kind != qocUserMenuEntry::kButton)
      continue;
    // Both kinds let through above are qocUserMenuButton objects, the save button by inheritance;
    // the cast relies on that.
    if (static_cast<qocUserMenuButton*>(entry)->command == command) return entry;
  }
  return nullptr;
}

qocUserMenuEntry* qocUserMenu::fileChooser() {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->kind == qocUserMenuEntry::kFileChooser) return entries.get(i);
  return nullptr;
}

bool qocUserMenu::clear() {
  currentGroup = nullptr;
  // The cells go with their groups; nothing may read one before the next
  // move.
  hoverCell = nullptr;
  return ::deleteOwnedItems(entries);
}

// All three entries are allocated before the first is appended, so running out of memory adds
// nothing to the row. The save button takes the saveIcon pointer as it is now; an icon assigned
// later does not reach a button already built.
bool qocUserMenu::buildHead(qoStr name) {
  qocUserMenuEntry* chooser = new (std::nothrow) qocUserMenuFileChooser(name);
  qocUserMenuEntry* save = new (std::nothrow) qocUserMenuSaveButton(kSaveCommand, saveIcon,
                                                                     kSaveButtonWidth);
  qocUserMenuEntry* separator = new (std::nothrow) qocUserMenuSeparator();
  if (!chooser || !save || !separator) {
    traceLog("E:%s:%d\n", kUserMenuTag, 5);
    delete chooser;
    delete save;
    delete separator;
    return false;
  }
  append(chooser);
  append(save);
  append(separator);
  return true;
}

bool qocUserMenu::buildTail() {
  qocUserMenuEntry* separator = new (std::nothrow) qocUserMenuSeparator();
  qocUserMenuEntry* hint = new (std::nothrow) qocUserMenuLabel("※ 楽譜右クリックも推奨", 0);
  if (!separator || !hint) {
    traceLog("E:%s:%d\n", kUserMenuTag, 6);
    delete separator;
    delete hint;
    return false;
  }
  append(separator);
  append(hint);
  return true;
}

// With x 0, y 0, width 800, tabHeight 20, spacing 5 and cellHeight 40, tabArea becomes (4, 5, 792,
// 20) and cellArea (10, 30, 780, 40). Hit tests use the rects set here, so call it again after
// entries or their visibility change.
int qocUserMenu::layout(qoDraw* d, int x, int y, int width, int tabHeight, int spacing) {
  tabArea.set(x + 4, y + spacing, width - 8, tabHeight);
  cellArea.set(x + 2 * spacing, y + spacing + tabHeight + spacing, width - 4 * spacing,
               cellHeight);
  int left = tabArea.x;
  for (int i = 0; i < entries.count(); ++i) {
    qocUserMenuEntry* entry = entries.get(i);
    // A hidden entry takes no width and keeps its old rect, which is why hitEntry tests visible as
    // well.
    if (!entry->visible) continue;
    int w = entry->preferredWidth(d, spacing);
    entry->rect.set(left, tabArea.y, w, tabHeight);
    left += w;
  }
  if (currentGroup) currentGroup->layoutCells(cellHeight, musicFont);
  return left;
}

qocUserMenuEntry* qocUserMenu::hitEntry(int x, int y) {
  for (int i = 0; i < entries.count(); ++i) {
    qocUserMenuEntry* entry = entries.get(i);
    if (entry->visible && entry->rect.contains(x, y)) return entry;
  }
  return nullptr;
}

qocUserMenuEntry* qocUserMenu::append(qocUserMenuEntry* entry) {
  return insertAt(entries.count(), entry);
}

// Returns null when the entry was not taken, and ownership passes only on success. An index equal
// to the count appends.
qocUserMenuEntry* qocUserMenu::insertAt(int index, qocUserMenuEntry* entry) {
  if (!entry) return nullptr;
  if (index < 0 || index > entries.count()) {
    traceLog("E:%s:%d\n", kUserMenuTag, 7);
    return nullptr;
  }
  if (!entries.insert(index, entry)) {
    traceLog("E:%s:%d\n", kUserMenuTag, 8);
    return nullptr;
  }
  return entry;
}

qocUserMenuEntry* qocUserMenu::entryAt(int index) {
  if (index < 0 || index >= entries.count()) return nullptr;
  return entries.get(index);
}

int qocUserMenu::indexOf(const qocUserMenuEntry* entry) {
  return indexInList(entries, entry);
}

// Reaches only the entries present now; insertAt sets no owner, so entries added later need
// another call.
bool qocUserMenu::setOwner(qoColorSet* colours) {
  for (int i = 0; i < entries.count(); ++i) entries.get(i)->setOwner(colours);
  return true;
}

// A second press while one is held is ignored. The tab area is tested first, and a press there
// never reaches the cells.
int qocUserMenu::mouseDown(qocUserMenuEvent& event) {
  if (pressing) return 0;
  if (tabArea.contains(event.x, event.y)) return clickTab(event.x, event.y) ? 1 : 0;
  if (!cellArea.contains(event.x, event.y)) return 0;
  if (!pickCell(event.x, event.y, qocUserMenuFace::kSymbol)) return 0;
  useSelectedCell();
  if (event.doubleClick) {
    if (qocMainSwHost* host = qocMainSwHost::instance()) host->applySwitch(kEditToolSwitch, 1);
    // Returns before pressing is set, so a double-click captures no mouse and the button release
    // after it gets 0 from mouseUp.
    return 1;
  }
  pressing = true;
  event.captureMouse();
  return 1;
}

int qocUserMenu::mouseMove(qocUserMenuEvent& event) {
  hoverCell = nullptr;
  if (currentGroup && cellArea.contains(event.x, event.y))
    hoverCell = currentGroup->hitCell(cellArea, event.x, event.y);
  return 0;
}

// Releases the mouse only for a press that captured it in mouseDown; pressing keeps the two calls
// paired.
int qocUserMenu::mouseUp(qocUserMenuEvent& event) {
  if (!pressing) return 0;
  pressing = false;
  event.releaseMouse();
  return 1;
}

qocUserMenu* qocUserMenu::instance() {
  return g_userMenu;
}

// The old instance is deleted first, so pointers from an earlier instance() call are dead
// afterwards, and a failed allocation leaves no menu at all.
bool qocUserMenu::createGlobal() {
  destroyGlobal();
  g_userMenu = new (std::nothrow) qocUserMenu();
  return g_userMenu != nullptr;
}

bool qocUserMenu::destroyGlobal() {
  delete g_userMenu;
  g_userMenu = nullptr;
  return true;
}
