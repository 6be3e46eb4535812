/*
 * Runs a dialog that edits a working copy of an audio format and, when showFileSection is set, its
 * request for an external file. prepare fills the copy; a user's change is written into format
 * first, and loadValues then brings the controls back in step with it. Check boxes change format
 * directly in controlsPointerDown, while drop lists, buttons and the gain slider report through
 * controlsCommand. Drawing and hit tests go by the list that layoutControls registers, so it has
 * to run again when the external kind changes.
 */
#include "waveWinFormat.h"

#include "qoCtrl.h"
#include "qoDraw.h"
#include "sampleType.h"
#include "suGuiwControl.h"

static const int kFormatLabelWidth = 100;
static const int kFormatControlHeight = 20;
static const int kFormatButtonWidth = 80;
static const int kFormatLeftAligned = 1;

waveWinFormat::waveWinFormat() : showFileSection(false), owner(nullptr) {
  className = "waveWinFormat";
  title = "Audio ﾌｫｰﾏｯﾄの設定";
  look = &colours;
  // The order counts: setRateByIndex uses a drop list position directly as an index into this
  // vector.
  rates = {11025, 22050, 44100, 48000, 96000};
  for (size_t i = 0; i < rates.size(); ++i) {
    qoStr quality = qualityText(rates[i]);
    qoStr text = quality.length() > 0 ? strFormat("%d Hz - %s", rates[i], quality.text())
                                      : strFormat("%d Hz", rates[i]);
    // The choice's value is the index, not the rate in Hz: 44100 is stored as 2, the number
    // rateIndex answers for it.
    rateList.choices.add(text, qoStr((int)i), 0);
  }
  // The values 1 to 5 are the mono sample type codes, which loadValues looks up through
  // sampleTypeMono; the channel count is kept in a separate list.
  frameList.choices.add("8 ﾋﾞｯﾄ", "1", 0);
  frameList.choices.add("16 ﾋﾞｯﾄ - ＣＤ音質", "2", 0);
  frameList.choices.add("24 ﾋﾞｯﾄ", "3", 0);
  frameList.choices.add("32 ﾋﾞｯﾄ(float)", "4", 0);
  frameList.choices.add("64 ﾋﾞｯﾄ(float)", "5", 0);
  channelsList.choices.add("ﾓﾉﾗﾙ", "1", 0);
  channelsList.choices.add("ｽﾃﾚｵ", "2", 0);
  // The values are those of importRequest.external. Kind 2, which the layout and updateEnabled
  // also handle, is not offered here.
  referenceList.choices.add("OFF", "0", 0);
  referenceList.choices.add("読み取り専用", "1", 0);
  // The slider holds the level in its signed unit form from the start, so
  // values loaded before the controls are built keep their sign.
  gainSlider.setRangeBipolar();
  gainSlider.setValue(0);
}

waveWinFormat::~waveWinFormat() {}

// The row counts must match the last row placed by layoutControls, 5 or 7. The extra height is the
// button band: a button is the control height plus two gaps tall, and one more gap lies below it.
// Without a look the sizes stay untouched.
bool waveWinFormat::preferredSize(int& width, int& height) {
  if (!look) return false;
  qoPanelLayout& layout = look->layout;
  int rows = showFileSection ? 7 : 5;
  width = showFileSection ? 560 : 400;
  // OK and Cancel sit in a band of their own under the rows, so they never
  // cover the file row's button.
  height = layout.rowsHeight(rows) + kFormatControlHeight + 3 * layout.cellGap;
  return true;
}

// Attaches the file section's controls even when that section is hidden; layoutControls decides
// which of them are registered. loadValues comes last, since it fills the controls attached here.
bool waveWinFormat::onBuildContent() {
  rateLabel.attachText(look, "ｻﾝﾌﾟﾙﾚｰﾄ", kFormatLeftAligned);
  rateChooser.setOwner(look);
  frameLabel.attachText(look, "ﾌﾚｰﾑﾌｫｰﾏﾄ", kFormatLeftAligned);
  frameChooser.setOwner(look);
  channelsLabel.attachText(look, "ﾁｬﾝﾈﾙﾌｫｰﾏﾄ", kFormatLeftAligned);
  channelsChooser.setOwner(look);
  memoryLabel.attachText(look, "", kFormatLeftAligned);
  fixedLabel.attachText(look, "AUDIO ﾌｫｰﾏﾄを上記で固定する", kFormatLeftAligned);
  fixedCheck.setOwner(look);
  referenceLabel.attachText(look, "外部ﾌｧｲﾙ参照", kFormatLeftAligned);
  referenceChooser.setOwner(look);
  normalizeLabel.attachText(look, "ﾉｰﾏﾗｲｽﾞ", kFormatLeftAligned);
  normalizeCheck.setOwner(look);
  gainLabel.attachText(look, "ｹﾞｲﾝ", kFormatLeftAligned);
  gainSlider.setOwner(look);
  fileNameLabel.attachText(look, "外部ﾌｧｲﾙ名", kFormatLeftAligned);
  fileNameField.setOwner(look);
  openButton.attachWithText(look, "開く");
  saveButton.attachWithText(look, "保存");
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  if (look) {
    qoWinDropList* lists[] = {&rateList, &frameList, &channelsList, &referenceList};
    for (qoWinDropList* list : lists) look->applyMarkImage(list);
  }
  layoutControls();
  return loadValues();
}

