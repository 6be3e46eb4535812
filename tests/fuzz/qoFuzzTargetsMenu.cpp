// Fuzz target of the user palette menu file ("*.qommenu"): a menu with
// plain and span items, separator and empty cells, written by our own
// writer and read back into a menu.
#include <cstring>
#include <string>

#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocUserMenu.h"
#include "qocUserMenuFramedFace.h"
#include "qocUserMenuGroup.h"
#include "qofMenuPaletteReader.h"
#include "qofMenuPaletteWriter.h"

namespace {

const char* const kMenuFuzzMagic = "QOMV-MENU-PALL";

bool menuSeeds(std::vector<qoFuzzSeed>& seeds) {
  qocItemFactory* factory = qocItemFactory::instance();
  if (!factory) return false;
  qocUserMenu menu;
  qocUserMenuGroup* notes = menu.addGroup("note", "臨時/音符/休符");
  notes->addItem(factory->createFromText("note\tlen=4"));
  notes->addCell(new qocUserMenuFramedFace());
  notes->addItem(nullptr);
  notes->selectedCell = notes->addItem(factory->createFromText("rest\tlen=8"));
  qocUserMenuGroup* spans = menu.addGroup("tai", "ﾀｲ/ｽﾗｰ");
  spans->cellWidth = 60;
  for (const char* text : {"slur\tdir=r", "cresc\tnum.e=+50", "oct\toct=1\trange=se"}) {
    qocItem* item = factory->createFromText(text);
    if (item) item->spanRows = -2;
    spans->addItem(item);
  }
  menu.selectGroup(spans);
  std::string path = qoFuzzScratch("seed.qommenu");
  if (qofMenuPaletteWriter().write(path.c_str(), menu) != 0) return false;
  // The frame's length, then the group count and the first group's cell
  // count behind the payload version and the list version.
  int payload = (int)strlen(kMenuFuzzMagic) + 1 + 2 + 4 + 4;
  int firstCells = payload + 4 + 3 + 1 + 4 + 1 + (int)strlen("臨時/音符/休符") + 2 + 1;
  seeds.push_back(
      qoFuzzSeed{qoTestReadFile(path), {{payload - 4, 4}, {payload + 2, 2}, {firstCells, 2}}});
  qocUserMenu builtIn;
  if (!builtIn.buildDefault() || qofMenuPaletteWriter().write(path.c_str(), builtIn) != 0)
    return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {{payload - 4, 4}, {payload + 2, 2}}});
  return true;
}

// Accepted: the head, the groups, the tail. Refused: the head and groups
// only (the tail follows a whole read), the current group none or one of
// them, the selected cells their group's; and the menu reads a good file
// again.
qoFuzzAnswer menuRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qocUserMenu menu;
  int result = qofMenuPaletteReader().read(path.c_str(), menu);
  int n = menu.entries.count();
  if (n < 3 || menu.entryAt(2)->kind != qocUserMenuEntry::kSeparator) return qoFuzzBroken;
  int groupsEnd = result == 0 ? n - 2 : n;
  if (result == 0 && (n < 5 || menu.entryAt(n - 1)->kind != qocUserMenuEntry::kLabel))
    return qoFuzzBroken;
  for (int i = 3; i < groupsEnd; ++i) {
    qocUserMenuEntry* entry = menu.entryAt(i);
    if (entry->kind != qocUserMenuEntry::kGroup) return qoFuzzBroken;
    qocUserMenuGroup* group = static_cast<qocUserMenuGroup*>(entry);
    if (group->selectedCell && group->indexOfCell(group->selectedCell) < 0) return qoFuzzBroken;
  }
  if (menu.currentGroup && menu.indexOf(menu.currentGroup) < 3) return qoFuzzBroken;
  if (result == 0) return qoFuzzAccepted;
  qocUserMenu again;
  return qofMenuPaletteReader().read(goodPath.c_str(), again) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

}  // namespace

void qoFuzzAddMenuTargets(std::vector<qoFuzzTarget>& targets) {
  // The payload whole in memory, then a group or cell object per few bytes
  // and the items' own records.
  targets.push_back({"user menu file", menuSeeds, menuRead, qoFuzzFixContainer, 64, 256 << 10});
}
