#include "qocGuiwLoopSeq.h"

#include "qoTrace.h"
#include "qocLoopPatternSet.h"
#include "qocMainSw.h"
#include "suRack.h"

// The top row: the two buttons, then each box with its label.
static const int kLoopSeqMargin = 4;
static const int kLoopSeqRowHeight = 20;
static const int kLoopSeqButtonWidth = 64;
// The check box draws a 14-pixel box centred in a square element.
static const int kLoopSeqBoxWidth = 20;
static const int kLoopSeqLabelWidth = 64;
static const int kLoopSeqLeftAligned = 1;
// The preview's tempo in quarter notes a minute.
static const double kLoopSeqPreviewTempo = 120.0;

qocGuiwLoopSeq::qocGuiwLoopSeq() : patterns(nullptr), stepPosition(-1), selectedPattern(0) {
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

bool qocGuiwLoopSeq::onCreated() {
  controls.clear();
  startButton.attachWithText(look, "ｽﾀｰﾄ");
  stopButton.attachWithText(look, "ｽﾄｯﾌﾟ");
  parametersBox.setOwner(look);
  parametersLabel.attachText(look, "ﾊﾟﾗﾒｰﾀ", kLoopSeqLeftAligned);
  scoreBox.setOwner(look);
  scoreLabel.attachText(look, "楽譜", kLoopSeqLeftAligned);
  controls.addWithId(&startButton, kStartId);
  controls.addWithId(&stopButton, kStopId);
  controls.addWithId(&parametersBox, kParametersId);
  controls.add(&parametersLabel);
  controls.addWithId(&scoreBox, kScoreId);
  controls.add(&scoreLabel);
  int x = kLoopSeqMargin;
  const int y = kLoopSeqMargin;
  const int h = kLoopSeqRowHeight;
  startButton.setBounds(x, y, kLoopSeqButtonWidth, h);
  x += kLoopSeqButtonWidth + kLoopSeqMargin;
  stopButton.setBounds(x, y, kLoopSeqButtonWidth, h);
  x += kLoopSeqButtonWidth + 2 * kLoopSeqMargin;
  parametersBox.setBounds(x, y, kLoopSeqBoxWidth, h);
  x += kLoopSeqBoxWidth;
  parametersLabel.setBounds(x, y, kLoopSeqLabelWidth, h);
  x += kLoopSeqLabelWidth + kLoopSeqMargin;
  scoreBox.setBounds(x, y, kLoopSeqBoxWidth, h);
  x += kLoopSeqBoxWidth;
  scoreLabel.setBounds(x, y, kLoopSeqLabelWidth, h);
  return refreshValues();
}

bool qocGuiwLoopSeq::drawContent(qoDraw& draw) {
  return controls.drawAll(&draw);
}

int qocGuiwLoopSeq::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  qoCtrl* pressable[] = {&startButton, &stopButton, &parametersBox, &scoreBox};
  for (qoCtrl* control : pressable) {
    if (control->hitTest(event->x, event->y)) {
      trackPointer(event, control);
      return 1;
    }
  }
  return 0;
}

bool qocGuiwLoopSeq::controlsCommand(qoWin*, WPARAM wParam, LPARAM) {
  // The editor's notifications carry a code; a control's report none.
  if (HIWORD(wParam) != 0) return false;
  return onControlCommand(LOWORD(wParam));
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

bool qocGuiwLoopSeq::startPreview() {
  suRack* rack = suRack::instance();
  const qocLoopPattern* pattern = patterns ? patterns->patterns.at(selectedPattern) : nullptr;
  if (!pattern || !rack) {
    traceLog("E:%s:%d\n", "qocGuiwLoopSeq", __LINE__);
    return false;
  }
  stepPosition = -1;
  return patterns->start(pattern, kLoopSeqPreviewTempo, rack->workstation.rateOf(1));
}

bool qocGuiwLoopSeq::stopPreview() {
  if (!patterns) {
    traceLog("E:%s:%d\n", "qocGuiwLoopSeq", __LINE__);
    return false;
  }
  stepPosition = -1;
  return patterns->stop();
}

bool qocGuiwLoopSeq::refreshValues() {
  parametersBox.setValue(patterns && patterns->showParameters ? 1 : 0);
  scoreBox.setValue(patterns && patterns->scoreFlag ? 1 : 0);
  return true;
}

bool qocGuiwLoopSeq::onControlCommand(int id) {
  switch (id) {
    case kStartId:
      startPreview();
      return true;
    case kStopId:
      stopPreview();
      return true;
    case kParametersId:
      if (patterns) patterns->showParameters = parametersBox.value() != 0;
      return refreshValues();
    case kScoreId:
      if (patterns) patterns->scoreFlag = scoreBox.value() != 0;
      return refreshValues();
    default:
      return false;
  }
}