// Can be called repeatedly, as the list is emptied first and then built anew. Without a look it
// stays empty, so nothing is drawn or hit.
bool waveWinFormat::layoutControls() {
  controls.clear();
  if (!look) return false;
  qoPanelLayout& layout = look->layout;
  const int gap = layout.cellGap;
  const int h = kFormatControlHeight;
  const int left = contentRect.x + gap;
  // Rows count from 1: with contentRect.y 0, a gap of 4 and a pitch of 24, row 3 starts at 52.
  auto rowY = [&](int n) { return contentRect.y + gap + (n - 1) * layout.rowPitch; };
  // Places one element and registers it; answers the x after it and a gap.
  auto place = [&](int x, int y, qoCtrl& element, int width, int id) {
    element.setBounds(x, y, width, h);
    // Id 0 marks an element that sends no command, such as a label.
    if (id) {
      controls.addWithId(&element, id);
    } else {
      controls.add(&element);
    }
    return x + width + gap;
  };

  int x = place(left, rowY(1), rateLabel, kFormatLabelWidth, 0);
  place(x, rowY(1), rateChooser, 160, kRateId);
  x = place(left, rowY(2), frameLabel, kFormatLabelWidth, 0);
  place(x, rowY(2), frameChooser, 160, kFrameId);
  x = place(left, rowY(3), channelsLabel, kFormatLabelWidth, 0);
  place(x, rowY(3), channelsChooser, 80, kChannelsId);
  // Starts without the usual gap after the label column and runs to one gap before the right edge:
  // at a content width of 400 and a gap of 4 the text gets 296.
  int memoryX = contentRect.x + kFormatLabelWidth;
  place(memoryX, rowY(4), memoryLabel, contentRect.x + contentRect.width - gap - memoryX, 0);
  x = place(left, rowY(5), fixedCheck, 16, kFixedId);
  place(x, rowY(5), fixedLabel, 300, 0);

  if (showFileSection) {
    x = place(left, rowY(6), referenceLabel, kFormatLabelWidth, 0);
    x = place(x, rowY(6), referenceChooser, 120, kReferenceId);
    x = place(x, rowY(6), normalizeCheck, 16, kNormalizeId);
    x = place(x, rowY(6), normalizeLabel, 50, 0);
    x = place(x, rowY(6), gainLabel, 30, 0);
    place(x, rowY(6), gainSlider, 100, kGainId);
    x = place(left, rowY(7), fileNameLabel, kFormatLabelWidth, 0);
    x = place(x, rowY(7), fileNameField, 300, kFileNameId);
    // Kind 2 is saved to its file, every other kind may pick one.
    if (format.importRequest.external == 2) {
      place(x, rowY(7), saveButton, 50, kSaveId);
    } else {
      place(x, rowY(7), openButton, 50, kOpenId);
    }
  }

  // The buttons are taller than the fixed height place() gives, so their bounds are set directly,
  // measured from the bottom right corner with Cancel outermost.
  int buttonHeight = h + 2 * gap;
  int bottom = contentRect.y + contentRect.height - gap - buttonHeight;
  int cancelX = contentRect.x + contentRect.width - gap - kFormatButtonWidth;
  cancelButton.setBounds(cancelX, bottom, kFormatButtonWidth, buttonHeight);
  okButton.setBounds(cancelX - gap - kFormatButtonWidth, bottom, kFormatButtonWidth,
                     buttonHeight);
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  return true;
}

