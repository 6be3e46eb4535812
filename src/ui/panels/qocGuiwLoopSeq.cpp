/*
 * Runs the window in which a list picks a loop pattern and a grid shows it. open() and rebind()
 * hand the same pattern set to view and list, then make the list's selection follow
 * view.pattern(). Pointer events go to the child controls, and what they decide comes back through
 * controlsCommand() and controlsEditedText(). Committed names end in markChanged(), which flags
 * the score and reloads the header values. The playing step goes through setStepPosition(), which
 * compares the shown pattern with the one play() started last.
 */
#include "qocGuiwLoopSeq.h"

#include "qoTrace.h"
#include "qocLoopPatternSet.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "suRack.h"

namespace {

const char* const kLoopSeqFace = "ＭＳ Ｐゴシック";
const int kLoopSeqPoints = 10;
const int kLoopSeqListWidth = 200;
const int kLoopSeqStripHeight = 30;

// Label and value are the same text, "1" to "48". The list is cleared first because both
// preferredSize() and open() fill it, and a second pass would double the rows.
bool qocGuiwLoopSeqFill(qoWinDropList& list) {
  list.choices.clear();
  for (int n = 1; n <= 48; ++n) list.choices.add(strFormat("%d", n), strFormat("%d", n), 0);
  return true;
}

}  // namespace

qocGuiwLoopSeq::qocGuiwLoopSeq() : patterns(nullptr), stepPosition(-1), playing(nullptr) {
  className = "qocGuiwLoopSeq";
  title = "ﾙｰﾌﾟｼｰｹﾝｻ";
  look = &colours;
  strip.addButton(kAdd, "追加", 0, qoCtrlBarItem::kLeft);
  strip.addButton(kCopy, "複製", 0, qoCtrlBarItem::kLeft);
  strip.addButton(kDelete, "削除", 0, qoCtrlBarItem::kLeft);
}

qocGuiwLoopSeq::~qocGuiwLoopSeq() {
  for (qoWinDropList* choices : {&stepsChoices, &unitChoices})
    if (choices->hwnd) choices->destroyWindow();
}

// Does more than measure: the header buttons, labels and boxes get their text, style and id here,
// not in open(). With m = 4, h = 20 and a content height of 300 the size is 1008 by 336.
bool qocGuiwLoopSeq::preferredSize(int& width, int& height) {
  const int m = look ? look->layout.cellGap : 4;
  const int h = look ? look->layout.rowHeight : 20;
  startButton.attachWithText(look, "演奏");
  startButton.setId(kPlay);
  stopButton.attachWithText(look, "停止");
  stopButton.setId(kStop);
  stepsLabel.attachText(look, "ｽﾃｯﾌﾟ", 1);
  unitLabel.attachText(look, "単位", 1);
  parametersLabel.attachText(look, "ﾊﾟﾗﾒｰﾀ", 1);
  stepsBox.setOwner(look);
  stepsBox.setId(kSteps);
  unitBox.setOwner(look);
  unitBox.setId(kUnit);
  parametersBox.setOwner(look);
  if (look) {
    look->applyMarkImage(&stepsChoices);
    look->applyMarkImage(&unitChoices);
  }
  qocGuiwLoopSeqFill(stepsChoices);
  qocGuiwLoopSeqFill(unitChoices);
  width = 1000 + 2 * m;
  height = view.contentHeight() + h + 4 * m;
  return true;
}

bool qocGuiwLoopSeq::closeWindow() {
  return close();
}

bool qocGuiwLoopSeq::open(qoColorSet* style, qocLoopPatternSet* set) {
  if (!set) return false;
  // Only the pointer is kept, so a style passed in has to outlive its use by the panel.
  look = style ? style : &colours;
  patterns = set;
  title = "ﾙｰﾌﾟｼｰｹﾝｻ";
  view.setId(kView);
  view.setStyle(look);
  view.bind(set);
  list.setId(kList);
  list.bind(look, &set->patterns);
  strip.attachWithFont(look, kLoopSeqFace, kLoopSeqPoints);
  qocGuiwLoopSeqFill(stepsChoices);
  qocGuiwLoopSeqFill(unitChoices);
  // Has to come after view.bind(), which chooses the pattern the list is to select.
  list.selectPattern(view.pattern());
  return refreshValues();
}

