/*
 * Runs the editing cycle of a temperament: input changes working, then setModified or keyChanged
 * brings the controls up to date and sendToSound passes the pitch on. The chart edits the same
 * object, reached here by reference, and reports back through the commands 5433 (modified) and
 * 5434 (sound). setup has to come first, as it fills the lists and the control group. The note
 * colouring has no working copy: it is edited in place, so revert restores it from a snapshot
 * taken in setup.
 */
#include "qocGuiwTemper.h"

#include <cstdlib>

#include "midiModule.h"
#include "muiSlotMidi.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoaPath.h"
#include "qocScoreHost.h"
#include "suRack.h"

namespace {

// These numbers are both the control ids and the cases of onControlCommand. They have to stay
// clear of the chart's own 5433, 5434 and 5444 to 5450, which pass through the same handlers.
const int kTemperChartId = 5438;
const int kTemperPresetId = 5439;
const int kTemperSaveId = 5440;
const int kTemperOriginalKeyId = 5441;
const int kTemperKeyId = 5442;
const int kTemperBaseId = 5443;
const int kTemperOkId = 5435;
const int kTemperCancelId = 5436;
const int kTemperFolderKind = 12;
// The read-failure box shows the reader's log code.
const int kTemperReadFailed = 300;
const int kTemperLabelWidth = 90;
const int kTemperRow = 20;
// Cents the sound side is handed at most, either way.
const double kTemperSoundCentsLimit = 1000000.0;

// The index is the key number, in semitones above C; fillKeyList stores it as the entry's value,
// so the order must not change.
const char* const kTemperKeyTexts[12] = {
    "C 　　ハ長調　　イ短調", "C#　変ニ長調　変ロ短調", "D 　　ニ長調　　ロ短調",
    "D#　変ホ長調　　ハ短調", "E 　　ホ長調　嬰ハ短調", "F 　　へ長調　　ニ短調",
    "F#　変ト長調　変ホ短調", "G 　　ト長調　　ホ短調", "G#　変イ長調　　へ短調",
    "A 　　イ長調　嬰へ短調", "A#　変ロ長調　　ト短調", "B 　　ロ長調　嬰ト短調"};

// 1 Yes, 2 No, 3 Cancel, through the program's boxes when there are some.
int temperAskApply(HWND owner) {
  const char* text = "音律の設定が変更されています。楽譜へ反映しますか？";
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->askYesNoCancel(owner, text);
  int answer = qoMessageBoxShow(owner, text, "", MB_YESNOCANCEL | MB_ICONQUESTION);
  // Anything but Yes or No counts as Cancel, including a box that could not be shown, so edits are
  // not dropped without an answer.
  return answer == IDYES ? 1 : answer == IDNO ? 2 : 3;
}

}  // namespace

// working binds to a member of chart, which is why chart is declared before it in the class:
// members are constructed in declaration order.
qocGuiwTemper::qocGuiwTemper() : temperament(nullptr), working(chart.temperament), modified(0) {
  className = "qocGuiwTemper";
  title = "音律の設定";
  look = &colours;
}

qocGuiwTemper::~qocGuiwTemper() {}

bool qocGuiwTemper::preferredSize(int& width, int& height) {
  width = 840;
  // Taken as a client height with a gap of 4 and a graph of 80, 528 leaves the chart 528 - 8 - 96
  // = 424. Its table ends at 322 and its strip starts at 334, so they do not overlap.
  height = chart.graphHeight + 448;
  return true;
}

bool qocGuiwTemper::closeWindow() {
  if (!confirmApply()) return false;
  // The owner takes the focus back as the window goes.
  return guiWinTool::closeWindow();
}

