/*
 * Runs a spectrum analyser window whose settings object is the one source for what is shown.
 * Controls write a choice into the settings through controlsCommand, controlsEditedText or a
 * chosen list row; the view and the fields are then set again from the settings. Creating the
 * window posts a rate command and a tap to the workstation, whose drain runs them so that its
 * blocks feed the curves. Destroying the window posts the tap's removal. Whatever a block may be
 * reading is therefore changed or freed through the workstation's queue, and the workstation has
 * to be set before the window is created.
 */
#include "suGuiwTrAn.h"

#include <cstdio>
#include <new>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoPoint.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qocGuiSkin.h"
#include "suAnalysisSet.h"
#include "suAnalysisTap.h"
#include "suCommand.h"
#include "suGuiwControl.h"
#include "suTapListener.h"
#include "suTemperament.h"
#include "suWs.h"

namespace {

// Serves both as the window's class name and as the tag of its trace lines.
const char* const kTrAnTag = "suGuiwTrAn";

// Entry i - 1 is the label of widthCode i: code 1 reads 100Hz and code 8 reads 20kHz. The codes
// are stored in the settings, so the order here must not change.
const char* const kRangeTexts[8] = {"100Hz", "200Hz", "400Hz", "1kHz",
                                    "2kHz",  "4kHz",  "10kHz", "20kHz"};

// Without the shared skin (tests, early start-up) the window still needs a
// look to draw with.
qoColorSet* trAnStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  // Built at the first call that finds no skin and kept until the program ends, so the pointer
  // handed to the controls stays valid.
  static qoColorSet plain;
  return &plain;
}

// The tuning used when there is no workstation, or when its temperamentFor(0) gives none, so that
// notes and frequencies can still be converted.
const suTemperament& trAnEqualTuning() {
  static const suTemperament equal;
  return equal;
}

// Run by the drain, before the tap joins: the two curves take the rates of
// the blocks they are given (the formats may have changed while closed).
class suGuiwTrAnRateCommand : public suCommand {
public:
  explicit suGuiwTrAnRateCommand(suAnalysisSet* set) : suCommand(suWs::kindOwnCall, set), m_set(set) {}
  bool run(suWs* ws) override {
    // A rate of 0 or less means no usable format: the engine then keeps the rate it has.
    if (ws->outFormat.rate > 0.0) m_set->engines[suGuiwTrAn::kOutEngine].setSampleRate(ws->outFormat.rate);
    if (ws->inFormat.rate > 0.0) m_set->engines[suGuiwTrAn::kInEngine].setSampleRate(ws->inFormat.rate);
    return true;
  }

private:
  // Not owned. The settings must outlive the queued command, which is why the window's destructor
  // sends them through the same queue.
  suAnalysisSet* m_set;
};

// A new analysis size between two blocks, where no feed runs; the window
// hears of it with 1005.
class suGuiwTrAnSizeCommand : public suCommand {
public:
  suGuiwTrAnSizeCommand(suAnalysisSet* set, int bits, HWND window)
      : suCommand(suWs::kindOwnCall, set), m_set(set), m_bits(bits), m_window(window) {}
  // The window is told where the command is freed, on the interface
  // thread: a block's drain calls no window.
  ~suGuiwTrAnSizeCommand() override {
    // A command destroyed without having run, such as one the queue refused, posts nothing;
    // chooseSize puts the old size back itself in that case.
    if (m_ran && m_window) notifyWindow(m_window, suGuiwTrAn::kSyncId);
  }
  bool run(suWs*) override {
    // Set before the size is tried, so the window also hears of a setBits that failed and shows
    // what the settings hold then.
    m_ran = true;
    return m_set->setBits(m_bits);  // allocates nothing
  }

private:
  suAnalysisSet* m_set;
  int m_bits;
  HWND m_window;
  bool m_ran = false;
};

// Turns a chosen row into the value stored with it, which need not equal the row: row 0 of the
// range list holds 1, row 0 of the note list holds 0. A row outside the list gives -1, which the
// callers refuse.
int trAnKeyOfRow(const qoWinDropList& list, int row) {
  if (row < 0 || row >= list.choices.count()) return -1;
  return list.choices.valueAt(row).toInt();
}

}  // namespace