bool qocGuiwLoopSeq::rebind() {
  if (!patterns) return true;
  view.bind(patterns);
  // The bind may have changed the shown pattern, so the stored step is judged again against the
  // one that plays.
  setStepPosition(stepPosition);
  list.bind(look, &patterns->patterns);
  list.selectPattern(view.pattern());
  refreshValues();
  // True even when there is no visible window to redraw.
  return redrawIfVisible() || true;
}

bool qocGuiwLoopSeq::onLayout() {
  const int m = look ? look->layout.cellGap : 4;
  const int h = look ? look->layout.rowHeight : 20;
  const int x0 = clientRect.x + m, y0 = clientRect.y + m;
  // W and H are the area inside the margins. For a 1008 by 276 client area with m = 4 and h = 20,
  // the list is 234 high with the strip 4 below it, and the view starts at (208, 28) and measures
  // 796 by 244.
  const int W = clientRect.width - 2 * m, H = clientRect.height - 2 * m;
  list.setBounds(x0, y0, kLoopSeqListWidth, H - m - kLoopSeqStripHeight);
  strip.setBounds(x0, y0 + H - kLoopSeqStripHeight, kLoopSeqListWidth, kLoopSeqStripHeight);
  int x = x0 + kLoopSeqListWidth + m;
  // A gap of 0 keeps a label against its box, while m separates the groups. Starting at 208 with m
  // = 4, the steps box lands at 253 and the unit label at 297.
  const struct {
    qoCtrl* control;
    int width, gap;
  } header[] = {{&stepsLabel, 45, 0},     {&stepsBox, 40, m},   {&unitLabel, 35, 0},
                {&unitBox, 40, m},        {&startButton, 50, m}, {&stopButton, 50, m},
                {&parametersLabel, 50, 0}, {&parametersBox, 24, 0}};
  for (const auto& item : header) {
    item.control->setBounds(x, y0, item.width, h);
    x += item.width + item.gap;
  }
  view.setBounds(x0 + kLoopSeqListWidth + m, y0 + h + m, W - kLoopSeqListWidth - m, H - h - m);
  return true;
}

bool qocGuiwLoopSeq::drawContent(qoDraw& draw) {
  qoCtrl* const drawn[] = {&list,     &strip,   &startButton, &stopButton,      &stepsLabel,
                           &stepsBox, &unitLabel, &unitBox,   &parametersLabel, &parametersBox,
                           &view};
  for (qoCtrl* control : drawn) control->draw(&draw, 0, 0);
  return true;
}

int qocGuiwLoopSeq::controlsPointerDown(qoCtrlEvent* event) {
  if (!event || !patterns) return 0;
  const int x = event->x, y = event->y;
  // A press inside the list ends here even if the list does not take it. The view differs: a press
  // it declines goes on to the controls after it.
  if (list.hitTest(x, y)) return list.onMouseDown(event) != 0 ? 1 : 0;
  if (view.hitTest(x, y) && view.onPointerDown(event, this)) return 1;
  if (strip.hitTest(x, y)) return strip.onMouseDown(event) != 0 ? 1 : 0;
  for (qoCtrl* button : {(qoCtrl*)&startButton, (qoCtrl*)&stopButton})
    if (button->hitTest(x, y)) return trackPointer(event, button) ? 1 : 0;
  return 0;
}

// There is no hit test on this path: the first control that returns non-zero ends the pass, and
// the base class gets what is left.
int qocGuiwLoopSeq::offerToChildren(qoCtrlEvent* event) {
  if (view.onMouseMove(event) != 0) return 1;
  if (list.onMouseMove(event) != 0) return 1;
  if (strip.onMouseMove(event) != 0) return 1;
  return guiWinTool::offerToChildren(event);
}

int qocGuiwLoopSeq::controlsPointerUp(qoCtrlEvent* event) {
  if (view.onMouseUp(event) != 0) return 1;
  if (list.onMouseUp(event) != 0) return 1;
  if (strip.onMouseUp(event) != 0) return 1;
  return guiWinTool::controlsPointerUp(event);
}

int qocGuiwLoopSeq::controlsWheel(int steps) {
  return view.scrollTo(steps);
}

