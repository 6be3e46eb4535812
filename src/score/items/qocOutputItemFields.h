#pragma once
// What the output items (qocItemOut, qocItemLongOut) share beyond the value
// limit: their first two property fields and the kind names of "prm".

#include "qoStr.h"

class qocItem;
class qocItemParamList;
class qocPropField;

class qocOutputItemFields {
public:
  // 1 the text field "ﾃｷｽﾄ", 2 the performance kind choice "出力値の種類"
  // filled from qocPerfParamTable, both on the item's parameter of that
  // number; none for other numbers or when memory runs out.
  static qocPropField* makeTextOrKind(qocItemParamList& panel, int& nextId, qocItem* item, int number);
  // The kind "prm" names: "vol", "pan", "exp", "mod", "cutoff", "reso", and
  // "fade" when withFade; any other name keeps current. A kind still 0
  // becomes volume (17).
  static int kindByName(qoStr name, int current, bool withFade);
};