// The allocation may fail without an exception, so settings() can be null for the window's whole
// life and its users test for that.
suGuiwTrAn::suGuiwTrAn() : m_settings(new (std::nothrow) suAnalysisSet()) {
  className = kTrAnTag;
  title = "ｽﾍﾟｸﾄﾙｱﾅﾗｲｻﾞ";
  style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  layoutFollowsClient = true;
  // The sound-source controller's id for its sound windows.
  commandId = 101;
  // Has to be set before the controls and lists are made, as both take their look from it.
  look = trAnStyle();
  if (!m_settings) fail(__LINE__);
  if (suAnalysisSet* s = settings()) {
    // Nothing feeds the other two curves here.
    s->engines[2].enabled = false;
    s->engines[3].enabled = false;
  }
  createControls();
  fillDropLists();
}

// The order matters: the window goes while this class's overrides still answer, the tap is
// detached if that has not happened yet, and the view lets go of the settings before they are
// given away.
suGuiwTrAn::~suGuiwTrAn() {
  if (hwnd) destroyWindow();
  detachSettings();
  view.attachAnalysis(nullptr);
  // A block may be feeding them until the detach runs: the queue destroys
  // them after it.
  if (m_fed && workstation && m_settings && workstation->postDestroy(m_settings.get())) m_settings.release();
}

// Logs the line and answers false, so a caller can leave with one return statement.
bool suGuiwTrAn::fail(int line) const {
  traceLog("E:%s:%d\n", kTrAnTag, line);
  return false;
}

// ---- Controls

bool suGuiwTrAn::createControls() {
  qoColorSet* skin = look;
  struct Caption {
    qoCtrlType1* label;
    const char* text;
  };
  const Caption labels[] = {{&rangeLabel, "範囲"}, {&gridHzLabel, "ｸﾞﾘｯﾄﾞ(Hz)"}, {&pitchLabel, "音程"},
                            {&scaleLabel, "対数"}, {&inLabel, "IN"},            {&outLabel, "OUT"},
                            {&sensLabel, "感度"},  {&sizeLabel, "ﾋﾞｯﾄ数"}};
  for (const Caption& c : labels) c.label->attachText(skin, c.text, 1);
  pitchResetButton.attachWithText(skin, "±0");
  pitchResetButton.setId(kPitchResetId);
  struct Check {
    qoCtrlType26* check;
    int id;
  };
  const Check checks[] = {{&pitchCheck, kPitchCheckId}, {&scaleCheck, kScaleCheckId},
                          {&inCheck, kInCheckId},       {&outCheck, kOutCheckId}};
  for (const Check& c : checks) {
    c.check->setOwner(skin);
    c.check->setRange(0, 1);
    c.check->setId(c.id);
  }
  struct Field {
    qoCtrl* field;
    int id;
  };
  // A field carries the same id as the list it opens; controlsCommand tells a list's choice from a
  // field's note by the high word of wParam.
  const Field fields[] = {{&linearRangeField, kRangeListId}, {&octaveField, kOctaveListId},
                          {&noteField, kNoteListId},         {&sizeField, kSizeListId},
                          {&gridHzField, kGridHzId}};
  for (const Field& f : fields) {
    f.field->setOwner(skin);
    f.field->setId(f.id);
  }
  struct Slider {
    suGuiwSlider* slider;
    int id;
    bool isSigned;
  };
  const Slider sliders[] = {{&pitchSlider, kPitchSliderId, true},
                            {&inSlider, kInSliderId, true},
                            {&outSlider, kOutSliderId, true},
                            {&sensSlider, kSensSliderId, false}};
  // Unit values in steps of 1/10000: signed -1.0 .. 1.0, unsigned 0 .. 1.0.
  for (const Slider& s : sliders) {
    s.slider->setup(skin, s.isSigned ? -10000 : 0, 10000, 0);
    s.slider->setId(s.id);
  }
  view.setOwner(skin);
  view.setId(kViewId);
  return true;
}

