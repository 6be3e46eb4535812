#pragma once
// Test helpers for items' property rows and records: the texts of the
// cells a row added to a panel (its label, or its check box's text), and
// an item's record as bytes.

#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCell.h"
#include "qocItem.h"
#include "qocItemParamList.h"

// The non-empty texts of the panel's cells from index first on, in order.
inline std::vector<std::string> rowTexts(qocItemParamList& panel, int first = 0) {
  std::vector<std::string> texts;
  for (int i = first; i < panel.cells.count(); ++i) {
    qoStr text = panel.cells.get(i)->text();
    if (text.length() > 0) texts.push_back(text.text());
  }
  return texts;
}

inline std::vector<unsigned char> recordOf(const qocItem& item) {
  qoByteBuffer out;
  if (!item.writeBinary(out)) return {};
  return std::vector<unsigned char>(out.data, out.data + out.size);
}
