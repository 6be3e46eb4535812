/*
 * Builds the property fields the output items have in common and maps kind names to kind numbers.
 */
#include "qocOutputItemFields.h"

#include <new>

#include "qocPerfParamTable.h"
#include "qocPropChoice.h"
#include "qocPropText.h"

qocPropField* qocOutputItemFields::makeTextOrKind(qocItemParamList& panel, int& nextId, qocItem* item, int number) {
  if (number == 1) return new (std::nothrow) qocPropText(&panel, nextId, item, 1, qoStr("ﾃｷｽﾄ"));
  if (number != 2) return nullptr;
  qocPropChoice* choice = new (std::nothrow) qocPropChoice(&panel, nextId, item, 2, qoStr("出力値の種類"));
  // The choice may exist without its cell, so both are tested before the list is filled.
  if (choice && choice->cell) qocPerfParamTable().fillChoices(choice->cell);
  return choice;
}

int qocOutputItemFields::kindByName(qoStr name, int current, bool withFade) {
  static const struct {
    const char* name;
    int kind;
  } kNames[] = {{"fade", 9}, {"vol", 17}, {"pan", 16}, {"exp", 25}, {"mod", 24}, {"cutoff", 26}, {"reso", 27}};
  int kind = current;
  for (const auto& entry : kNames) {
    if (entry.kind == 9 && !withFade) continue;
    if (name == entry.name) kind = entry.kind;
  }
  // The zero test comes last, so it also covers a skipped "fade": with withFade false, a current
  // kind of 25 stays 25, but 0 becomes 17.
  return kind == 0 ? 17 : kind;
}