// Each row holds a label and the value that goes into the settings, so that a stored value finds
// its label again. The lists are cleared first, and filling them twice doubles no row.
bool suGuiwTrAn::fillDropLists() {
  rangeList.choices.clear();
  octaveList.choices.clear();
  for (int i = 1; i <= 8; ++i) {
    rangeList.choices.add(kRangeTexts[i - 1], qoStr(i), 0);
    char text[16];
    snprintf(text, sizeof text, "%d oct", i);
    octaveList.choices.add(text, qoStr(i), 0);
  }
  noteList.choices.clear();
  for (int note = 0; note <= 127; ++note) noteList.choices.add(noteNumberText(note), qoStr(note), 0);
  sizeList.choices.clear();
  for (int bits = suAnalysisSet::kMinBits; bits <= suAnalysisSet::kMaxBits; ++bits)
    sizeList.choices.add(qoStr(bits), qoStr(bits), 0);
  if (look) {
    qoWinDropList* lists[] = {&rangeList, &octaveList, &noteList, &sizeList};
    for (qoWinDropList* list : lists) look->applyMarkImage(list);
  }
  return true;
}

// Opens the list at the field's rectangle with the row of markedValue marked. It does not wait for
// a choice: that arrives later in controlsCommand, with the id in the low word of wParam and the
// row in lParam.
bool suGuiwTrAn::openChoice(qoWinDropList& list, qoCtrl& field, int id, int markedValue) {
  if (!hwnd) return fail(__LINE__);
  const qoRect& r = field.rect;
  if (!list.open(this, this, id, r.x, r.y, r.width, r.height, list.choices.indexOfValue(markedValue)))
    return fail(__LINE__);
  return true;
}

// Tells whether the last layout put the control on show. The range and octave choices share one
// rectangle, so a hit test alone could not tell which of them was pressed.
bool suGuiwTrAn::isPlaced(const qoCtrl* control) const {
  for (const qoCtrl* c : m_placed)
    if (c == control) return true;
  return false;
}

// ---- The text's operations

bool suGuiwTrAn::openRangeList() {
  suAnalysisSet* s = settings();
  if (!s) return fail(__LINE__);
  return openChoice(rangeList, linearRangeField, kRangeListId, s->widthCode);
}

bool suGuiwTrAn::chooseRange(int row) {
  suAnalysisSet* s = settings();
  const int key = trAnKeyOfRow(rangeList, row);
  if (!s || key < 1) return fail(__LINE__);
  s->widthCode = key;
  // The width code must be stored before this, and applyToView comes after it to bring the new
  // width to the range bar and the display.
  s->updateWidth();
  return applyToView();
}

bool suGuiwTrAn::openNoteList() {
  suAnalysisSet* s = settings();
  if (!s) return fail(__LINE__);
  const suTemperament* tuning = workstation ? workstation->temperamentFor(0) : nullptr;
  if (!tuning) tuning = &trAnEqualTuning();
  return openChoice(noteList, noteField, kNoteListId, tuning->nearestNote(s->referenceHz));
}

bool suGuiwTrAn::chooseNote(int row) {
  suAnalysisSet* s = settings();
  const int key = trAnKeyOfRow(noteList, row);
  if (!s || key < 0) return fail(__LINE__);
  const suTemperament* tuning = workstation ? workstation->temperamentFor(0) : nullptr;
  if (!tuning) tuning = &trAnEqualTuning();
  // The frequency is stored, not the note number. Under another tuning the same setting may
  // therefore show a different nearest note.
  s->setReferenceHz(tuning->noteFrequency(key));
  return applyToView();
}

// With a tap attached the size is changed by a command between two blocks; without one nothing
// feeds the engines and they are resized here directly.
bool suGuiwTrAn::chooseSize(int row) {
  suAnalysisSet* s = settings();
  const int key = trAnKeyOfRow(sizeList, row);
  if (!s || key < suAnalysisSet::kMinBits || key > suAnalysisSet::kMaxBits) return fail(__LINE__);
  if (m_tap && workstation) {
    // The engines' blocks are reallocated: not while a block feeds them.
    // The choice shows the size at once; the engines take it at the drain.
    suGuiwTrAnSizeCommand* command = new (std::nothrow) suGuiwTrAnSizeCommand(s, key, hwnd);
    // Kept so that a failed post can restore it: the size field would otherwise show a size the
    // engines never took.
    const int before = s->bits;
    s->bits = key;
    // A refused command has already been destroyed by postCommand, so it must not be deleted here.
    if (!command || !workstation->postCommand(command)) {
      s->bits = before;
      return fail(__LINE__);
    }
  } else if (!s->setBits(key)) {
    return fail(__LINE__);
  }
  resyncControls();
  return updateStates();
}