bool qocGuiwTemper::setup(qoColorSet* style, qocTemper* scoreTemperament) {
  // Tested before anything changes, so a refused call leaves the panel as it was.
  if (!scoreTemperament) return false;
  look = style ? style : &colours;
  temperament = scoreTemperament;
  chart.setOwner(look);
  // The chart puts this id into its drag reports, and controlsCommand recognises them by it.
  chart.setId(kTemperChartId);
  presetLabel.attachText(look, "音律一覧", 1);
  presetBox.setOwner(look);
  look->applyMarkImage(&presetList);
  keyLabel.attachText(look, "調", 1);
  keyBox.setOwner(look);
  look->applyMarkImage(&keyList);
  saveButton.attachWithText(look, "名前を付けて保存");
  originalKeyButton.attachWithText(look, "ｵﾘｼﾞﾅﾙｷｰに設定");
  baseLabel.attachText(look, "基本周波数", 1);
  rangeLabel.attachText(look, "416.00 ～ 466.00 Hz", 1);
  baseField.setOwner(look);
  statusLabel.attachText(look, "", 1);
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  // Emptied first so that a second setup does not add the controls twice.
  controls.clear();
  controls.add(&chart);
  controls.add(&presetLabel);
  controls.addWithId(&presetBox, kTemperPresetId);
  controls.addWithId(&saveButton, kTemperSaveId);
  controls.addWithId(&originalKeyButton, kTemperOriginalKeyId);
  controls.add(&keyLabel);
  controls.addWithId(&keyBox, kTemperKeyId);
  controls.add(&baseLabel);
  controls.addWithId(&baseField, kTemperBaseId);
  controls.add(&rangeLabel);
  controls.add(&statusLabel);
  controls.addWithId(&okButton, kTemperOkId);
  controls.addWithId(&cancelButton, kTemperCancelId);
  presets.load();
  working.copyFrom(*scoreTemperament);
  // The colouring is the score's too (saved with it) and the chart edits
  // it in place: a revert puts this copy back.
  openedColouring.copyFrom(*chart.notes);
  // Works out the derived values of the new copy, draws the chart and starts the sound; it needs
  // working and the colouring in place.
  keyChanged();
  fillPresetList(presetList.choices);
  fillKeyList(keyList.choices);
  applyTitle();
  return refreshValues();
}

bool qocGuiwTemper::onLayout() {
  const int m = look ? look->layout.cellGap : 4;
  const int x = clientRect.x + m;
  const int y = clientRect.y + m;
  const int w = clientRect.width - 2 * m;
  const int h = clientRect.height - 2 * m;
  // With a gap of 4 the pitch is 24: three rows lie above the chart, which starts at 72, and a
  // fourth pitch is taken off its height for the button row.
  const int pitch = kTemperRow + m;
  presetLabel.setBounds(x, y, kTemperLabelWidth, kTemperRow);
  presetBox.setBounds(x + 90, y, 250, kTemperRow);
  saveButton.setBounds(x + 340 + m, y, 120, kTemperRow);
  keyLabel.setBounds(x, y + pitch, kTemperLabelWidth, kTemperRow);
  keyBox.setBounds(x + 90, y + pitch, 250, kTemperRow);
  originalKeyButton.setBounds(x + 340 + m, y + pitch, 120, kTemperRow);
  baseLabel.setBounds(x, y + 2 * pitch, kTemperLabelWidth, kTemperRow);
  baseField.setBounds(x + 90, y + 2 * pitch, 60, kTemperRow);
  rangeLabel.setBounds(x + 150 + m, y + 2 * pitch, 80, kTemperRow);
  chart.setBounds(x, y + 3 * pitch, w, h - 4 * pitch);
  const int right = clientRect.x + clientRect.width;
  const int bottom = clientRect.y + clientRect.height - m - kTemperRow;
  // The lower buttons are placed from the right edge inwards, so they stay in the corner when the
  // panel is widened.
  cancelButton.setBounds(right - m - 80, bottom, 80, kTemperRow);
  okButton.setBounds(right - m - 80 - m - 80, bottom, 80, kTemperRow);
  statusLabel.setBounds(clientRect.x + m, bottom, 80, kTemperRow);
  return true;
}

