/*
 * Shows the current menu's name in the tab row and offers the stored menu files in a drop-down
 * list. fillList builds the rows with the file path as their value, setCurrent selects a row by
 * that path and sets the title, and click opens the list below the entry. Because the selection
 * goes by value, the rows have to be filled before setCurrent can find one.
 */
#include "qocUserMenuFileChooser.h"

#include "qoDraw.h"
#include "qoFindFile.h"
#include "qoStrList.h"
#include "qoaPath.h"
#include "qocUserMenu.h"
#include "qocUserMenuEvent.h"

static const int kChooserFolderKind = 5;
static const char* const kChooserDefaultName = "default";

qocUserMenuFileChooser::qocUserMenuFileChooser(qoStr shown)
    : qocUserMenuEntry(kFileChooser), margin(5), arrowSize(4) {
  // reset clears the title, so the given text is assigned after it.
  reset();
  title = shown;
}

qocUserMenuFileChooser::~qocUserMenuFileChooser() {}

bool qocUserMenuFileChooser::reset() {
  qocUserMenuEntry::reset();
  title.clear();
  margin = 5;
  arrowSize = 4;
  return true;
}

bool qocUserMenuFileChooser::copyFrom(const qocUserMenuEntry* other) {
  if (!other) return reset();
  qocUserMenuEntry::copyFrom(other);
  const qocUserMenuFileChooser* chooser = static_cast<const qocUserMenuFileChooser*>(other);
  title = chooser->title;
  margin = chooser->margin;
  arrowSize = chooser->arrowSize;
  dropList.choices.assign(chooser->dropList.choices);
  return true;
}

int qocUserMenuFileChooser::preferredWidth(qoDraw* d, int) {
  int textWidth = d ? d->textSize(title).width : 0;
  // With the default margin and arrow size, a title 50 wide needs 50 + 5 + 2 + 8 + 5 + 1 = 71
  // pixels.
  return textWidth + margin + 2 + 2 * arrowSize + margin + 1;
}

bool qocUserMenuFileChooser::draw(qoDraw* d, COLORREF textColour) {
  if (!d) return true;
  qoSize size = d->textSize(title);
  d->textOut(rect.x + 4, rect.y + (rect.height - size.height) / 2 + 1, title, textColour);
  // A downward triangle: arrowSize + 1 rows, the point at the bottom, each
  // row one pixel wider on both sides going up.
  int px = rect.x + rect.width - margin - arrowSize;
  // For rect.y 0, height 20 and arrowSize 4 the point is at y 13 and the widest row at y 9.
  int py = rect.y + rect.height / 2 + arrowSize - 1;
  for (int k = 0; k <= arrowSize; ++k) d->line(px - k, py - k, px + k, py - k, RGB(128, 128, 128));
  return true;
}

int qocUserMenuFileChooser::click(qocUserMenuEvent& event) {
  if (event.window) dropList.openAt(event.window, event.window, kChosenCommand, rect);
  return 1;
}

bool qocUserMenuFileChooser::fillList() {
  dropList.choices.clear();
  // Added before the folder lookup, so the row exists even when that fails. Its empty value is
  // what setCurrent selects for an empty path.
  dropList.choices.add(kChooserDefaultName, "", 0);
  qoaPath* paths = qoaPath::instance();
  qoStr folder = paths ? paths->folder(kChooserFolderKind, false) : qoStr("");
  if (folder.length() == 0) return false;
  qoStrList files;
  qoFindFile finder;
  finder.find(&files, folder, "qommenu", nullptr, 0, true);
  finder.sortByName(&files);
  qocUserMenu* menu = qocUserMenu::instance();
  for (int i = 0; i < files.count(); ++i) {
    qoStr path = files.get(i);
    qoStr name = menu ? menu->menuName(path) : path.fileTitle();
    // A file of this name could not be told from the first row.
    if (name == kChooserDefaultName) continue;
    dropList.choices.add(name, path, 0);
  }
  return true;
}

bool qocUserMenuFileChooser::setCurrent(qoStr path) {
  dropList.choices.selectByValue(path);
  if (path.length() == 0) {
    title = kChooserDefaultName;
    return true;
  }
  qocUserMenu* menu = qocUserMenu::instance();
  title = menu ? menu->menuName(path) : path.fileTitle();
  return true;
}
