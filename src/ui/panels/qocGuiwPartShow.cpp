#include "qocGuiwPartShow.h"

#include "qocScoreHost.h"

qocGuiwPartShow::qocGuiwPartShow() : score(nullptr), modified(0) {
  className = "qocGuiwPartShow";
  title = "ﾊﾟｰﾄ表示の設定";
  look = &colours;
}

qocGuiwPartShow::~qocGuiwPartShow() {}

bool qocGuiwPartShow::preferredSize(int& width, int& height) {
  width = 440;
  height = 400;
  return true;
}

bool qocGuiwPartShow::open(qoColorSet* style, qocScore* document) {
  if (!document) return false;
  look = style ? style : &colours;
  score = document;
  modified = 0;
  return true;
}

bool qocGuiwPartShow::reload() {
  if (!hwnd) return true;
  modified = 0;
  return redrawIfVisible() || true;
}

bool qocGuiwPartShow::close() {
  // Display changes were written into the parts at once; only the
  // document's modified mark waits for the panel to close.
  if (modified) {
    if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  }
  // guiWinTool's destruction hands the focus back to the owner.
  if (hwnd) destroyWindow();
  return true;
}

bool qocGuiwPartShow::isModified() const {
  return modified != 0;
}
