#include "qocGuiwBr.h"

#include "qocScoreHost.h"

qocGuiwBr::qocGuiwBr() : brackets(nullptr), modified(0) {
  className = "qocGuiwBr";
  title = "括弧の設定";
  look = &colours;
}

qocGuiwBr::~qocGuiwBr() {}

bool qocGuiwBr::preferredSize(int& width, int& height) {
  width = 400;
  height = 250;
  return true;
}

bool qocGuiwBr::setup(qoColorSet* style, qocBracketList* list) {
  if (!list) return false;
  look = style ? style : &colours;
  brackets = list;
  modified = 0;
  title = "括弧の設定";
  return true;
}

bool qocGuiwBr::reload() {
  if (!hwnd) return true;
  modified = 0;
  return redrawIfVisible() || true;
}

bool qocGuiwBr::isModified() const {
  return modified != 0;
}

bool qocGuiwBr::hasChanges() const {
  return brackets && modified != 0;
}

bool qocGuiwBr::close() {
  // Edits went into the score's list at once; the document is marked
  // changed when the panel closes.
  if (hasChanges()) {
    if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  }
  if (hwnd) destroyWindow();
  return true;
}
