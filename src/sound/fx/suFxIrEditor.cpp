/*
 * Lets the user edit the impulse of a convolution unit: file, gain, time scale, attack and
 * release, beside a graph and a preview that sounds while its button is held. The bound suFxIrData
 * is the one home of the values. An accepted edit is written there and ends in change, which marks
 * the data dirty, may rebuild the unit, notifies the window and reloads the controls from the
 * data. The preview voice reads the data's shaped wave, so it is stopped before that wave or the
 * workstation is replaced. Unit, data, workstation and window are borrowed pointers and may be
 * null.
 */
#include "suFxIrEditor.h"

#include <windows.h>

#include <cmath>

#include "muiMain.h"
#include "qoColorSet.h"
#include "qoFileAccess.h"
#include "qoFindFile.h"
#include "qoPtrList.h"
#include "qoWin.h"
#include "suFxConvolution.h"
#include "suFxIrData.h"
#include "suFxWsLink.h"
#include "suGuiwControl.h"
#include "suSoundUiUtil.h"

// Label widths of the file row and of the two columns under the graph.
static const int kIrFileLabelWidth = 45;
// The six widths of the file row add up to 45 + 150 + 50 + 50 + 85 + 120 = 500.
static const int kIrFileFaceWidth = 150;
static const int kIrButtonWidth = 50;
static const int kIrGainLabelWidth = 85;
static const int kIrKnobWidth = 120;
static const int kIrColumnLabelWidth = 120;
// Must stay at least kIrColumnLabelWidth plus the widest control, or the left column runs into the
// right one: 120 + 120 = 240 leaves a gap of 10.
static const int kIrColumnStep = 250;
static const int kIrFieldWidth = 70;
static const int kIrSwitchWidth = 24;
static const int kIrColumnRows = 4;
// The rate an impulse is prepared for when the editor has no unit.
static const double kIrDefaultRate = 44100.0;

// The knobs count in whole steps: a curve of -1 .. +1 is held as -100 .. 100, and the gain as -200
// .. 200 over plus or minus kGainRangeDb. refresh and applyKnob convert with the same numbers, so
// a new range here has to be carried into both, and into the menu reset in onCommand.
suFxIrEditor::suFxIrEditor()
    : notifyWindow(nullptr),
      workstation(nullptr),
      unit(nullptr),
      irData(nullptr),
      previewVoice(nullptr),
      autoRebuild(true),
      gainKnob(-200, 200),
      attackCurveKnob(-100, 100),
      releaseCurveKnob(-100, 100) {
  struct Child {
    qoCtrl* control;
    int id;
  };
  // The ids are what onCommand and onCommandText switch on. Labels share id 0 because no command
  // of theirs is handled.
  const Child children[] = {
      {&graph, kGraph},
      {&fileLabel, 0},
      {&fileFace, kFile},
      {&folderButton, kFolder},
      {&previewButton, kPreview},
      {&gainLabel, 0},
      {&gainKnob, kGain},
      {&scaleSemitonesLabel, 0},
      {&scaleSemitonesField, kScaleSemitones},
      {&attackAdjustLabel, 0},
      {&attackAdjustSwitch, kAttackAdjust},
      {&attackEndLabel, 0},
      {&attackEndField, kAttackEnd},
      {&attackCurveLabel, 0},
      {&attackCurveKnob, kAttackCurve},
      {&scaleFactorLabel, 0},
      {&scaleFactorField, kScaleFactor},
      {&releaseAdjustLabel, 0},
      {&releaseAdjustSwitch, kReleaseAdjust},
      {&releaseEndLabel, 0},
      {&releaseEndField, kReleaseEnd},
      {&releaseCurveLabel, 0},
      {&releaseCurveKnob, kReleaseCurve},
  };
  for (const Child& child : children) group.addWithId(child.control, child.id);
  fileLabel.setText("IR波形");
  folderButton.setText("ﾌｫﾙﾀﾞ");
  previewButton.setText("試聴");
  gainLabel.setText(strFormat("ｹﾞｲﾝ(±%ddB)", kGainRangeDb));
  scaleSemitonesLabel.setText("ｽｹｰﾙ(半音)");
  scaleFactorLabel.setText("ｽｹｰﾙ(倍数)");
  attackAdjustLabel.setText("ｱﾀｯｸ調整");
  releaseAdjustLabel.setText("ﾘﾘｰｽ調整");
  attackEndLabel.setText("ｱﾀｯｸ終了時刻(ms)");
  releaseEndLabel.setText("ﾘﾘｰｽ終了時刻(ms)");
  attackCurveLabel.setText("ｱﾀｯｸｶｰﾌﾞ");
  releaseCurveLabel.setText("ﾘﾘｰｽｶｰﾌﾞ");
  qoCtrlType1* labels[] = {&fileLabel,           &gainLabel,          &scaleSemitonesLabel,
                           &scaleFactorLabel,    &attackAdjustLabel,  &releaseAdjustLabel,
                           &attackEndLabel,      &releaseEndLabel,    &attackCurveLabel,
                           &releaseCurveLabel};
  for (qoCtrlType1* label : labels) label->setAlignment(1);
  attackAdjustSwitch.setRange(0, 1);
  releaseAdjustSwitch.setRange(0, 1);
  // No data is bound yet, so this blanks the controls, and enableControls then leaves just the
  // folder button usable.
  refresh();
  enableControls();
}

