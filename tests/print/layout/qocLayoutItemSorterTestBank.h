/*
 * Sends the filing operations it overrides through one private method, which logs the call, then
 * applies a refusal, and only then makes a symbol. Operations that file at a point pass no column,
 * while the others pass on the column the sorter chose. A test names refusals before it places a
 * bar and reads the log afterwards. The symbols stay owned by the bank, so the layouts that point
 * to them must not use them after the bank is gone.
 */
#pragma once
// A part staff (item bank) that records what the item sorter hands it:
// the operation, the column, the item as it was at the call (its type,
// text parameter and position) and the item itself. It answers a symbol
// of its own at the column, or none when told to refuse an operation.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qoStr.h"
#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutSymbol.h"

struct qocSorterCall {
  // The name given by the override, such as "tempo"; callsOf and refused match it exactly.
  std::string op;
  const qocLayoutColumn* column;
  int columnKind;  // -1 without a column
  // Good for comparing, not for reading later: the sorter may have deleted the item or moved it to
  // another position since. The fields below keep what it held at the call.
  const qocItem* item;
  int type;
  int position;
  int row;
  std::string text;  // parameter text 2 (a rehearsal mark's)
};

class qocSorterTestBank : public qocLayoutItemBank {
public:
  std::vector<qocSorterCall> calls;
  // A refused operation is still logged, so a test can see that the staff was asked.
  std::set<std::string> refused;

  // Returns copies in call order, so the result stays valid when calls is cleared or grows.
  std::vector<qocSorterCall> callsOf(const std::string& op) const {
    std::vector<qocSorterCall> found;
    for (const qocSorterCall& call : calls)
      if (call.op == op) found.push_back(call);
    return found;
  }

  qocLayoutSymbol* fileTempo(const qocBarLayout& bar, const qocItem* item) override {
    return record("tempo", bar, nullptr, item);
  }
  qocLayoutSymbol* fileVolta(const qocBarLayout& bar, const qocItem* item) override {
    return record("volta", bar, nullptr, item);
  }
  qocLayoutSymbol* fileRepeat(const qocBarLayout& bar, const qocItem* item) override {
    return record("repeat", bar, nullptr, item);
  }
  qocLayoutSymbol* fileSegno(const qocBarLayout& bar, const qocItem* item) override {
    return record("segno", bar, nullptr, item);
  }
  qocLayoutSymbol* fileFine(const qocBarLayout& bar, const qocItem* item) override {
    return record("fine", bar, nullptr, item);
  }
  qocLayoutSymbol* fileChordName(const qocBarLayout& bar, const qocItem* item) override {
    return record("chordName", bar, nullptr, item);
  }
  qocLayoutSymbol* fileRehearsal(const qocBarLayout& bar, const qocItem* item) override {
    return record("rehearsal", bar, nullptr, item);
  }
  qocLayoutSymbol* fileBarRest(const qocBarLayout& bar, qocLayoutColumn* column,
                               const qocItem* item) override {
    return record("barRest", bar, column, item);
  }
  qocLayoutSymbol* fileVariantMark(const qocBarLayout& bar, qocLayoutColumn* column,
                                   const qocItem* item) override {
    // Logged as "breath", the name under which the tests look for it.
    return record("breath", bar, column, item);
  }
  qocLayoutSymbol* fileMarkX(const qocBarLayout& bar, qocLayoutColumn* column,
                             const qocItem* item) override {
    return record("x", bar, column, item);
  }
  qocLayoutSymbol* fileDynamic(const qocBarLayout& bar, qocLayoutColumn* column,
                               const qocItem* item) override {
    return record("dynamic", bar, column, item);
  }
  qocLayoutSymbol* fileUpperText(const qocBarLayout& bar, qocLayoutColumn* column,
                                 const qocItem* item) override {
    return record("upper", bar, column, item);
  }
  qocLayoutSymbol* fileLowerText(const qocBarLayout& bar, qocLayoutColumn* column,
                                 const qocItem* item) override {
    return record("lower", bar, column, item);
  }
  qocLayoutSymbol* filePedal(const qocBarLayout& bar, qocLayoutColumn* column,
                             const qocItem* item) override {
    return record("pedal", bar, column, item);
  }

private:
  // Held by pointer so that the symbols already handed out stay where they are when the vector
  // grows.
  std::vector<std::unique_ptr<qocLayoutSymbol>> m_symbols;

  qocLayoutSymbol* record(const char* op, const qocBarLayout& bar, qocLayoutColumn* column,
                          const qocItem* item) {
    // Without an item the text is empty and the numbers are 0. The text pointer is also tested
    // below, because a std::string must not be built from null.
    qoStr text = item ? item->paramText(2) : qoStr("");
    calls.push_back({op, column, column ? column->kind : -1, item, item ? item->typeCode : 0,
                     item ? item->startPos : 0, item ? item->startRow : 0,
                     text.text() ? text.text() : ""});
    if (refused.count(op)) return nullptr;
    // The bar's "LINE.s" stands in for the column a point filing finds.
    qocLayoutColumn* at = column ? column : bar.fixedColumn(6);
    // The symbol points to the very item that was logged, so a test can match a symbol found in a
    // layout with its call.
    m_symbols.emplace_back(new qocLayoutSymbol(bar.layoutIndex, at, const_cast<qocItem*>(item)));
    return m_symbols.back().get();
  }
};