bool qocGuiwLoopSeq::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // A drop list choice is offered to the view first, with lParam as the chosen position. If the
  // view declines it, the id is still tried below.
  if (HIWORD(wParam) == qoDropListChosen && view.onControlCommand(window, id, (int)lParam))
    return requestRedraw();
  if (id == kList) {
    if (lParam == 8 || lParam == 9) {
      qocLoopPattern* chosen = list.selectedPattern();
      list.selectPattern(chosen);
      // The view must switch before the two calls below, as both read view.pattern().
      view.setPattern(chosen);
      // The mark stays only on the pattern that plays.
      setStepPosition(stepPosition);
      refreshValues();
      return requestRedraw();
    }
    if (lParam == 18) {
      // Read before updateScroll() and selected again after it, so the same pattern stays
      // selected.
      qocLoopPattern* moved = list.selectedPattern();
      list.updateScroll();
      list.selectPattern(moved);
      return markChanged(0);
    }
    // Other list codes count as handled and do not reach onControlCommand().
    return true;
  }
  return onControlCommand(id);
}

int qocGuiwLoopSeq::controlsEditedText(qoWin*, int id, qoStr text) {
  if (id == kList) {
    // Text the list refuses leaves the score unmarked.
    if (!list.commitCell(text)) return 0;
    markChanged(0);
    return 1;
  }
  if (view.onTextCommitted(id, 0, text)) {
    markChanged(0);
    return 1;
  }
  return 0;
}

bool qocGuiwLoopSeq::close() {
  // The switch model alone: the switch's own handling would close the
  // panel again.
  if (qocMainSw* switches = qocMainSw::instance()) switches->setOn(9, false);
  if (hwnd) destroyWindow();
  return true;
}

// The step is stored even when it is not shown. If step 5 plays while another pattern is in view,
// the view gets -1; choosing the playing pattern calls this again with 5 and the mark appears.
bool qocGuiwLoopSeq::setStepPosition(int step) {
  stepPosition = step;
  const qocLoopPattern* shown = view.pattern();
  return view.setPlayingStep(shown && shown == playing ? step : -1);
}

bool qocGuiwLoopSeq::play() {
  qocLoopPattern* pattern = list.selectedPattern();
  // The list may still name a pattern a new score has deleted.
  if (!patterns || !pattern || patterns->patterns.indexOf(pattern) < 0) {
    traceLog("E:%s:%d\n", "qocGuiwLoopSeq", __LINE__);
    return false;
  }
  suRack* rack = suRack::instance();
  double rate = rack ? rack->workstation.rateOf(1) : 0.0;
  // Without a wave device the rack has no rate; the clock divides by it.
  if (!(rate > 0.0)) rate = kDefaultRate;
  // Set before the first step arrives, since setStepPosition() marks a step only for this pattern.
  // The -1 clears the mark of an earlier run.
  playing = pattern;
  setStepPosition(-1);
  return patterns->start(pattern, kTempo, rate);
}

bool qocGuiwLoopSeq::stop() {
  if (!patterns) return false;
  // The playing pointer may stay as it is, because a step of -1 marks nothing in whichever pattern
  // is shown.
  setStepPosition(-1);
  return patterns->stop();
}

bool qocGuiwLoopSeq::markChanged(int) {
  if (qocMuiMain* host = qocMuiMain::instance()) host->setScoreModified();
  refreshValues();
  return requestRedraw();
}

bool qocGuiwLoopSeq::requestRedraw() {
  return redrawIfVisible() || true;
}

bool qocGuiwLoopSeq::refreshValues() {
  if (!patterns) return true;
  const qocLoopPattern* shown = view.pattern();
  stepsBox.setText(shown ? strFormat("%d", shown->meter.steps) : qoStr(""));
  unitBox.setText(shown ? strFormat("%d", shown->meter.stepsPerBeat) : qoStr(""));
  // The flag belongs to the set, so the box has a value even when no pattern is shown.
  parametersBox.setValue(patterns->showParameters ? 1 : 0);
  return updateEnabled();
}

bool qocGuiwLoopSeq::updateEnabled() {
  const bool shown = view.pattern() != nullptr;
  for (int id : {kCopy, kDelete})
    if (qoCtrl* button = strip.elementById(id)) button->setDisabled(!shown);
  if (qoCtrl* add = strip.elementById(kAdd)) add->setDisabled(false);
  qoCtrl* const needPattern[] = {&startButton, &stopButton, &stepsLabel,
                                 &stepsBox,    &unitLabel,  &unitBox};
  // These controls follow view.pattern(), so this has to run again after each change of the shown
  // pattern; refreshValues() ends with it for that reason.
  for (qoCtrl* control : needPattern) control->setDisabled(!shown);
  return true;
}

// True means the id was handled, not that playback began: a failed play() still counts as taken.
bool qocGuiwLoopSeq::onControlCommand(int id) {
  switch (id) {
    case kPlay:
      play();
      return true;
    case kStop:
      stop();
      return true;
    default:
      return false;
  }
}