suFxIrEditor::~suFxIrEditor() {
  // The voice reads the unit's shaped impulse: it must not outlive it.
  stopPreview();
  // The children are members: the group must not hold them past this point.
  group.clear();
}

// The voice has to be stopped through the workstation that started it, and stopPreview uses the
// member, so the stop comes before the new pointer is stored. Setting the same workstation again
// lets a preview go on.
bool suFxIrEditor::setWorkstation(suWs* ws) {
  if (ws != workstation) stopPreview();
  workstation = ws;
  return true;
}

bool suFxIrEditor::setNotifyWindow(HWND__* window) {
  notifyWindow = window;
  return true;
}

// Switches the editor to another unit and its data; either may be null. The preview is stopped
// first because it reads the old data's wave. The controls are laid out from the current rect, so
// a later change of the bounds needs arrange again. rebuildEach decides only whether a gain change
// rebuilds the unit at once; the other edits force a rebuild.
bool suFxIrEditor::bind(suFxConvolution* newUnit, suFxIrData* data, bool rebuildEach) {
  stopPreview();
  unit = newUnit;
  irData = data;
  autoRebuild = rebuildEach;
  arrange();
  graph.bind(unit, irData);
  refresh();
  enableControls();
  return true;
}

// The member is cleared before the voice is handed over, so a further call finds null and returns
// true without stopping the same voice twice.
bool suFxIrEditor::stopPreview() {
  if (!previewVoice) return true;
  suSource* voice = previewVoice;
  previewVoice = nullptr;
  return ::stopPreview(workstation, voice);
}

// A running preview is replaced, not layered. What sounds is the shaped wave, cut and enveloped
// but without the gain, so turning the gain knob does not alter the preview's level. False without
// data, a workstation or frames to play.
bool suFxIrEditor::startPreview() {
  stopPreview();
  if (!irData || !workstation || irData->shapedWave.frameCount <= 0) return false;
  previewVoice = ::startPreview(workstation, irData->shapedWave, irData->publishedRate);
  return previewVoice != nullptr;
}

