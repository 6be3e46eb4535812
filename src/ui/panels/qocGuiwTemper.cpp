#include "qocGuiwTemper.h"

#include "qoMessageBox.h"
#include "qocScoreHost.h"

namespace {

const char* const kTemperTitle = "音律の設定";

// 1 Yes, 2 No, 3 Cancel, through the program's boxes when there are some.
int askApply(HWND owner) {
  const char* text = "音律の設定が変更されています。楽譜へ反映しますか？";
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->askYesNoCancel(owner, text);
  int answer = qoMessageBoxShow(owner, text, "", MB_YESNOCANCEL | MB_ICONQUESTION);
  return answer == IDYES ? 1 : answer == IDNO ? 2 : 3;
}

}  // namespace

qocGuiwTemper::qocGuiwTemper() : temperament(nullptr), modified(0) {
  className = "qocGuiwTemper";
  title = kTemperTitle;
  look = &colours;
}

qocGuiwTemper::~qocGuiwTemper() {}

bool qocGuiwTemper::preferredSize(int& width, int& height) {
  width = 840;
  height = 528;
  return true;
}

bool qocGuiwTemper::closeWindow() {
  if (!confirmApply()) return false;
  return guiWinTool::closeWindow();
}

bool qocGuiwTemper::setup(qoColorSet* style, qocTemper* scoreTemperament) {
  if (!scoreTemperament) return false;
  look = style ? style : &colours;
  temperament = scoreTemperament;
  working.copyFrom(*scoreTemperament);
  return setModified(false);
}

bool qocGuiwTemper::apply() {
  if (!temperament) return false;
  temperament->copyFrom(working);
  if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  return setModified(false);
}

bool qocGuiwTemper::revert() {
  // The working copy stays as it is: the next setup copies the score's.
  return setModified(false);
}

bool qocGuiwTemper::confirmApply() {
  if (!modified) return true;
  switch (askApply(hwnd)) {
    case 1:
      apply();
      return true;
    case 2:
      revert();
      return true;
    default:
      return false;
  }
}

bool qocGuiwTemper::cancel() {
  revert();
  if (hwnd) destroyWindow();
  return true;
}

bool qocGuiwTemper::setModified(bool flag) {
  modified = flag ? 1 : 0;
  return setTitle(flag ? qoStr(kTemperTitle) + " *" : qoStr(kTemperTitle));
}

bool qocGuiwTemper::copyWorkingTo(qocTemper& record) const {
  return record.copyFrom(working);
}

bool qocGuiwTemper::copyWorkingFrom(const qocTemper& record) {
  return working.copyFrom(record);
}