// Copies in one direction only, from format to the controls, so format has to be changed before
// the call. The redraw waits for a window handle, which lets prepare call this before the window
// exists.
bool waveWinFormat::loadValues() {
  rateChooser.setText(rateList.choices.labelForValue(rateIndex()));
  frameChooser.setText(frameList.choices.labelForValue(sampleTypeMono(format.typeCode)));
  channelsChooser.setText(channelsList.choices.labelForValue(sampleTypeChannels(format.typeCode)));
  fixedCheck.setValue(format.fixedFormat ? 1 : 0);
  const waveImportRequest& request = format.importRequest;
  referenceChooser.setText(referenceList.choices.labelForValue(request.external));
  normalizeCheck.setValue(request.normalize ? 1 : 0);
  gainSlider.setValueScaled(request.level);
  // The field receives text fitted to its width; the full path stays in the request.
  fileNameField.fitToWidth(request.path, &metrics);
  showMemoryText();
  bool answer = updateEnabled();
  if (content.hwnd) content.requestRedraw();
  return answer;
}

// Kind 0 disables the file controls, kind 1 enables all but Save, and kind 2 enables Save as well.
// The reference chooser stays enabled so that a reference can be switched on again.
bool waveWinFormat::updateEnabled() {
  const int kind = format.importRequest.external;
  qoCtrl* alwaysOn[] = {&rateLabel,  &rateChooser, &frameLabel,   &frameChooser,
                        &channelsLabel, &channelsChooser, &memoryLabel, &fixedLabel,
                        &fixedCheck, &referenceLabel, &referenceChooser, &okButton,
                        &cancelButton};
  for (qoCtrl* control : alwaysOn) control->setDisabled(false);
  qoCtrl* withReference[] = {&fileNameLabel, &fileNameField, &normalizeLabel, &normalizeCheck,
                             &gainLabel,     &gainSlider,    &openButton};
  for (qoCtrl* control : withReference) control->setDisabled(kind == 0);
  saveButton.setDisabled(kind != 2);
  return true;
}

bool waveWinFormat::drawContent(qoDraw& draw) {
  controls.drawAll(&draw);
  return true;
}

// Answers 1 when the press was used. A press on a button or the slider only starts tracking; its
// effect comes later as a command to controlsCommand.
int waveWinFormat::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x;
  const int y = event->y;
  // Disabled and unregistered controls fail their hit test.
  auto hit = [&](qoCtrl& control) {
    return controls.indexOf(&control) >= 0 && control.hitTest(x, y);
  };
  if (hit(okButton)) return trackPointer(event, &okButton) ? 1 : 0;
  if (hit(cancelButton)) return trackPointer(event, &cancelButton) ? 1 : 0;
  if (hit(fixedCheck)) {
    format.fixedFormat = !format.fixedFormat;
    loadValues();
    return 1;
  }
  if (showFileSection) {
    waveImportRequest& request = format.importRequest;
    if (hit(referenceChooser)) {
      openList(referenceList, kReferenceId, referenceChooser, request.external);
      loadValues();
      return 1;
    }
    if (hit(normalizeCheck)) {
      request.normalize = !request.normalize;
      loadValues();
      return 1;
    }
    if (hit(gainSlider)) return trackPointer(event, &gainSlider) ? 1 : 0;
    if (hit(fileNameField)) {
      // Editing starts from the request's path, not from the field's text, which may have been
      // shortened to fit.
      return editElementAs(&content, kFileNameId, &fileNameField, request.path) ? 1 : 0;
    }
    // Open and Save share one place in row 7. Only the registered one passes the hit test, so
    // bounds left over from an earlier layout do no harm.
    if (hit(openButton)) return trackPointer(event, &openButton) ? 1 : 0;
    if (hit(saveButton)) return trackPointer(event, &saveButton) ? 1 : 0;
  }
  if (hit(rateChooser)) return openList(rateList, kRateId, rateChooser, rateIndex()) ? 1 : 0;
  if (hit(frameChooser)) {
    return openList(frameList, kFrameId, frameChooser, sampleTypeMono(format.typeCode)) ? 1 : 0;
  }
  if (hit(channelsChooser)) {
    return openList(channelsList, kChannelsId, channelsChooser,
                    sampleTypeChannels(format.typeCode))
               ? 1
               : 0;
  }
  return 0;
}

// Opens the list over its chooser with the entry for key preselected; indexOfValue turns the key
// into a position, the reverse of keyAt.
bool waveWinFormat::openList(qoWinDropList& list, int id, qoCtrl& chooser, int key) {
  const qoRect& r = chooser.rect;
  return list.open(&content, &content, id, r.x, r.y, r.width, r.height,
                   list.choices.indexOfValue(key));
}

// Turns a list position into the value stored with it: position 2 of frameList gives 3. For a
// position outside the list, key stays unchanged.
bool waveWinFormat::keyAt(qoWinDropList& list, int position, int& key) {
  if (position < 0 || position >= list.choices.count()) return false;
  key = list.choices.valueAt(position).toInt();
  return true;
}