// Copies data to controls, never back. Since the setters limit what they are given, running this
// after an edit replaces a typed value that was out of range with the one really stored.
bool suFxIrEditor::refresh() {
  if (!irData) {
    qoCtrl* texts[] = {&fileFace, &scaleSemitonesField, &scaleFactorField, &attackEndField,
                       &releaseEndField};
    for (qoCtrl* text : texts) text->setText("");
    attackAdjustSwitch.setValue(0);
    releaseAdjustSwitch.setValue(0);
    attackCurveKnob.setValue(0);
    releaseCurveKnob.setValue(0);
    gainKnob.setValue(0);
    return true;
  }
  fileFace.setTextFitted(irData->path.length() == 0 ? qoStr("OFF") : irData->displayName());
  scaleSemitonesField.setText(strFormat("%.4lf", irData->scaleSemitones));
  scaleFactorField.setText(strFormat("%.4lf", irData->scaleFactor()));
  attackAdjustSwitch.setValue(irData->attackAdjust ? 1 : 0);
  releaseAdjustSwitch.setValue(irData->releaseAdjust ? 1 : 0);
  attackEndField.setText(strFormat("%.2lf", irData->attackEnd * 1000.0));
  releaseEndField.setText(strFormat("%.2lf", irData->releaseEnd * 1000.0));
  // The fraction is dropped towards zero: a curve of -0.5 shows as -50. With a gain range of 30,
  // -12 dB gives -12 x 200 / 30 = -80.
  attackCurveKnob.setValue((int)std::trunc(irData->attackCurve * 100.0));
  releaseCurveKnob.setValue((int)std::trunc(irData->releaseCurve * 100.0));
  gainKnob.setValue((int)std::trunc(irData->gain * 200.0 / kGainRangeDb));
  return true;
}

// Works from the general to the particular, so the order matters: the loop sets the whole group by
// whether a path is present, then the exceptions overwrite it. The file face needs only data, so
// that a first file can be chosen, and the folder button needs nothing. The two adjust switches
// keep the loop's state; otherwise an envelope that is off could not be turned on again.
bool suFxIrEditor::enableControls() {
  const bool data = irData != nullptr;
  const bool file = data && irData->path.length() > 0;
  const bool attack = file && irData->attackAdjust;
  const bool release = file && irData->releaseAdjust;
  for (int i = 0; i < group.count(); ++i) group.at(i)->setDisabled(!file);
  fileLabel.setDisabled(!data);
  fileFace.setDisabled(!data);
  folderButton.setDisabled(false);
  qoCtrl* attackParts[] = {&attackEndLabel, &attackEndField, &attackCurveLabel, &attackCurveKnob};
  for (qoCtrl* part : attackParts) part->setDisabled(!attack);
  qoCtrl* releaseParts[] = {&releaseEndLabel, &releaseEndField, &releaseCurveLabel,
                            &releaseCurveKnob};
  for (qoCtrl* part : releaseParts) part->setDisabled(!release);
  return true;
}

// Rebuilt at each opening of the list, so files added to the folder since then appear. The OFF row
// carries an empty path, which chooseFile takes as the order to clear. A current file that is not
// among those found leaves no row marked.
bool suFxIrEditor::fillFileList() {
  qoChoiceList& items = fileList.choices;
  items.clear();
  const qoStr current = irData ? irData->path : qoStr("");
  items.add("OFF", "", current.length() == 0 ? 1 : 0);
  muiMain* host = muiMain::instance();
  const qoStr folder = host ? host->impulseFolder() : qoStr("");
  // Without a sound folder there is nothing to list (and no folder at a
  // drive root to search).
  if (folder.length() == 0) return true;
  qoStrList found;
  qoFindFile finder;
  finder.find(&found, folder, "wav", nullptr, 0, true);
  finder.sortByName(&found);
  for (int i = 0; i < found.count(); ++i) {
    const qoStr& path = *found.at(i);
    items.add(path.fileTitle(), path, path == current ? 1 : 0);
  }
  return true;
}

// Takes a full path, or an empty one for no file. A file that cannot be loaded still ends a
// running preview, because the stop has to come before the attempt.
bool suFxIrEditor::chooseFile(qoStr path) {
  if (!irData) return false;
  // loadWave and clear replace the shaped impulse the voice reads.
  stopPreview();
  if (path.length() == 0) {
    irData->clear();
  } else if (!irData->loadWave(path)) {
    // The impulse, its path and its settings stay as they were.
    refresh();
    enableControls();
    return false;
  }
  // The order is fixed: prepareForRate makes the scaled wave and finds its peak, and resetTimes
  // then takes the attack end from that peak and the release end from the wave's duration. After
  // clear there is no source, so both times become 0.
  irData->prepareForRate(unit ? unit->sampleRate : kIrDefaultRate);
  irData->resetTimes();
  graph.bind(unit, irData);
  return change(true);
}

