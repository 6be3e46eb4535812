/*
 * Writes the filter dialog's edits straight into a bound filter record and keeps its controls in
 * step with it. Switches and sliders arrive through controlsCommand, typed numbers through
 * controlsEditedText, and both end in a setter that stores the value, runs the filter's update
 * where there is one and calls afterChange. That rebuilds the current track, redraws the page and
 * reads the filter back into the controls. The page, state and filter pointers set by bind are
 * borrowed, so they must stay valid until another bind replaces them.
 */
#include "suGuiwToneFilterBand.h"

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qocGuiSkin.h"
#include "suFilterStage.h"
#include "suGuiwControl.h"
#include "suGuiwToneTrack.h"
#include "suToneTrack.h"
#include "suVoiceSetup.h"

namespace {

const char* const kFilterBandTag = "suGuiwToneFilterBand";

// Gives a usable colour set even when no skin exists: the fallback is a function static, so the
// pointer kept in look stays valid for the rest of the program.
qoColorSet* filterBandStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

}  // namespace

// The three pointers start null, so every setter refuses until bind supplies a filter.
suGuiwToneFilterBand::suGuiwToneFilterBand() : page(nullptr), state(nullptr), filter(nullptr) {
  className = kFilterBandTag;
  title = "ﾌｨﾙﾀ";
  look = filterBandStyle();
  qoColorSet* skin = look;
  struct Caption {
    qoCtrlType1* label;
    const char* text;
  };
  const Caption labels[] = {{&hzHeader, "周波数"}, {&gainHeader, "ｹﾞｲﾝ"}, {&highLabel, "HPF"},
                            {&lowLabel, "LPF"},    {&bandLabel, "BPF"},   {&widthLabel, "ﾊﾞﾝﾄﾞ幅(Hz)"}};
  for (const Caption& c : labels) c.label->attachText(skin, c.text, 1);
  qoCtrlType26* checks[] = {&highCheck, &lowCheck, &bandCheck};
  const int checkIds[] = {kHighCheckId, kLowCheckId, kBandCheckId};
  // The id arrays here and below run parallel to the control arrays; a new entry must take the
  // same position in both, or a control reports under another one's id.
  for (int i = 0; i < 3; ++i) {
    checks[i]->setOwner(skin);
    checks[i]->setRange(0, 1);
    checks[i]->setId(checkIds[i]);
  }
  qoCtrlType20* fields[] = {&highField, &lowField, &bandField, &widthField};
  const int fieldIds[] = {kHighFieldId, kLowFieldId, kBandFieldId, kWidthFieldId};
  for (int i = 0; i < 4; ++i) {
    fields[i]->setOwner(skin);
    fields[i]->setId(fieldIds[i]);
  }
  suGuiwSlider* sliders[] = {&highSlider, &lowSlider, &bandSlider};
  const int sliderIds[] = {kHighSliderId, kLowSliderId, kBandSliderId};
  for (int i = 0; i < 3; ++i) {
    sliders[i]->setup(skin, -100, 100, 0);
    sliders[i]->setId(sliderIds[i]);
  }
  closeButton.attachWithText(skin, "閉じる");
  // With filter still null this disables the inputs, so the dialog starts inert.
  refresh();
}

// The window is destroyed in the destructor body, while the member controls still exist; they are
// destroyed only after the body ends.
suGuiwToneFilterBand::~suGuiwToneFilterBand() {
  if (hwnd) destroyWindow();
}

// Only the ten inputs are switched. The captions and the close button are left out, so the dialog
// can be closed while no filter is bound.
bool suGuiwToneFilterBand::refresh() {
  const bool off = filter == nullptr;
  qoCtrl* controls[] = {&highCheck,  &lowCheck,   &bandCheck,  &highField, &lowField,
                        &bandField,  &widthField, &highSlider, &lowSlider, &bandSlider};
  for (qoCtrl* c : controls) c->setDisabled(off);
  return true;
}

// The values are read back after the rebuild, so the controls show what the filter holds rather
// than what was typed or dragged.
bool suGuiwToneFilterBand::afterChange() {
  applyChange();
  return showValues();
}

// The cutoff is stored before the update runs, so that the update works from the new value; the
// low-pass and band-pass setters keep the same order.
bool suGuiwToneFilterBand::setHighPassHz(double hz) {
  if (!filter) return false;
  filter->setHighPassCutoff(hz);
  filter->updateHighPass();
  return afterChange();
}

bool suGuiwToneFilterBand::setLowPassHz(double hz) {
  if (!filter) return false;
  filter->setLowPassCutoff(hz);
  filter->updateLowPass();
  return afterChange();
}