// Here the range bar is the source of the start: applyWidth gives it the new page, then
// startChanged writes its position into the settings and shows what they accepted. The axis kind
// is not read again, so a change of logAxis needs reapply instead.
bool suGuiwTrAn::applyToView() {
  view.applyWidth();
  view.startChanged();
  view.setRect(view.rect);
  requestRedraw();
  return resyncControls();
}

// For a drag of the range bar, which has already moved: its position goes into the settings. No
// field shows the start, so none is set again.
bool suGuiwTrAn::redrawView() {
  view.startChanged();
  return requestRedraw() || true;
}

bool suGuiwTrAn::openOctaveList() {
  suAnalysisSet* s = settings();
  if (!s) return fail(__LINE__);
  // The fraction is cut off, as the view does for its width: 2.7 octaves mark the row of 2.
  return openChoice(octaveList, octaveField, kOctaveListId, static_cast<int>(s->logOctaves));
}

bool suGuiwTrAn::chooseOctaves(int row) {
  suAnalysisSet* s = settings();
  const int key = trAnKeyOfRow(octaveList, row);
  if (!s || key < 1) return fail(__LINE__);
  // On the log axis the view counts in 1/1000 octave, so a choice of 3 becomes a page of 3000
  // units.
  s->logOctaves = key;
  return reapply();
}

// Needed when the axis kind changes: attachAnalysis is where the view reads it and sets bounds,
// total, width and start anew, and the layout then swaps the range choice for the octave choice or
// back.
bool suGuiwTrAn::reapply() {
  view.attachAnalysis(settings());
  applyToView();
  layoutControls();
  return resyncControls();
}