// Applies the text of one field; an empty text restores that field's natural value: the peak for
// the attack end, the full duration for the release end, no scaling for either scale field. Times
// are typed in milliseconds and stored in seconds, so 250 becomes 0.25.
bool suFxIrEditor::enterText(int id, qoStr text) {
  if (!irData) return false;
  const bool empty = text.length() == 0;
  const double value = text.toDouble();
  const double rate = unit ? unit->sampleRate : kIrDefaultRate;
  switch (id) {
    case kAttackEnd:
      irData->setAttackEnd(empty ? irData->peakTime() : value / 1000.0);
      break;
    case kReleaseEnd:
      irData->setReleaseEnd(empty ? irData->duration() : value / 1000.0);
      break;
    case kScaleSemitones:
      irData->setScaleSemitones(empty ? 0.0 : value);
      // A new scale alters the length of the wave, so it is resampled here before change rebuilds
      // from it; this also pulls the end times back inside the new duration.
      irData->prepareForRate(rate);
      break;
    case kScaleFactor:
      if (empty) {
        irData->setScaleSemitones(0.0);
      } else if (value < 0.0) {
        // No logarithm for a negative factor: the shortest scale.
        irData->setScaleSemitones(-48.0);
      } else {
        // Only semitones are stored. A factor of 2 becomes 12 x log2 (1 / 2) = -12, and refresh
        // then fills both scale fields from that one number.
        irData->setScaleFactor(value);
      }
      irData->prepareForRate(rate);
      break;
    default:
      return false;
  }
  return change(true);
}

// The common end of an edit. forced rebuilds the unit whatever autoRebuild says; unforced with
// autoRebuild off, the data is just left dirty and a preview plays on. The voice is stopped before
// the rebuild because it reads the wave being rebuilt. The graph and the controls come after it,
// so they show the new state.
bool suFxIrEditor::change(bool forced) {
  if (!irData) return false;
  irData->setDirty(true);
  if (unit && (autoRebuild || forced)) {
    stopPreview();
    unit->rebuild();
  }
  graph.refresh();
  // A unit shown by no window has nobody to tell.
  if (notifyWindow) postNotify502(notifyWindow, unit, kChangeCode);
  refresh();
  enableControls();
  return true;
}

bool suFxIrEditor::openFolder() {
  muiMain* host = muiMain::instance();
  const qoStr folder = host ? host->impulseFolder() : qoStr("");
  if (folder.length() == 0) return false;
  // The program's instance when there is one; the calls are the same.
  qoFileAccess local;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  return files->openDocument(notifyWindow, folder);
}

int suFxIrEditor::neededWidth() { return kGraphWidth; }

// The same stack that arrange lays out: file row, graph, then the column rows. A row added there
// has to be counted here too.
int suFxIrEditor::neededHeight() { return kRowHeight + kGraphHeight + kIrColumnRows * kRowHeight; }

bool suFxIrEditor::setOwner(qoColorSet* newOwner) {
  qoCtrl::setOwner(newOwner);
  for (int i = 0; i < group.count(); ++i) group.at(i)->setOwner(newOwner);
  return true;
}