bool suGuiwToneFilterBand::setBandPassHz(double hz) {
  if (!filter) return false;
  filter->setBandPassCentre(hz);
  filter->updateBandPass();
  return afterChange();
}

bool suGuiwToneFilterBand::setBandWidth(double hz) {
  if (!filter) return false;
  // The width setter updates the band-pass pair itself.
  filter->setBandPassWidth(hz);
  return afterChange();
}

// The three gain setters share one updateGains call, unlike the frequencies, which have an update
// per band.
bool suGuiwToneFilterBand::setHighPassGain(int step) {
  if (!filter) return false;
  filter->setHighPassGain(step);
  filter->updateGains();
  return afterChange();
}

bool suGuiwToneFilterBand::setLowPassGain(int step) {
  if (!filter) return false;
  filter->setLowPassGain(step);
  filter->updateGains();
  return afterChange();
}

bool suGuiwToneFilterBand::setBandPassGain(int step) {
  if (!filter) return false;
  filter->setBandPassGain(step);
  filter->updateGains();
  return afterChange();
}

// A switch is a plain flag on the filter with no update of its own; the rebuild in applyChange
// follows directly.
bool suGuiwToneFilterBand::setHighPassOn(bool on) {
  if (!filter) return false;
  filter->highPassOn = on;
  return afterChange();
}

bool suGuiwToneFilterBand::setLowPassOn(bool on) {
  if (!filter) return false;
  filter->lowPassOn = on;
  return afterChange();
}

bool suGuiwToneFilterBand::setBandPassOn(bool on) {
  if (!filter) return false;
  filter->bandPassOn = on;
  return afterChange();
}

double suGuiwToneFilterBand::highPassHz() const { return filter ? filter->highPassCutoff() : 0.0; }
double suGuiwToneFilterBand::lowPassHz() const { return filter ? filter->lowPassCutoff() : 0.0; }
double suGuiwToneFilterBand::bandPassHz() const { return filter ? filter->bandPassCentre() : 0.0; }
double suGuiwToneFilterBand::bandWidth() const { return filter ? filter->bandPassWidth() : 0.0; }
int suGuiwToneFilterBand::highPassGain() const { return filter ? filter->highPassGain() : 0; }
int suGuiwToneFilterBand::lowPassGain() const { return filter ? filter->lowPassGain() : 0; }
int suGuiwToneFilterBand::bandPassGain() const { return filter ? filter->bandPassGain() : 0; }
bool suGuiwToneFilterBand::highPassOn() const { return filter && filter->highPassOn; }
bool suGuiwToneFilterBand::lowPassOn() const { return filter && filter->lowPassOn; }
bool suGuiwToneFilterBand::bandPassOn() const { return filter && filter->bandPassOn; }

// With a state but no current track, or one that its list doesn't hold, this returns before the
// page redraw. Without a state it goes straight to the redraw. The answer is true in each case.
bool suGuiwToneFilterBand::applyChange() {
  if (state) {
    suToneTrack* track = state->currentTrack;
    // The pointer is looked up in the list before it is used, so a track that has left the list is
    // not touched.
    if (!track || state->tracks.indexOf(track) < 0) return true;
    track->rebuild();
  }
  if (page) page->redrawPage();
  return true;
}

// The pointers are replaced before showValues, which reads the new filter. Whoever frees the
// filter must first bind null here, because a later edit would write through the old pointer.
bool suGuiwToneFilterBand::bind(suGuiwToneTrack* owner, suVoiceSetup* setup, suFilterStage* record) {
  page = owner;
  state = setup;
  filter = record;
  showValues();
  if (hwnd) requestRedraw();
  return true;
}

// Without a filter the copying is skipped: the controls keep their last values and refresh
// disables them.
bool suGuiwToneFilterBand::showValues() {
  if (filter) {
    // Fields carry two decimals, so a stored 1760.456 is shown as 1760.46 while the filter keeps
    // its full value.
    widthField.setText(strFormat("%.02lf", filter->bandPassWidth()));
    highField.setText(strFormat("%.02lf", filter->highPassCutoff()));
    lowField.setText(strFormat("%.02lf", filter->lowPassCutoff()));
    bandField.setText(strFormat("%.02lf", filter->bandPassCentre()));
    highCheck.setValue(filter->highPassOn ? 1 : 0);
    lowCheck.setValue(filter->lowPassOn ? 1 : 0);
    bandCheck.setValue(filter->bandPassOn ? 1 : 0);
    highSlider.setValue(filter->highPassGain());
    lowSlider.setValue(filter->lowPassGain());
    bandSlider.setValue(filter->bandPassGain());
  }
  if (hwnd) requestRedraw();
  return refresh();
}