// Stores the pointer and nothing more; setOwner also tells the view. It must not change while a
// tap is attached, since detachSettings posts the removal to the workstation held at that moment.
bool suGuiwTrAn::setWorkstation(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwTrAn::refreshView() {
  applyToView();
  return true;
}

bool suGuiwTrAn::setOwner(qoWin* owner, suWs* station) {
  ownerWindow = owner;
  setWorkstation(station);
  // Comes before attachAnalysis, which takes the bounds of the log axis from the workstation's
  // tuning.
  view.attachWorkstation(station);
  view.attachAnalysis(settings());
  applyToView();
  return true;
}

// A level slider can be used while its curve is enabled; without settings both are disabled.
bool suGuiwTrAn::updateStates() {
  const suAnalysisSet* s = settings();
  inSlider.setDisabled(!s || !s->engines[kInEngine].enabled);
  outSlider.setDisabled(!s || !s->engines[kOutEngine].enabled);
  return true;
}

// Copies the settings into the controls and writes nothing back. Without settings the fields keep
// their contents and just the slider states are set.
bool suGuiwTrAn::resyncControls() {
  const suAnalysisSet* s = settings();
  if (!s) return updateStates();
  const suTemperament* tuning = workstation ? workstation->temperamentFor(0) : nullptr;
  if (!tuning) tuning = &trAnEqualTuning();
  scaleCheck.setValue(s->logAxis ? 1 : 0);
  linearRangeField.setText(rangeList.choices.labelForValue(s->widthCode));
  octaveField.setText(octaveList.choices.labelForValue(static_cast<int>(s->logOctaves)));
  // Two decimals, so 440 reads 440.00; the text editor of the field starts from this same text.
  gridHzField.setText(strFormat("%.02lf", s->referenceHz));
  noteField.setText(noteList.choices.labelForValue(tuning->nearestNote(s->referenceHz)));
  pitchCheck.setValue(s->pitchOn ? 1 : 0);
  inCheck.setValue(s->engines[kInEngine].enabled ? 1 : 0);
  outCheck.setValue(s->engines[kOutEngine].enabled ? 1 : 0);
  pitchSlider.setValueScaled(s->pitch);
  inSlider.setValueScaled(s->engines[kInEngine].inputLevel);
  outSlider.setValueScaled(s->engines[kOutEngine].inputLevel);
  sensSlider.setValueScaled(s->sensitivity);
  sizeField.setText(sizeList.choices.labelForValue(s->bits));
  return updateStates();
}

// Places one row above the view and one below it, and rebuilds m_placed, which decides what is
// drawn and what can be pressed. A control left out of it is neither.
bool suGuiwTrAn::layoutControls() {
  m_placed.clear();
  const int g = look ? look->layout.cellGap : 4;
  const int r = look ? look->layout.rowHeight : 20;
  const int left = g;
  const int width = clientRect.width - 2 * g;
  const int height = clientRect.height - 2 * g;
  const suAnalysisSet* s = settings();
  const bool logarithmic = s && s->logAxis;
  int x = left, y = g;
  // Places a control at x, y and moves x past it. Both are captured by reference, so setting them
  // again below starts the second row.
  auto put = [&](qoCtrl& c, int w) {
    c.setBounds(x, y, w, r);
    m_placed.push_back(&c);
    x += w;
  };
  auto gap = [&]() { x += g; };

  put(rangeLabel, 35);
  // Both choices stand in the same place; only the current axis's shows.
  linearRangeField.setBounds(x, y, 80, r);
  octaveField.setBounds(x, y, 80, r);
  m_placed.push_back(logarithmic ? static_cast<qoCtrl*>(&octaveField) : &linearRangeField);
  x += 80;
  gap();
  put(gridHzLabel, 60);
  put(gridHzField, 70);
  gap();
  put(noteField, 80);
  gap();
  put(pitchLabel, 35);
  put(pitchCheck, 24);
  gap();
  put(pitchSlider, 100);
  gap();
  put(pitchResetButton, 30);
  gap();
  put(scaleLabel, 35);
  put(scaleCheck, 24);

  const int viewTop = y + r + g;
  // Each row takes its height and one gap. With a client area of 1000 x 240, rows of 20 and gaps
  // of 4, height is 232, the view stands at 28 and is 232 - 48 = 184 high, and the lower row
  // starts at 216 and ends one gap above the edge.
  const int viewHeight = height - 2 * (r + g);
  view.setBounds(left, viewTop, width > 0 ? width : 0, viewHeight > 0 ? viewHeight : 0);
  m_placed.push_back(&view);

  x = left;
  y = viewTop + (viewHeight > 0 ? viewHeight : 0) + g;
  put(inLabel, 20);
  put(inCheck, 24);
  gap();
  put(inSlider, 100);
  gap();
  put(outLabel, 35);
  put(outCheck, 24);
  gap();
  put(outSlider, 100);
  gap();
  put(sensLabel, 35);
  put(sensSlider, 100);
  gap();
  put(sizeLabel, 45);
  put(sizeField, 45);
  return true;
}

bool suGuiwTrAn::closeDown() {
  if (hwnd) destroyWindow();
  return true;
}

// ---- Attaching the settings to the workstation

bool suGuiwTrAn::attachSettings() {
  suAnalysisSet* s = settings();
  // A second call while attached changes nothing, and a missing workstation is no failure: the
  // window then works without curves being fed.
  if (m_tap || !workstation) return true;
  if (!s) return fail(__LINE__);
  suGuiwTrAnRateCommand* rates = new (std::nothrow) suGuiwTrAnRateCommand(s);
  if (!rates || !workstation->postCommand(rates)) return fail(__LINE__);
  suAnalysisTap* tap = new (std::nothrow) suAnalysisTap(s);
  if (!tap) return fail(__LINE__);
  // postCommand destroys a command it refuses, never the listener.
  if (!workstation->postAddTap(tap)) {
    delete tap;
    return fail(__LINE__);
  }
  m_tap = tap;
  // Stays set after a detach, because the removal is merely queued then: it makes the destructor
  // hand the settings to the queue instead of freeing them at once.
  m_fed = true;
  return true;
}

bool suGuiwTrAn::detachSettings() {
  suTapListener* tap = m_tap;
  // Cleared before anything is posted, so that the destructor's call after onDestroying does not
  // remove the same tap twice.
  m_tap = nullptr;
  if (!tap) return true;
  // A block may be feeding it now: it leaves the listeners, and is
  // destroyed, between two blocks.
  if (!workstation || !workstation->postRemoveTapAndDestroy(tap, tap)) return fail(__LINE__);
  return true;
}

// ---- Tool-window hooks

bool suGuiwTrAn::preferredSize(int& width, int& height) {
  // The size of the client area; addFrame adds the border and title bar.
  width = 1000;
  height = 240;
  return true;
}

bool suGuiwTrAn::addFrame(qoSize& size) {
  // The adjusted rectangle usually has a negative left and top, so the size is taken as a
  // difference: with 8 pixels on each side, left is -8, right is 1008 and the width 1016. FALSE
  // stands for a window without a menu.
  RECT frame = {0, 0, size.width, size.height};
  if (!AdjustWindowRectEx(&frame, style, FALSE, exStyle)) return guiWinTool::addFrame(size);
  size.width = frame.right - frame.left;
  size.height = frame.bottom - frame.top;
  return true;
}

bool suGuiwTrAn::onLayout() { return layoutControls(); }

bool suGuiwTrAn::drawContent(qoDraw& draw) {
  const COLORREF back = look ? look->colour(qoColorSet::kSoundBackground) : RGB(30, 30, 30);
  RECT all = {0, 0, clientRect.width, clientRect.height};
  draw.fillRect(all, back);
  for (qoCtrl* c : m_placed) c->draw(&draw, 0, 0);
  return true;
}

// Gives the press to the first placed control under the pointer. A press on a choice counts as
// taken even when its list fails to open, hence the "|| true".
int suGuiwTrAn::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  auto hit = [&](qoCtrl& c) { return isPlaced(&c) && c.hitTest(x, y); };
  // Windows tells the window that had the focus of its loss before the press is acted on.
  if (hwnd) SetFocus(hwnd);
  if (hit(linearRangeField)) return openRangeList() || true;
  if (hit(octaveField)) return openOctaveList() || true;
  if (hit(noteField)) return openNoteList() || true;
  if (hit(sizeField)) {
    const suAnalysisSet* s = settings();
    openChoice(sizeList, sizeField, kSizeListId, s ? s->bits : -1);
    return 1;
  }
  if (hit(gridHzField)) {
    beginElementEditWithText(0, kGridHzId, &gridHzField, gridHzField.text());
    return 1;
  }
  suGuiwSlider* sliders[] = {&pitchSlider, &inSlider, &outSlider, &sensSlider};
  for (suGuiwSlider* s : sliders) {
    if (!hit(*s)) continue;
    // A disabled slider still takes the press, so that it goes to nothing else.
    if (s->disabled) return 1;
    s->onMouseDown(event);
    // The release must come back here wherever it happens.
    event->captureMouse();
    return 1;
  }
  qoCtrl* buttons[] = {&pitchCheck, &pitchResetButton, &scaleCheck, &inCheck, &outCheck};
  for (qoCtrl* c : buttons)
    if (hit(*c)) return trackPointer(event, c) ? 1 : 0;
  if (hit(view)) return view.onMouseDown(event) != 0 ? 1 : 0;
  return 0;
}

