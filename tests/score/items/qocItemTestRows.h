#pragma once
// Test helpers for items' property rows and records: the texts of the
// cells a row added to a panel (its label, or its check box's text), an
// item's record as bytes, and items made from their item text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCell.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"
#include "qocPropCurve.h"
#include "qocPropField.h"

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

// The record, the write expected to succeed.
inline std::vector<unsigned char> writtenRecord(const qocItem& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

inline bool readRecord(qocItem& item, const std::vector<unsigned char>& record) {
  qoMemReader in(record.data(), (int)record.size());
  return item.readBinary(in);
}

// The item the factory makes from itemText; none when it makes another kind.
template <class Item>
std::unique_ptr<Item> itemFromText(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<Item>(dynamic_cast<Item*>(factory.createFromText(itemText)));
}

// Row number of item is a choice labelled label whose entries are values
// shown as labels, in order.
inline void expectChoiceRow(qocItem& item, int number, const std::string& label,
                            const std::vector<std::string>& values,
                            const std::vector<std::string>& labels) {
  SCOPED_TRACE(number);
  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> row(item.makePropertyField(panel, nextId, number));
  qocPropChoice* choice = dynamic_cast<qocPropChoice*>(row.get());
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(rowTexts(panel).front(), label);
  ASSERT_EQ(choice->cell->entryCount(), (int)values.size());
  for (int i = 0; i < (int)values.size(); ++i) {
    EXPECT_EQ(std::string(choice->cell->values.get(i).text()), values[i]);
    EXPECT_EQ(std::string(choice->cell->labels.get(i).text()), labels[i]);
  }
}

// A curve parameter's switch and its points 3 (start), 4 (end), 5 (rate).
struct qocCurveExpected {
  int number;
  int on, start, end, rate;
};

inline void expectCurves(const qocItem& item, const std::vector<qocCurveExpected>& curves) {
  for (const auto& c : curves) {
    EXPECT_EQ(item.paramSwitch(c.number), c.on) << c.number;
    EXPECT_EQ(item.paramPoint(c.number, 3), c.start) << c.number;
    EXPECT_EQ(item.paramPoint(c.number, 4), c.end) << c.number;
    EXPECT_EQ(item.paramPoint(c.number, 5), c.rate) << c.number;
  }
}

// The item lists basicCount basic rows and the grouped rows 1..groupedCount
// in order, and puts each number of groups ({number, group}) in its group.
// Answers the basic rows for the caller to look at.
inline std::vector<int> expectRowLists(const qocItem& item, int basicCount, int groupedCount,
                                       const std::vector<std::pair<int, int>>& groups) {
  qoPtrList<int> basic, grouped;
  item.listProperties(basic);
  item.listGroupedProperties(grouped);
  EXPECT_EQ(basic.count(), basicCount);
  EXPECT_EQ(grouped.count(), groupedCount);
  for (int i = 0; i < grouped.count() && i < groupedCount; ++i) EXPECT_EQ(grouped.get(i), i + 1);
  for (const auto& g : groups) EXPECT_EQ(item.propertyGroup(g.first), g.second) << g.first;
  std::vector<int> rows;
  for (int i = 0; i < basic.count(); ++i) rows.push_back(basic.get(i));
  return rows;
}

// A curve row as curve rows are checked: its number, check box text and
// the value range its start and end take.
struct qocCurveRowExpected {
  int number;
  const char* label;
  int minimum, maximum;
};

inline void expectCurveRows(qocItem& item, const std::vector<qocCurveRowExpected>& rows) {
  qocItemParamList panel;
  int nextId = 100;
  for (const auto& c : rows) {
    SCOPED_TRACE(c.number);
    std::unique_ptr<qocPropField> row(item.makePropertyField(panel, nextId, c.number));
    qocPropCurve* curve = dynamic_cast<qocPropCurve*>(row.get());
    ASSERT_NE(curve, nullptr);
    EXPECT_STREQ(curve->check->text().text(), c.label);
    EXPECT_EQ(curve->box2->minimum, c.minimum);
    EXPECT_EQ(curve->box2->maximum, c.maximum);
    EXPECT_EQ(curve->box3->minimum, c.minimum);
    EXPECT_EQ(curve->box3->maximum, c.maximum);
  }
}
