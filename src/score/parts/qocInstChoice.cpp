/*
 * Keeps a comparable description of an instrument, in which the category is stored beside the
 * program code and follows a change of that code only when updateCategory is called.
 */
#include "qocInstChoice.h"

#include "midiGmNameTable.h"

qocInstChoice::qocInstChoice() : kind(1), programCode(1), category(1) {
  reset();
}

qocInstChoice::~qocInstChoice() {}

bool qocInstChoice::reset() {
  kind = 1;
  programCode = 1;
  category = 1;
  moduleName.clear();
  return true;
}

bool qocInstChoice::assign(const qocInstChoice* other) {
  if (!other) return reset();
  kind = other->kind;
  moduleName = other->moduleName;
  programCode = other->programCode;
  category = other->category;
  return true;
}

bool qocInstChoice::updateCategory() {
  category = midiGmNameTable().categoryOf(programCode);
  return true;
}