// Sliders hear of a move just while they are dragged, but the placed view hears of each one, as it
// also follows the hover. The answers are joined with |= and not ||, which would skip the later
// calls once one had taken the move.
int suGuiwTrAn::offerToChildren(qoCtrlEvent* event) {
  if (!event) return 0;
  int taken = 0;
  suGuiwSlider* sliders[] = {&pitchSlider, &inSlider, &outSlider, &sensSlider};
  for (suGuiwSlider* s : sliders)
    if (s->isBusy()) taken |= s->onMouseMove(event);
  if (isPlaced(&view)) taken |= view.onMouseMove(event);
  taken |= guiWinTool::offerToChildren(event);
  return taken;
}

int suGuiwTrAn::controlsPointerUp(qoCtrlEvent* event) {
  int taken = 0;
  suGuiwSlider* sliders[] = {&pitchSlider, &inSlider, &outSlider, &sensSlider};
  for (suGuiwSlider* s : sliders)
    if (s->isBusy()) {
      // Asked of busy sliders alone, wherever the pointer is by now; the capture taken at the
      // press is given back here. The view releases its own capture.
      taken |= s->onMouseUp(event);
      if (event) event->releaseMouse();
    }
  if (isPlaced(&view)) taken |= view.onMouseUp(event);
  taken |= guiWinTool::controlsPointerUp(event);
  return taken;
}

// Brings a slider's whole steps back to the unit value: 2500 becomes 0.25 and -10000 becomes -1.0.
// An id that belongs to no slider changes nothing and gives false.
bool suGuiwTrAn::takeSlider(int id) {
  suAnalysisSet* s = settings();
  if (!s) return fail(__LINE__);
  switch (id) {
    case kPitchSliderId:
      return s->setPitch(pitchSlider.value() / 10000.0);
    case kOutSliderId:
      return s->engines[kOutEngine].setInputLevel(outSlider.value() / 10000.0);
    case kInSliderId:
      return s->engines[kInEngine].setInputLevel(inSlider.value() / 10000.0);
    case kSensSliderId:
      return s->setSensitivity(sensSlider.value() / 10000.0);
    default:
      return false;
  }
}