bool suGuiwToneFilterBand::preferredSize(int& width, int& height) {
  width = 340;
  height = 210;
  return true;
}

// Worked example for a 340 by 210 client with gap 4 and row height 20: the frequency column starts
// at 94, the sliders at 178 with width 154, the header is at y 8, the bands at 32, 56 and 80, and
// the width row at 104. The frame is then 332 by 124 from (4, 4), and the close button sits at
// (276, 186).
bool suGuiwToneFilterBand::onLayout() {
  const int g = look ? look->layout.cellGap : 4;
  // A row height of zero or less falls back to 20, since the rows would otherwise land on top of
  // each other.
  const int r = look && look->layout.rowHeight > 0 ? look->layout.rowHeight : 20;
  const int pitch = r + g;
  const int left = g;
  const int top = g;
  const int width = clientRect.width - 2 * g;
  const int bottomRow = clientRect.height - g - r;
  // The frequency column starts 90 in and is 80 wide; the gain slider
  // takes the rest of the row.
  const int hzX = left + 90;
  const int gainX = hzX + 80 + g;
  // Goes negative in a narrow window: a client 180 wide gives -6, which the setBounds calls below
  // turn into 0.
  const int gainW = left + width - g - gainX;
  int y = top + g;
  hzHeader.setBounds(hzX, y, 80, r);
  gainHeader.setBounds(gainX, y, gainW > 0 ? gainW : 0, r);
  struct Row {
    qoCtrl* label;
    qoCtrl* check;
    qoCtrl* field;
    qoCtrl* slider;
  };
  const Row rows[] = {{&highLabel, &highCheck, &highField, &highSlider},
                      {&lowLabel, &lowCheck, &lowField, &lowSlider},
                      {&bandLabel, &bandCheck, &bandField, &bandSlider}};
  for (const Row& row : rows) {
    y += pitch;
    row.label->setBounds(left + g, y, 40, r);
    // The check ends one gap before the frequency field, at 90 in the example.
    row.check->setBounds(hzX - 24 - g, y, 24, r);
    row.field->setBounds(hzX, y, 80, r);
    row.slider->setBounds(gainX, y, gainW > 0 ? gainW : 0, r);
  }
  y += pitch;
  // This row has no check, so its caption runs on through the check column.
  widthLabel.setBounds(left + g, y, hzX - left - 2 * g, r);
  widthField.setBounds(hzX, y, 80, r);
  const int areaBottom = y + r + g;
  bandArea = qoRect(left, top, width > 0 ? width : 0, areaBottom - top);
  closeButton.setBounds(left + width - 60, bottomRow, 60, r);
  return true;
}

// The background goes first because it covers the whole client area; the frame and the controls
// are painted over it.
bool suGuiwToneFilterBand::drawContent(qoDraw& draw) {
  const COLORREF back = look ? look->colour(qoColorSet::kSoundBackground) : RGB(30, 30, 30);
  RECT all = {0, 0, clientRect.width, clientRect.height};
  draw.fillRect(all, back);
  const COLORREF frame = look ? look->sound.frame : RGB(255, 200, 150);
  const qoRect& a = bandArea;
  // The far edges lie at position plus size minus one, so the frame stays inside the area. An area
  // of one pixel or less in either direction gets no frame.
  if (a.width > 1 && a.height > 1) {
    draw.line(a.x, a.y, a.x + a.width - 1, a.y, frame);
    draw.line(a.x + a.width - 1, a.y, a.x + a.width - 1, a.y + a.height - 1, frame);
    draw.line(a.x + a.width - 1, a.y + a.height - 1, a.x, a.y + a.height - 1, frame);
    draw.line(a.x, a.y + a.height - 1, a.x, a.y, frame);
  }
  qoCtrl* controls[] = {&hzHeader,   &gainHeader, &highLabel,  &lowLabel,   &bandLabel,
                        &widthLabel, &highCheck,  &lowCheck,   &bandCheck,  &highField,
                        &lowField,   &bandField,  &widthField, &highSlider, &lowSlider,
                        &bandSlider, &closeButton};
  for (qoCtrl* c : controls) c->draw(&draw, 0, 0);
  return true;
}

