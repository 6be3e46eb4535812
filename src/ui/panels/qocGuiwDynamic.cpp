#include "qocGuiwDynamic.h"

#include "qocPart.h"
#include "qocScore.h"

qocGuiwDynamic::qocGuiwDynamic() : part(nullptr), set(false) {
  className = "qocGuiwDynamic";
  title = "強弱の設定";
  look = &colours;
}

qocGuiwDynamic::~qocGuiwDynamic() {}

bool qocGuiwDynamic::preferredSize(int& width, int& height) {
  width = 500;
  height = 400;
  return true;
}

// The definition of a part, or the common one of the program's score.
static qocDynamicsDef* definitionOf(qocPart* part) {
  if (part) return part->ownDynamicsDef();
  qocScore* score = qocScore::instance();
  return score ? &score->dynamics : nullptr;
}

bool qocGuiwDynamic::setup(qoColorSet* style, qocPart* editedPart) {
  if (!definitionOf(editedPart)) return false;
  look = style ? style : &colours;
  part = editedPart;
  set = true;
  title = "強弱の設定";
  if (!part) {
    title = title + " - 共通設定";
  } else if (qocScore* score = qocScore::instance()) {
    int index = score->partIndex(part);
    if (index >= 0) title = title + strFormat(" - パート%d", index);
  }
  return load();
}

bool qocGuiwDynamic::load() {
  qocDynamicsDef* edited = editedDefinition();
  if (!edited) return false;
  working.copyFrom(*edited);
  saved.copyFrom(working);
  return true;
}

bool qocGuiwDynamic::isModified() const {
  return !working.equals(saved);
}

bool qocGuiwDynamic::revert() {
  working.copyFrom(saved);
  return true;
}

bool qocGuiwDynamic::close() {
  if (hwnd) destroyWindow();
  return true;
}

qocDynamicsDef* qocGuiwDynamic::editedDefinition() {
  return set ? definitionOf(part) : nullptr;
}