bool qocGuiwTemper::drawContent(qoDraw& draw) {
  // The chart is the first element: it lies under the others.
  return controls.drawAll(&draw);
}

// The chart is drawn beneath the other controls and is accordingly tried last.
int qocGuiwTemper::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x;
  const int y = event->y;
  qoCtrl* buttons[] = {&cancelButton, &okButton, &saveButton, &originalKeyButton};
  for (qoCtrl* button : buttons) {
    if (button->hitTest(x, y)) return trackPointer(event, button) ? 1 : 0;
  }
  if (presetBox.hitTest(x, y)) {
    // The list's values are preset indexes as text, so the current name is first turned into its
    // value.
    qoStr key = presetList.choices.valueForLabel(working.name);
    presetList.openSelectingValue(this, this, kTemperPresetId, presetBox.rect, key);
    return 1;
  }
  if (keyBox.hitTest(x, y)) {
    // The format has to match the one in fillKeyList, since the entry is found by its value text.
    keyList.openSelectingValue(this, this, kTemperKeyId, keyBox.rect, strFormat("%d", working.key));
    return 1;
  }
  if (baseField.hitTest(x, y)) {
    beginElementEditWithText(0, kTemperBaseId, &baseField, strFormat("%.2f", working.hz));
    return 1;
  }
  if (chart.hitTest(x, y)) return chart.onMouseDown(event);
  return 0;
}

int qocGuiwTemper::controlsPointerUp(qoCtrlEvent* event) {
  // The chart answers 0 unless a bar is being dragged, so the release of a button goes on to the
  // base.
  if (chart.onMouseUp(event) != 0) return 1;
  return guiWinTool::controlsPointerUp(event);
}

// Tells three kinds of message apart by the high word: a drop list's choice, the chart's drag
// report, and plain commands with code 0.
bool qocGuiwTemper::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == qoDropListChosen) {
    const qoWinDropList* list = command == kTemperPresetId ? &presetList
                                : command == kTemperKeyId  ? &keyList
                                                           : nullptr;
    const int row = (int)lParam;
    if (!list || row < 0 || row >= list->choices.count()) return false;
    // lParam is a row, while the handlers want the entry's value. Row 3 of the key list holds "3"
    // and becomes onControlCommand(5442, 3).
    return onControlCommand(command, std::atoi(list->choices.valueAt(row).text()));
  }
  // The chart's drag reports only ask for the redraw.
  if (code != 0) return command == kTemperChartId;
  return onControlCommand(command, (int)lParam);
}

int qocGuiwTemper::controlsEditedText(qoWin* window, int id, qoStr text) {
  // The chart claims the commands 5444 to 5449, so the base frequency's 5443 passes it by.
  if (chart.onTextCommitted(window ? window : this, id, text)) return 1;
  if (id != kTemperBaseId) return 0;
  // An empty field means 440 Hz. The limit is applied before setModified refreshes the field, so
  // typing 500 shows 466.00.
  working.setHz(text.length() == 0 ? 440.0 : text.toDouble());
  clampBaseFrequency();
  setModified(true);
  sendToSound(working);
  return 1;
}

bool qocGuiwTemper::onControlCommand(int command, int value) {
  switch (command) {
    // 5433 and 5434 are posted by the chart after an edit; the second follows only when pitch
    // changed.
    case 5433:
      return setModified(true);
    case 5434:
      return sendToSound(working);
    case kTemperOkId:
      // apply clears the modified flag, so the closeWindow after it asks no question.
      apply();
      closeWindow();
      return true;
    case kTemperCancelId:
      return cancel();
    case kTemperPresetId:
      choosePreset(value);
      return true;
    case kTemperSaveId:
      saveAsPreset();
      return true;
    case kTemperOriginalKeyId:
      return setOriginalKey();
    case kTemperKeyId:
      // Outside the twelve keys the command counts as handled but changes nothing.
      if (value < 0 || value > 11) return true;
      // rotate is given both the new and the old key, so it has to run before setKey overwrites
      // the old one.
      chart.notes->rotate(value, working.key);
      setModified(true);
      working.setKey(value);
      return keyChanged();
    default:
      return false;
  }
}