// Answers 1 when the press is used up. The close button is tested first and doesn't depend on a
// bound filter.
int suGuiwToneFilterBand::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  if (closeButton.hitTest(x, y)) {
    closeWindow();
    return 1;
  }
  suGuiwSlider* sliders[] = {&highSlider, &lowSlider, &bandSlider};
  for (suGuiwSlider* s : sliders) {
    if (!s->hitTest(x, y)) continue;
    // A press on a disabled slider is swallowed without starting a drag.
    if (s->disabled) return 1;
    s->onMouseDown(event);
    // The release must come back here wherever it happens.
    event->captureMouse();
    return 1;
  }
  // A check doesn't flip here; that happens when its command reaches controlsCommand. A disabled
  // check answers 0, whereas a disabled slider or field answers 1.
  qoCtrl* checks[] = {&highCheck, &lowCheck, &bandCheck};
  for (qoCtrl* c : checks)
    if (c->hitTest(x, y)) return !c->disabled && trackPointer(event, c) ? 1 : 0;
  qoCtrlType20* fields[] = {&highField, &lowField, &bandField, &widthField};
  for (qoCtrlType20* f : fields) {
    if (!f->hitTest(x, y)) continue;
    // Editing starts from the shown text, under the field's own id, by which controlsEditedText
    // tells the fields apart.
    if (!f->disabled) beginElementEditWithText(0, f->id(), f, f->text());
    return 1;
  }
  return 0;
}

// A slider being dragged gets the move without a hit test, so the drag goes on when the pointer
// leaves it. The base class is offered the event as well, whatever the slider answered.
int suGuiwToneFilterBand::offerToChildren(qoCtrlEvent* event) {
  if (!event) return 0;
  int taken = 0;
  suGuiwSlider* sliders[] = {&highSlider, &lowSlider, &bandSlider};
  for (suGuiwSlider* s : sliders)
    if (s->isBusy()) taken |= s->onMouseMove(event);
  taken |= guiWinTool::offerToChildren(event);
  return taken;
}

// Ends the drag begun in controlsPointerDown and gives back the mouse capture taken there. The
// base class still sees the release, as it handles the other controls.
int suGuiwToneFilterBand::controlsPointerUp(qoCtrlEvent* event) {
  int taken = 0;
  suGuiwSlider* sliders[] = {&highSlider, &lowSlider, &bandSlider};
  for (suGuiwSlider* s : sliders)
    if (s->isBusy()) {
      taken |= s->onMouseUp(event);
      if (event) event->releaseMouse();
    }
  taken |= guiWinTool::controlsPointerUp(event);
  return taken;
}

// The control id is the low word of wParam and the report code is lParam. Reports from this
// dialog's own switches and sliders count as handled even when they change nothing.
bool suGuiwToneFilterBand::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = static_cast<int>(lParam);
  // A switch reports its press and release as progress; the click flips.
  const bool progress = code == suGuiwControl::kPressed || code == suGuiwControl::kReleased;
  switch (id) {
    case kHighCheckId:
      // The new state is the opposite of the filter's flag, not of the check's. Unbound, the flag
      // reads false and the setter refuses the resulting true.
      if (!progress) setHighPassOn(!highPassOn());
      return true;
    case kLowCheckId:
      if (!progress) setLowPassOn(!lowPassOn());
      return true;
    case kBandCheckId:
      if (!progress) setBandPassOn(!bandPassOn());
      return true;
    // The gain follows the slider while it moves; the release adds nothing.
    case kHighSliderId:
      if (code == suGuiwControl::kChanging) setHighPassGain(highSlider.value());
      return true;
    case kLowSliderId:
      if (code == suGuiwControl::kChanging) setLowPassGain(lowSlider.value());
      return true;
    case kBandSliderId:
      if (code == suGuiwControl::kChanging) setBandPassGain(bandSlider.value());
      return true;
    default:
      return guiWinTool::controlsCommand(window, wParam, lParam);
  }
}

// An emptied high-pass field sets 110, text that is no number leaves the filter alone, and any
// other number goes to the setter.
int suGuiwToneFilterBand::controlsEditedText(qoWin* window, int id, qoStr text) {
  double value = 0.0;
  double fallback = 0.0;
  switch (id) {
    case kHighFieldId: fallback = kHighDefault; break;
    case kLowFieldId: fallback = kLowDefault; break;
    case kBandFieldId: fallback = kBandDefault; break;
    case kWidthFieldId: fallback = kWidthDefault; break;
    // Foreign ids leave here, before parsing, so the default of the second switch can only be the
    // width field.
    default: return guiWinTool::controlsEditedText(window, id, text);
  }
  if (text.length() == 0) {
    value = fallback;
  } else if (!typedNumber(text, &value)) {
    // No finite number: the field shows the stored value again.
    showValues();
    return 1;
  }
  switch (id) {
    case kHighFieldId: setHighPassHz(value); break;
    case kLowFieldId: setLowPassHz(value); break;
    case kBandFieldId: setBandPassHz(value); break;
    default: setBandWidth(value); break;
  }
  return 1;
}