bool suFxIrEditor::arrange() {
  const int x0 = rect.x;
  int y = rect.y;
  int x = x0;
  struct Cell {
    qoCtrl* control;
    int width;
  };
  const Cell fileRow[] = {{&fileLabel, kIrFileLabelWidth}, {&fileFace, kIrFileFaceWidth},
                          {&folderButton, kIrButtonWidth}, {&previewButton, kIrButtonWidth},
                          {&gainLabel, kIrGainLabelWidth}, {&gainKnob, kIrKnobWidth}};
  for (const Cell& cell : fileRow) {
    cell.control->setBounds(x, y, cell.width, kRowHeight);
    x += cell.width;
  }
  y += kRowHeight;
  graph.setBounds(x0, y, kGraphWidth, kGraphHeight);
  y += kGraphHeight;
  const Cell left[kIrColumnRows * 2] = {
      {&scaleSemitonesLabel, kIrFieldWidth}, {&scaleSemitonesField, kIrFieldWidth},
      {&attackAdjustLabel, kIrSwitchWidth},  {&attackAdjustSwitch, kIrSwitchWidth},
      {&attackEndLabel, kIrFieldWidth},      {&attackEndField, kIrFieldWidth},
      {&attackCurveLabel, kIrKnobWidth},     {&attackCurveKnob, kIrKnobWidth}};
  const Cell right[kIrColumnRows * 2] = {
      {&scaleFactorLabel, kIrFieldWidth},    {&scaleFactorField, kIrFieldWidth},
      {&releaseAdjustLabel, kIrSwitchWidth}, {&releaseAdjustSwitch, kIrSwitchWidth},
      {&releaseEndLabel, kIrFieldWidth},     {&releaseEndField, kIrFieldWidth},
      {&releaseCurveLabel, kIrKnobWidth},    {&releaseCurveKnob, kIrKnobWidth}};
  const Cell* columns[] = {left, right};
  for (int c = 0; c < 2; ++c) {
    const int cx = x0 + c * kIrColumnStep;
    for (int row = 0; row < kIrColumnRows; ++row) {
      // Each column table holds label and control in turn, so row 2 uses entries 4 and 5. The
      // label gets the common label width, the control the width in its own cell.
      const Cell& label = columns[c][row * 2];
      const Cell& control = columns[c][row * 2 + 1];
      const int ry = y + row * kRowHeight;
      label.control->setBounds(cx, ry, kIrColumnLabelWidth, kRowHeight);
      control.control->setBounds(cx + kIrColumnLabelWidth, ry, control.width, kRowHeight);
    }
  }
  return true;
}

// The area passed in is ignored: the whole group is drawn, at the bounds arrange gave it.
bool suFxIrEditor::drawAt(qoDraw* draw, int, int, int, int) { return group.drawAll(draw); }

bool suFxIrEditor::draw(qoDraw* draw, int, int) { return group.drawAll(draw); }

// The file face and the four number fields are tested first and return at once, since a press on
// them opens a list or a text editor instead of going to the group. Everything else goes through
// the group.
int suFxIrEditor::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  const int x = event->x;
  const int y = event->y;
  if (fileFace.hitTest(x, y)) {
    fillFileList();
    const qoRect& r = fileFace.rect;
    return fileList.open(event->window, event->window, kFile, r.x, r.y, r.width, r.height,
                         fileList.choices.selectedIndex())
               ? 1
               : 0;
  }
  qoCtrlType20* fields[] = {&attackEndField, &releaseEndField, &scaleSemitonesField,
                            &scaleFactorField};
  for (qoCtrlType20* field : fields) {
    if (field->hitTest(x, y)) return editElement(event->window, field) ? 1 : 0;
  }
  // Tested before the group handles the press, but the preview starts only if the group also took
  // it, so a press it turns down makes no sound.
  const bool preview = previewButton.hitTest(x, y);
  const int taken = group.onMouseDown(event);
  // The release of the button's press, wherever it happens, stops it.
  if (preview && taken) startPreview();
  return taken;
}

// The panel handles the release first, and the button's pressed state is read afterwards. In the
// other order the button would still count as pressed and the voice would play on.
int suFxIrEditor::onMouseUp(qoCtrlEvent* event) {
  const int taken = qoCtrlPanel::onMouseUp(event);
  if (!previewButton.pressed) stopPreview();
  return taken;
}

// Presses dropped this way bring no mouse release to the editor, so the preview has to be ended
// here as well.
bool suFxIrEditor::releasePresses() {
  const bool done = qoCtrlPanel::releasePresses();
  stopPreview();
  return done;
}