bool qocGuiwTemper::choosePreset(int index) {
  if (index < 0 || index >= presets.paths.count()) return false;
  const qoStr path = presets.paths.get(index);
  // Read into a copy: a file that cannot be read leaves the edits alone.
  qocTemper preset;
  preset.copyFrom(working);
  if (!preset.load(path)) {
    // A local box stands in when the program has none, so the failure is still shown.
    qoMessageBox spare;
    qoMessageBox& boxes = qoMessageBox::instance() ? *qoMessageBox::instance() : spare;
    boxes.readFailedCode(hwnd, path, kTemperReadFailed);
    return false;
  }
  // The base frequency is set aside because copyFrom replaces the whole working copy.
  const double hz = working.hz;
  working.copyFrom(preset);
  working.hz = hz;
  working.name = presets.names.get(index);
  setModified(true);
  return keyChanged();
}

bool qocGuiwTemper::saveAsPreset() {
  // Stands in when the program has no shared file access; being static, it is built once and kept.
  static qoFileAccess spare;
  qoFileAccess& files = qoFileAccess::instance() ? *qoFileAccess::instance() : spare;
  qoaPath* paths = qoaPath::instance();
  qoStr folder = paths ? paths->folder(kTemperFolderKind, false) : qoStr("");
  char filter[128];
  qoStrList names;
  qoStrList extensions;
  names.append("音律ﾌｧｲﾙ 4.3");
  extensions.append("txt");
  files.buildFilter(filter, sizeof filter, names, extensions);
  qoStr path;
  if (!files.saveFile(&path, hwnd, folder, "", "txt", filter)) return false;
  // save writes from the working copy, so the new title and original key must be set beforehand.
  // The old values are kept to undo that if writing fails.
  const qoStr oldTitle = working.secondName;
  const int oldKey = working.storedKey;
  working.secondName = path.fileTitle();
  working.markKeyStored();
  if (!working.save(path)) {
    // The file was not written: nothing of it stays in the working copy.
    working.secondName = oldTitle;
    working.storedKey = oldKey;
    qoMessageBoxShow(hwnd, "ファイルの保存に失敗しました。", "ｴﾗｰ", MB_OK);
    return false;
  }
  // Read again so that the new file appears in the list. The modified flag stays as it is, because
  // writing a preset does not bring the edits into the score.
  presets.load();
  fillPresetList(presetList.choices);
  working.name = path.fileTitle();
  return keyChanged();
}

bool qocGuiwTemper::apply() {
  if (!temperament) return false;
  temperament->copyFrom(working);
  // Brings the score's own derived values in line with what was just copied.
  temperament->recompute();
  if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  return setModified(false);
}

bool qocGuiwTemper::revert() {
  // The panel may stay open (a save question cancelled after "No"): it
  // shows the score's temperament and colouring again, not the dropped
  // edits that a later OK would otherwise apply.
  if (temperament) {
    working.copyFrom(*temperament);
    // Restored before keyChanged, which redraws the graph with these marks and colours.
    chart.notes->copyFrom(openedColouring);
    keyChanged();  // the sound follows the score's again
  }
  return setModified(false);
}

