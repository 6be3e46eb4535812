#include "qocGuiwLoopSeq.h"

#include "qocMainSw.h"

qocGuiwLoopSeq::qocGuiwLoopSeq() : patterns(nullptr), stepPosition(-1) {
  className = "qocGuiwLoopSeq";
  title = "ﾙｰﾌﾟｼｰｹﾝｻ";
  look = &colours;
}

qocGuiwLoopSeq::~qocGuiwLoopSeq() {}

bool qocGuiwLoopSeq::preferredSize(int& width, int& height) {
  // The pattern view's own height comes with the view.
  width = 1008;
  height = 400;
  return true;
}

bool qocGuiwLoopSeq::closeWindow() {
  return close();
}

bool qocGuiwLoopSeq::open(qoColorSet* style, qocLoopPatternSet* set) {
  if (!set) return false;
  look = style ? style : &colours;
  patterns = set;
  return true;
}

bool qocGuiwLoopSeq::close() {
  // The switch model alone: the switch's own handling would close the
  // panel again.
  if (qocMainSw* switches = qocMainSw::instance()) switches->setOn(9, false);
  if (hwnd) destroyWindow();
  return true;
}

bool qocGuiwLoopSeq::setStepPosition(int step) {
  stepPosition = step;
  return true;
}
