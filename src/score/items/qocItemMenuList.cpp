/*
 * Turns a text file into a list of menus filled with ready-made items. load scans for header lines
 * and hands the open file to readMenu, which consumes the body lines, so the scan resumes behind
 * them. Header fields and entry fields both go through readMenuListPairs. A new menu or entry
 * belongs to readMenu until a list has taken it.
 */
#include "qocItemMenuList.h"

#include <cstring>
#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemMenu.h"
#include "qocItemMenuEntry.h"
#include "qocTextLine.h"

static const int kMenuListMenuAllocFailed = 69;
static const int kMenuListEntryAllocFailed = 93;
static const int kMenuListFileFailed = 1;  // ours: no number is given

// Lines of an item menu file hold at most this many bytes.
static const int kMenuListLineBytes = 1024;

// Reads key/value fields up to a ";" field or the text's end and hands each
// pair to take; answers where the text goes on after the ";" (its end when
// there is none). A pair is written "key=value" in one field, or as the
// three fields key, "=", value: both forms read the same.
template <class Take>
static const char* readMenuListPairs(const char* pos, Take take) {
  while (*pos) {
    qoStr field;
    pos = readField(pos, &field);
    if (field == ";") break;
    qoStr key;
    qoStr value;
    readUntilRest(field.text(), '=', &key, &value);
    if (strchr(field.text(), '=') == nullptr) {
      qoStr next;
      // The look-ahead moves pos only when the next field is "="; otherwise that field is read
      // again as the next key. So "wx=30" takes one field, while "wx", "=", "30" takes three.
      const char* after = readField(pos, &next);
      if (next == "=") pos = readField(after, &value);
    }
    take(key, value);
  }
  return pos;
}

qocItemMenuList::qocItemMenuList() {}

bool qocItemMenuList::readMenu(FILE* file, qoStr rest) {
  qocItemMenu* menu = new (std::nothrow) qocItemMenu();
  if (!menu) {
    traceLog("E:%s:%d\n", "qocItemMenuList", kMenuListMenuAllocFailed);
    return false;
  }
  const char* pos = readField(rest.text(), &menu->id);
  readMenuListPairs(pos, [menu](const qoStr& key, const qoStr& value) {
    if (key == "name") menu->name = value;
    else if (key == "wx") menu->cellSize.width = value.toInt();
    else if (key == "wy") menu->cellSize.height = value.toInt();
    else if (key == "cx") menu->grid.width = value.toInt();
    else if (key == "cy") menu->grid.height = value.toInt();
  });
  qocItemFactory* factory = qocItemFactory::instance();
  char line[kMenuListLineBytes + 1];
  while (qocReadTextLine(file, line, kMenuListLineBytes)) {
    const char* body = skipTabs(line);
    // Only the first character after the TABs counts; anything else on a brace line is not read.
    if (*body == '{') continue;
    if (*body == '}') break;
    qocItemMenuEntry* entry = new (std::nothrow) qocItemMenuEntry();
    if (!entry) {
      traceLog("E:%s:%d\n", "qocItemMenuList", kMenuListEntryAllocFailed);
      delete menu;
      return false;
    }
    const char* itemText = readMenuListPairs(body, [entry](const qoStr& key, const qoStr& value) {
      if (key == "ix") entry->column = value.toInt();
      else if (key == "iy") entry->row = value.toInt();
    });
    // Without a ";" field itemText is at the end of the line, so no item is made and the entry is
    // dropped below.
    entry->item = factory && *itemText ? factory->createFromText(qoStr(itemText)) : nullptr;
    if (!entry->item) {
      delete entry;
      continue;
    }
    // The count shows whether append took the entry. If not, the list does not own it and it is
    // deleted here, while the menu's destructor frees the earlier ones.
    int entriesBefore = menu->entries.count();
    menu->entries.append(entry);
    if (menu->entries.count() != entriesBefore + 1) {
      traceLog("E:%s:%d\n", "qocItemMenuList", kMenuListEntryAllocFailed);
      delete entry;
      delete menu;
      return false;
    }
  }
  int menusBefore = menus.count();
  menus.append(menu);
  if (menus.count() != menusBefore + 1) {
    traceLog("E:%s:%d\n", "qocItemMenuList", kMenuListMenuAllocFailed);
    delete menu;
    return false;
  }
  return true;
}

qocItemMenuList::~qocItemMenuList() {
  clear();
}

bool qocItemMenuList::clear() {
  return ::deleteOwnedItems(menus);
}

bool qocItemMenuList::load(qoStr path) {
  // Clearing comes first, so a file that cannot be opened leaves the list empty.
  clear();
  FILE* file = fopen(path.text(), "rb");
  if (!file) {
    traceLog("E:%s:%d\n", "qocItemMenuList", kMenuListFileFailed);
    return false;
  }
  char line[kMenuListLineBytes + 1];
  while (qocReadTextLine(file, line, kMenuListLineBytes)) {
    qoStr first;
    const char* rest = readField(line, &first);
    if (first == "menu") readMenu(file, qoStr(rest));
  }
  fclose(file);
  return true;
}
