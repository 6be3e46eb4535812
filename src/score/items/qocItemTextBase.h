#pragma once
// What the performance text (qocItemText and its family) and the memo
// (qocItemMemo) share: words and a style, reached as parameter text 1 and
// parameter 2, shown as two rows of property group 1. Each class keeps its
// own record, keys, drawing and copying.

#include "qocItem.h"

class qocItemTextBase : public qocItem {
public:
  ~qocItemTextBase() override;
  // 1 for 1 and 2, else 0.
  int propertyGroup(int number) const override;
  // 1, 2 in both.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // Number 2: the style (any value; each record keeps what it can store).
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // Number 1: the text.
  bool setParamText(int number, qoStr value) override;
  qoStr paramText(int number) const override;

  qoStr text;
  int style;  // 0 normal letters, 1 small letters; more in some classes

protected:
  // Style 0, no text.
  qocItemTextBase();
  // The text row (1, labelled textLabel) and the style choice (2: 0 "標準",
  // 1 "小さい文字"); none for other numbers. A field that cannot be made is
  // logged under tag with errorNumber.
  qocPropField* makeTextStyleField(qocItemParamList& panel, int& nextId, int number, const char* textLabel,
                                   const char* tag, int errorNumber);
};
