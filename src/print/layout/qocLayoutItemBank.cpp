#include "qocLayoutItemBank.h"

#include <new>

#include "qoTrace.h"
#include "qocLayoutColumnValue.h"
#include "qocLayoutMark.h"
#include "qocLayoutSpan.h"
#include "qocLayoutSymbol.h"

static const char* const kBankTag = "qocLayoutItemBank";

qocLayoutItemBank::qocLayoutItemBank() {}

qocLayoutItemBank::~qocLayoutItemBank() {}

qocLayoutSymbol* qocLayoutItemBank::makeSymbol(int barIndex, qocLayoutColumn* column,
                                               qocItem* item) {
  if (!column) return nullptr;
  qocLayoutSymbol* symbol = new (std::nothrow) qocLayoutSymbol(barIndex, column, item);
  if (!symbol) traceLog("E:%s:%d\n", kBankTag, 1);
  return symbol;
}

qocLayoutMark* qocLayoutItemBank::makeMark(int barIndex, qocLayoutColumn* column, qocItem* item) {
  if (!column) return nullptr;
  qocLayoutMark* mark = new (std::nothrow) qocLayoutMark(barIndex, column, item);
  if (!mark) traceLog("E:%s:%d\n", kBankTag, 2);
  return mark;
}

qocLayoutSpan* qocLayoutItemBank::makeSpan(int startBar, int endBar, qocLayoutColumn* startColumn,
                                           qocLayoutColumn* endColumn, qocItem* item) {
  qocLayoutSpan* span =
      new (std::nothrow) qocLayoutSpan(startBar, endBar, startColumn, endColumn, item);
  if (!span) traceLog("E:%s:%d\n", kBankTag, 3);
  return span;
}

qocLayoutColumnValue* qocLayoutItemBank::makeColumnValue(int barIndex, qocLayoutColumn* column,
                                                         int value) {
  return new (std::nothrow) qocLayoutColumnValue(barIndex, column, value);
}