// For a list's choice lParam is the row; for the controls it is the notification code. A failed
// choice is logged where it fails and still counts as handled here.
bool suGuiwTrAn::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = static_cast<int>(lParam);
  if (HIWORD(wParam) == qoDropListChosen) {
    switch (id) {
      case kRangeListId:
        chooseRange(code);
        return true;
      case kNoteListId:
        chooseNote(code);
        return true;
      case kOctaveListId:
        chooseOctaves(code);
        return true;
      case kSizeListId:
        chooseSize(code);
        return true;
      default:
        return guiWinTool::controlsCommand(window, wParam, lParam);
    }
  }
  suAnalysisSet* s = settings();
  // The switches report a click at their release (1); their press and
  // release notes are progress only.
  const bool progress = code == suGuiwControl::kPressed || code == suGuiwControl::kReleased;
  switch (id) {
    case kSyncId:
      // Comes from the size command once it has been freed, so the size field shows what the
      // settings hold after the drain.
      return resyncControls();
    case kScaleCheckId:
      if (!s || progress) return true;
      s->logAxis = s->logAxis ? 0 : 1;
      return reapply();
    case kPitchSliderId:
    case kSensSliderId:
      // Written while it moves and at its release, which may come without
      // a move before it.
      if (code != suGuiwControl::kChanging && code != suGuiwControl::kChanged) return true;
      takeSlider(id);
      if (code == suGuiwControl::kChanged) return updateStates();
      return id == kSensSliderId ? resyncControls() : true;
    case kOutSliderId:
    case kInSliderId:
      if (code != suGuiwControl::kChanging && code != suGuiwControl::kChanged) return true;
      takeSlider(id);
      // Sets the slider from the level the engine holds after the call, so the two agree if the
      // engine limits the value.
      return resyncControls();
    case kPitchResetId:
      if (!s || progress) return true;
      s->setPitch(0.0);
      return resyncControls();
    case kPitchCheckId:
      if (!s || progress) return true;
      s->pitchOn = s->pitchOn ? 0 : 1;
      return resyncControls();
    case kOutCheckId:
    case kInCheckId: {
      if (!s || progress) return true;
      waveSpectrum& engine = s->engines[id == kOutCheckId ? kOutEngine : kInEngine];
      // The view skips a curve that is not enabled, and the resync below enables or disables its
      // level slider to match.
      engine.enabled = !engine.enabled;
      return resyncControls();
    }
    // The view's cursor notes (6, 7, 8 and 17) leave the high word 0 and so fall through to the
    // plain true.
    case kViewId:
      // The range bar's drag: code 2 in the high word, the step below.
      if (((lParam >> 16) & 0xFFFF) == suGuiwControl::kThumbDragged) return redrawView();
      return true;
    default:
      return guiWinTool::controlsCommand(window, wParam, lParam);
  }
}

int suGuiwTrAn::controlsEditedText(qoWin* window, int id, qoStr text) {
  if (id != kGridHzId) return guiWinTool::controlsEditedText(window, id, text);
  suAnalysisSet* s = settings();
  if (!s) return fail(__LINE__);
  // The settings hold the value to 1.0 .. 9999.99 Hz; empty is the default.
  // A text that gives no finite number ("1e999", "nan") changes nothing.
  double hz = 440.0;
  if (text.length() == 0 || typedNumber(text, &hz)) s->setReferenceHz(hz);
  // Runs for a refused text too, which puts the stored frequency back into the field. A typed
  // 20000 is held to the upper limit and shows as 9999.99.
  applyToView();
  return 1;
}

// The answer of attachSettings is not passed on: a window that could not be attached still opens,
// with its controls working. The closing reapply then takes axis, width and start from the
// settings and lays out the controls.
bool suGuiwTrAn::onCreated() {
  applyToView();
  attachSettings();
  return reapply();
}

// Drops a drag still under way, whose flags would otherwise outlive the window in the view. The
// settings stay with the object, so creating the window again attaches them anew.
bool suGuiwTrAn::onDestroying() {
  view.releasePresses();
  return detachSettings();
}
