// The part layout's key signatures and lists of staff symbols.
#include <new>

#include "qoTrace.h"
#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutSymbol.h"
#include "qocPartLayout.h"

// Turns items of a bar into printable symbols through the bank and files them in staffSymbols.
// Each method works as all or nothing: counts taken before and after an append show whether a list
// really grew, and a failure removes and deletes what was made so far. addKeySymbol takes one key,
// makes a default one when it gets null, keeps that item in defaultKeys and registers the symbol;
// addStaffSymbols takes a whole list and also leaves the new symbols in the caller's list.
qocLayoutSymbol* qocPartLayout::addKeySymbol(qocLayoutItemBank& bank, qocBarLayout& bar,
                                             qocLayoutColumn* column, qocItem* key) {
  qocItem* made = nullptr;
  if (!key) {
    if (column) column->enabled = 1;
    qocItemFactory* factory = qocItemFactory::instance();
    made = factory ? factory->createFromText("part.key") : nullptr;
    if (!made) {
      traceLog("E:%s:%d\n", "qocPartLayout", 11);
      return nullptr;
    }
    key = made;
  }
  qocLayoutSymbol* symbol = bank.makeSymbol(bar.layoutIndex, column, key);
  const int symbolsBefore = staffSymbols.count(), keysBefore = defaultKeys.count();
  if (symbol) staffSymbols.append(symbol);
  if (symbol && made) defaultKeys.append(made);
  if (!symbol || staffSymbols.count() != symbolsBefore + 1 ||
      (made && defaultKeys.count() != keysBefore + 1)) {
    // The lists drop their entries before the deletes below, so no list keeps a dangling pointer.
    // A key that came from the caller survives, since made is then null.
    if (symbol && staffSymbols.count() == symbolsBefore + 1) staffSymbols.removeAt(symbolsBefore);
    if (made && defaultKeys.count() == keysBefore + 1) defaultKeys.removeAt(keysBefore);
    delete symbol;
    delete made;
    return nullptr;
  }
  registerKeySymbol(symbol);
  return symbol;
}

bool qocPartLayout::addStaffSymbols(const qoPtrList<qocItem*>& items, qocLayoutItemBank& bank,
                                    qocBarLayout& bar, qocLayoutColumn* column,
                                    qoPtrList<qocLayoutSymbol*>& made) {
  made.clear();
  if (column) column->enabled = 1;
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    // A null item yields a null symbol that is still appended, so made[i] stays matched to
    // items[i] and its readers must expect nulls.
    qocLayoutSymbol* symbol = item ? bank.makeSymbol(bar.layoutIndex, column, item) : nullptr;
    const int before = made.count();
    made.append(symbol);
    if (made.count() != before + 1) {
      delete symbol;
      for (int k = 0; k < made.count(); ++k) delete made.get(k);
      made.clear();
      traceLog("E:%s:%d\n", "qocPartLayout", 12);
      return false;
    }
  }
  // In one step: a list that cannot grow takes none of them.
  const int before = staffSymbols.count();
  if (!staffSymbols.insertAll(before, made) || staffSymbols.count() != before + made.count()) {
    traceLog("E:%s:%d\n", "qocPartLayout", 13);
    for (int k = 0; k < made.count(); ++k) delete made.get(k);
    made.clear();
    return false;
  }
  return true;
}