// The low word of wParam is the control's id and the high word the notification code. lParam is
// the chosen position for a list and the kind of change for the slider.
bool waveWinFormat::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == qoDropListChosen) {
    switch (id) {
      case kRateId:
        return rateChosen((int)lParam);
      case kFrameId:
        return frameChosen((int)lParam);
      case kChannelsId:
        return channelsChosen((int)lParam);
      case kReferenceId:
        return referenceChosen((int)lParam);
      default:
        return false;
    }
  }
  // The text editor's own notifications carry a code of their own.
  if (code != 0) return false;
  switch (id) {
    case kGainId:
      // Only the value set at the release is the level; the values passed
      // while dragging are not.
      if (lParam != suGuiwControl::kChanged) return true;
      format.importRequest.level = gainSlider.valueScaled();
      return loadValues();
    case kOpenId:
      chooseFileToOpen(this);
      return true;
    case kSaveId:
      chooseFileToSave(this);
      return true;
    case kOkId:
      // The command counts as handled even when accept refuses and the dialog stays open.
      accept();
      return true;
    case kCancelId:
      endCancel();
      return true;
    default:
      return false;
  }
}

int waveWinFormat::controlsEditedText(qoWin*, int id, qoStr text) {
  if (!setText(id, text)) return 0;
  textEdited();
  return 1;
}

qoStr waveWinFormat::qualityText(int rate) { return rate == 44100 ? qoStr("ＣＤ音質") : qoStr(""); }

bool waveWinFormat::setText(int id, qoStr text) {
  if (id != kFileNameId) return false;
  format.importRequest.path = text;
  return true;
}

bool waveWinFormat::rateChosen(int position) {
  if (!setRateByIndex(position)) return false;
  return loadValues();
}

bool waveWinFormat::frameChosen(int position) {
  int key = 0;
  if (!keyAt(frameList, position, key)) return false;
  // Replaces the sample format and keeps the channel count; channelsChosen does the opposite.
  format.typeCode = sampleTypeWithChannels(key, sampleTypeChannels(format.typeCode));
  return loadValues();
}

bool waveWinFormat::channelsChosen(int position) {
  int key = 0;
  if (!keyAt(channelsList, position, key)) return false;
  format.typeCode = sampleTypeWithChannels(format.typeCode, key);
  return loadValues();
}

bool waveWinFormat::referenceChosen(int position) {
  int key = 0;
  if (!keyAt(referenceList, position, key)) return false;
  format.importRequest.external = key;
  // The kind decides whether Open or Save is registered, so the layout is rebuilt before
  // loadValues sets the enabled states and asks for the redraw.
  layoutControls();
  return loadValues();
}

bool waveWinFormat::textEdited() { return loadValues(); }

// The file is checked only when its section is shown; a failed check leaves the dialog open with
// its values.
bool waveWinFormat::accept() {
  if (showFileSection && !format.importRequest.checkExists(this)) return false;
  endOk();
  return true;
}

// A rate missing from the list is shown as 44100: 32000 answers index 2. format.sampleRate itself
// keeps the unlisted value until the user picks another.
int waveWinFormat::rateIndex() {
  int fallback = 0;
  for (size_t i = 0; i < rates.size(); ++i) {
    if ((double)rates[i] == format.sampleRate) return (int)i;
    if (rates[i] == 44100 && fallback == 0) fallback = (int)i;
  }
  return fallback;
}

bool waveWinFormat::setRateByIndex(int position) {
  if (position < 0 || position >= (int)rates.size()) return false;
  format.sampleRate = rates[position];
  return true;
}

bool waveWinFormat::showMemoryText() {
  // The 60.0 is in seconds, to match the one minute named in the label.
  double megabytes = sampleTypeMegabytes(60.0, format.sampleRate, format.typeCode);
  memoryLabel.setText(strFormat("※１分あたりに必要なメモリ → %.02lf MB", megabytes));
  return true;
}

// If the choice answers false, the controls are not reloaded.
bool waveWinFormat::chooseFileToOpen(qoWin* window) {
  if (!format.importRequest.chooseToOpen(window, fileName)) return false;
  return loadValues();
}

bool waveWinFormat::chooseFileToSave(qoWin* window) {
  if (!format.importRequest.chooseToSave(window, fileName)) return false;
  return loadValues();
}

// Takes a copy of record, so edits never reach the caller's own object; without a record the
// format is reset. The format is filled before loadValues, which reads it. name is kept for the
// file choosers.
bool waveWinFormat::prepare(qoWin* ownerWindow, const waveAudioFormat* record, qoStr name) {
  owner = ownerWindow;
  fileName = name;
  if (record) {
    format.copyFrom(*record);
  } else {
    format.reset();
  }
  setTitle("Audio ﾌｫｰﾏｯﾄの設定");
  return loadValues();
}