bool qocGuiwTemper::confirmApply() {
  if (!modified) return true;
  switch (temperAskApply(hwnd)) {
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
  return guiWinTool::closeWindow();
}

// Flag changes go through here after construction, which keeps the title, the star and the OK
// button in agreement.
bool qocGuiwTemper::setModified(bool flag) {
  modified = flag ? 1 : 0;
  applyTitle();
  return refreshValues();
}

bool qocGuiwTemper::applyTitle() {
  return setTitle(modified ? qoStr("音律の設定 *") : qoStr("音律の設定"));
}

bool qocGuiwTemper::refreshValues() {
  presetBox.setText(working.name);
  // The label is looked up in the key list, so the list has to be filled before this.
  keyBox.setText(keyList.choices.labelForValue(working.key));
  baseField.setText(strFormat("%.02lf", working.hz));
  statusLabel.setText(modified ? "*" : "");
  updateEnabled();
  // Values can be refreshed before the window exists; there is nothing to redraw then.
  if (hwnd) requestRedraw();
  return true;
}

bool qocGuiwTemper::updateEnabled() {
  okButton.setDisabled(!modified);
  originalKeyButton.setDisabled(!working.keyChanged());
  return true;
}

bool qocGuiwTemper::fillPresetList(qoChoiceList& entries) {
  entries.clear();
  // The value is the position in presets.names; choosePreset uses the same index for
  // presets.paths.
  for (int i = 0; i < presets.names.count(); ++i) entries.add(presets.names.get(i), strFormat("%d", i), 0);
  return true;
}

bool qocGuiwTemper::fillKeyList(qoChoiceList& entries) {
  entries.clear();
  for (int k = 0; k < 12; ++k) {
    qoStr text = kTemperKeyTexts[k];
    // The mark follows storedKey, so the list is rebuilt after that changes. With storedKey 2 the
    // D entry carries it.
    if (k == working.storedKey) text = text + " (※)";
    entries.add(text, strFormat("%d", k), 0);
  }
  return true;
}

bool qocGuiwTemper::clampBaseFrequency() {
  const double hz = working.hz;
  // Written as a negation because each comparison with NaN is false: NaN lands here and becomes
  // 416.
  if (!(hz >= 416.0)) return working.setHz(416.0);
  if (hz > 466.0) return working.setHz(466.0);
  return true;
}

bool qocGuiwTemper::sendToSound(const qocTemper& source) {
  suRack* rack = suRack::instance();
  if (!rack) return true;
  // A correction is kept as typed, but the modules turn cents into
  // controller integers: beyond any tuning (or not a number) it is limited.
  double cents[12];
  double offsets[12];
  for (int i = 0; i < 12; ++i) {
    // NaN is the one value unequal to itself; it is sent as no correction.
    double c = source.cents[i] == source.cents[i] ? source.cents[i] : 0.0;
    if (c > kTemperSoundCentsLimit) c = kTemperSoundCentsLimit;
    if (c < -kTemperSoundCentsLimit) c = -kTemperSoundCentsLimit;
    cents[i] = c;
    // The rack takes semitones and the modules cents: a correction of 50 goes out as 0.5 and as
    // 50.
    offsets[i] = c / 100.0;
  }
  rack->setTuning(source.hz, offsets);
  for (int i = 0; i < rack->modules.count(); ++i) {
    muiSlotMidi* slot = rack->modules.get(i);
    if (!slot || !slot->module) continue;
    slot->module->setMasterTune(source.hz);
    slot->module->setScaleTune(cents);
  }
  return true;
}

bool qocGuiwTemper::setOriginalKey() {
  working.markKeyStored();
  return keyChanged();
}

// The steps build on each other: the chart draws from the recomputed values, and refreshValues
// looks up the key's label in the list refilled just before.
bool qocGuiwTemper::keyChanged() {
  working.recompute();
  chart.refreshControls();
  chart.renderGraph();
  fillKeyList(keyList.choices);
  keyLabel.setText(working.keyChanged() ? "調 (移調)" : "調");
  refreshValues();
  return sendToSound(working);
}

bool qocGuiwTemper::copyWorkingTo(qocTemper& record) const {
  return record.copyFrom(working);
}

// Replaces the data alone; the controls, the chart and the sound stay as they are until keyChanged
// runs.
bool qocGuiwTemper::copyWorkingFrom(const qocTemper& record) {
  return working.copyFrom(record);
}