// Curves change the shaped wave and so force a rebuild. The gain is not part of that wave, and its
// rebuild is left to autoRebuild. With a gain range of 30, a knob at -80 stores -80 x 30 / 200 =
// -12 dB.
bool suFxIrEditor::applyKnob(int id) {
  if (!irData) return false;
  switch (id) {
    case kAttackCurve:
      irData->setAttackCurve(attackCurveKnob.value() / 100.0);
      return change(true);
    case kReleaseCurve:
      irData->setReleaseCurve(releaseCurveKnob.value() / 100.0);
      return change(true);
    case kGain:
      irData->setGain(gainKnob.value() * (double)kGainRangeDb / 200.0);
      return change(false);
    default:
      return false;
  }
}

// The low word of command is the control's id and the high word the kind of message: a list
// choice, 0 for a control's own command, and anything else is left to the panel.
bool suFxIrEditor::onCommand(int source, unsigned command, int code) {
  const int id = LOWORD(command);
  const int high = HIWORD(command);
  if (high == qoDropListChosen) {
    if (id != kFile) return qoCtrlPanel::onCommand(source, command, code);
    // A click beside every row comes as -1: nothing chosen.
    if (code >= 0 && code < fileList.choices.count()) {
      // The result is not needed: after a failed load chooseFile has already put the controls back
      // to the impulse still in use.
      chooseFile(fileList.choices.valueAt(code));
    }
    return true;
  }
  if (high != 0) return qoCtrlPanel::onCommand(source, command, code);
  switch (id) {
    case kFolder:
      if (code == 1) openFolder();
      return true;
    case kAttackAdjust:
    case kReleaseAdjust:
      if (code != 1 || !irData) return true;
      if (id == kAttackAdjust) {
        // The flag in the data is flipped, not read from the switch; change then sets the switch
        // from the data through refresh.
        irData->attackAdjust = irData->attackAdjust ? 0 : 1;
      } else {
        irData->releaseAdjust = irData->releaseAdjust ? 0 : 1;
      }
      change(true);
      return true;
    case kAttackCurve:
    case kReleaseCurve:
    case kGain:
      // Steps during a drag are applied as well as the final value, so the graph follows the knob
      // while it moves.
      if (code == suGuiwControl::kChanging || code == suGuiwControl::kChanged) applyKnob(id);
      return true;
    case kGraph:
    case kPreview:
    case kFile:
      // The graph's drags, the button's click and the face's own posts
      // carry nothing to do: the press and release are handled as they come.
      return true;
    default:
      break;
  }
  const bool taken = qoCtrlPanel::onCommand(source, command, code);
  // A knob's menu reset comes back under the menu's number, not the knob's,
  // and no knob takes it: the knob whose value left the data's is the one.
  if (id == suGuiwSlider::kMenuReset && code == suGuiwControl::kChanged && irData) {
    const int ids[] = {kAttackCurve, kReleaseCurve, kGain};
    // These must be the formulas of refresh, truncation included, or a knob nobody touched would
    // seem to have moved. A stored attack curve of 0.25 gives 25; if its knob now reads 0, that
    // knob was reset and 0 is stored.
    const int values[] = {(int)std::trunc(irData->attackCurve * 100.0),
                          (int)std::trunc(irData->releaseCurve * 100.0),
                          (int)std::trunc(irData->gain * 200.0 / kGainRangeDb)};
    suGuiwSlider* knobs[] = {&attackCurveKnob, &releaseCurveKnob, &gainKnob};
    for (int i = 0; i < 3; ++i) {
      if (knobs[i]->value() != values[i]) applyKnob(ids[i]);
    }
    return true;
  }
  return taken;
}

// b is the id of the field whose text was entered. The four number fields are handled here,
// answering 0 when no data is bound; other ids go to the panel.
int suFxIrEditor::onCommandText(int a, int b, qoStr text) {
  switch (b) {
    case kAttackEnd:
    case kReleaseEnd:
    case kScaleSemitones:
    case kScaleFactor:
      if (!irData) return 0;
      enterText(b, text);
      return 1;
    default:
      return qoCtrlPanel::onCommandText(a, b, text);
  }
}
