/*
 * Holds one text and one style and routes numbered parameter calls to them: number 1 reaches the
 * text, number 2 the style. A setter given another number changes nothing and still returns true,
 * while the getters answer 0 or an empty text. makeTextStyleField builds the editor rows for the
 * same two numbers.
 */
#include "qocItemTextBase.h"

#include <new>

#include "qoCellKinds.h"
#include "qoTrace.h"
#include "qocPropText.h"

qocItemTextBase::qocItemTextBase() : style(0) {}

qocItemTextBase::~qocItemTextBase() {}

int qocItemTextBase::propertyGroup(int number) const {
  return number == 1 || number == 2 ? 1 : 0;
}

bool qocItemTextBase::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemTextBase::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemTextBase::setParam(int number, int value) {
  if (number == 2) style = value;
  return true;
}

int qocItemTextBase::param(int number) const {
  return number == 2 ? style : 0;
}

bool qocItemTextBase::setParamText(int number, qoStr value) {
  if (number == 1) text = value;
  return true;
}

qoStr qocItemTextBase::paramText(int number) const {
  return number == 1 ? text : qoStr("");
}

// field is set either by new or through the address handed to addChoiceField, so the one null
// check at the end covers both rows. An unknown number returns before it and logs nothing.
qocPropField* qocItemTextBase::makeTextStyleField(qocItemParamList& panel, int& nextId, int number,
                                                  const char* textLabel, const char* tag, int errorNumber) {
  qocPropField* field = nullptr;
  if (number == 1) {
    field = new (std::nothrow) qocPropText(&panel, nextId, this, 1, qoStr(textLabel));
  } else if (number == 2) {
    qoCellChoice* choice = addChoiceField(panel, nextId, 2, "ｽﾀｲﾙ", &field);
    if (choice) {
      choice->addEntry("0", "標準");
      choice->addEntry("1", "小さい文字");
    }
  } else {
    return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", tag, errorNumber);
  return field;
}
