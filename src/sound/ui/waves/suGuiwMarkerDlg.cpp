/*
 * Edits a marker's name, note and frequency flag, and can take name and note from a file name. The
 * show flags and fileName must be set before setup, which fills the lists and the start values;
 * onBuildContent then creates, places and fills the controls. A press opens an editor or a list or
 * tracks a button, and the result returns through controlsCommand or controlsEditedText. An
 * accepted edit changes a field first and then goes through changed, which copies the fields into
 * the controls again, so the fields hold the state, not the controls.
 */
#include "suGuiwMarkerDlg.h"

#include <algorithm>

#include "qoChoiceList.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "suSoundUiUtil.h"
#include "waveSample.h"

namespace {

const char* const suGuiwMarkerDlgTag = "suGuiwMarkerDlg";
const int suGuiwMarkerDlgButtonWidth = 80;

// The value of a list entry as a number; false outside the list.
bool suGuiwMarkerDlgEntryValue(const qoChoiceList& list, int entry, int& value) {
  // value is left alone on failure, so the callers can test the row before they store anything.
  if (entry < 0 || entry >= list.entries.count()) return false;
  value = list.valueAt(entry).toInt();
  return true;
}

}  // namespace

suGuiwMarkerDlg::suGuiwMarkerDlg()
    : note(kDefaultNote),
      startNote(kDefaultNote),
      nameFromFile(false),
      fileFormat(1),
      frequencySpecified(false),
      showName(false),
      showNote(false),
      showFile(false),
      showFrequency(false),
      changedFlag(false) {
  className = "suGuiwMarkerDlg";
  title = "マーカの作成";
}

suGuiwMarkerDlg::~suGuiwMarkerDlg() {}

bool suGuiwMarkerDlg::setup(qoColorSet* style, qoStr dialogTitle, const waveSample* marker,
                            bool fromFileName) {
  setLook(style);
  title = dialogTitle.length() > 0 ? dialogTitle : qoStr("マーカの作成");
  if (marker) {
    markerName = marker->name;
    startName = marker->name;
    // The marker's key and frequency flag are the root key and the
    // follow-pitch flag of its key information.
    note = marker->keyInfo.rootKey;
    startNote = note;
    frequencySpecified = marker->keyInfo.followPitch != 0;
  } else {
    // Without a marker the frequency flag stays as the caller set it.
    startName = markerName;
    startNote = note;
  }
  noteList.choices.clear();
  forEachNoteName(noteList.choices);
  // The patterns depend on fileName, and the first one's code replaces the previous format, so a
  // format chosen in an earlier run does not survive setup.
  fillSampleNamePatternList(formatList.choices, fileName);
  fileFormat = formatList.choices.entries.count() > 0 ? formatList.choices.valueAt(0).toInt() : 0;
  nameFromFile = fromFileName;
  // Comes after the start values and the format, because it parses with the format and falls back
  // on the start values.
  nameFromFileName();
  changedFlag = false;
  return true;
}

bool suGuiwMarkerDlg::restoreStart() {
  markerName = startName;
  note = startNote;
  return true;
}

// Has three outcomes: the start values when the flag is off or there is no file title, the parsed
// name and note when the title fits the format, and otherwise the default note. It returns true in
// each case, so the result does not tell whether the title fitted.
bool suGuiwMarkerDlg::nameFromFileName() {
  if (!nameFromFile) return restoreStart();
  const qoStr fileTitle = fileName.fileTitle();
  if (fileTitle.length() == 0) return restoreStart();
  qoStr noteText;
  qoStr name;
  // Three digits go up to 999; a number past the last note names none.
  if (parseSampleFileName(noteText, name, fileTitle, fileFormat) && noteText.toInt() <= kLastNote) {
    note = noteText.toInt();
    markerName = name;
    return true;
  }
  // A title with number 128 ends here: the note becomes 69, and the parsed name is used if the
  // name section is shown, else the start name.
  markerName = showName ? name : startName;
  note = kDefaultNote;
  return true;
}

int suGuiwMarkerDlg::rowCount() const {
  // The file section takes three rows: check box, file name and format. Name, note and file make
  // 5, so preferredSize asks for 6. The sum must match the rows that layout places.
  return (showName ? 1 : 0) + (showNote ? 1 : 0) + (showFile ? 3 : 0) + (showFrequency ? 1 : 0);
}

bool suGuiwMarkerDlg::preferredSize(int& width, int& height) {
  if (!look) {
    traceLog("E:%s:%d\n", suGuiwMarkerDlgTag, __LINE__);
    return false;
  }
  width = showFile ? 320 : 200;
  // One row more than the sections take: the buttons' own.
  height = look->layout.rowsHeight(rowCount() + 1);
  return true;
}

bool suGuiwMarkerDlg::onBuildContent() {
  createControls();
  layout();
  return refreshValues();
}

bool suGuiwMarkerDlg::createControls() {
  // The list holds pointers to member controls; emptying it first keeps a second build from adding
  // them twice.
  controls.clear();
  // Controls of hidden sections are prepared as well, because refreshValues and updateEnabling
  // write to them without looking at the show flags.
  nameLabel.attachText(look, "マーカ名", 1);
  nameBox.setOwner(look);
  frequencyCheck.setOwner(look);
  frequencyLabel.attachText(look, "周波数の指定を有効", 1);
  noteLabel.attachText(look, "ノート", 1);
  noteField.setOwner(look);
  fromFileCheck.setOwner(look);
  fromFileLabel.attachText(look, "ファイル名から自動設定", 1);
  fileLabel.attachText(look, "ファイル名", 1);
  fileText.attachText(look, "", 1);
  formatLabel.attachText(look, "ファイル書式", 1);
  formatField.setOwner(look);
  okButton.attachWithText(look, "OK");
  cancelButton.attachWithText(look, "ｷｬﾝｾﾙ");
  qoCtrl* labels[] = {&nameLabel, &frequencyLabel, &noteLabel, &fromFileLabel,
                      &fileLabel, &fileText,       &formatLabel};
  for (qoCtrl* label : labels) label->setAlignment(1);
  if (showName) {
    controls.addWithId(&nameLabel, 0);
    controls.addWithId(&nameBox, kNameId);
  }
  if (showFrequency) {
    controls.addWithId(&frequencyCheck, kFrequencyId);
    controls.addWithId(&frequencyLabel, 0);
  }
  if (showNote) {
    controls.addWithId(&noteLabel, 0);
    controls.addWithId(&noteField, kNoteId);
  }
  if (showFile) {
    controls.addWithId(&fromFileCheck, kNameFromFileId);
    controls.addWithId(&fromFileLabel, 0);
    controls.addWithId(&fileLabel, 0);
    controls.addWithId(&fileText, 0);
    controls.addWithId(&formatLabel, 0);
    controls.addWithId(&formatField, kFormatId);
  }
  controls.addWithId(&okButton, kOkId);
  controls.addWithId(&cancelButton, kCancelId);
  return true;
}

bool suGuiwMarkerDlg::layout() {
  if (!look) {
    traceLog("E:%s:%d\n", suGuiwMarkerDlgTag, __LINE__);
    return false;
  }
  const int g = look->layout.cellGap;
  const int h = look->layout.rowHeight;
  const int pitch = look->layout.rowPitch;
  const int labelWidth = showFile ? 106 : 60;
  const int left = contentRect.x + g;
  const int right = contentRect.x + contentRect.width - g;
  int y = contentRect.y + g;
  // A check box takes a square cell; its label the rest of the row.
  auto checkRow = [&](qoCtrl& check, qoCtrl& label, int x) {
    check.setBounds(x, y, h, h);
    label.setBounds(x + h, y, 160 - h, h);
    y += pitch;
  };
  if (showName) {
    nameLabel.setBounds(left, y, labelWidth, h);
    nameBox.setBounds(left + labelWidth, y, 80, h);
    y += pitch;
  }
  if (showFrequency) checkRow(frequencyCheck, frequencyLabel, left);
  if (showNote) {
    // Indented below the frequency check box, which switches the note on and off.
    const int x = left + (showFrequency ? 16 : 0);
    noteLabel.setBounds(x, y, labelWidth, h);
    noteField.setBounds(x + labelWidth, y, 80, h);
    y += pitch;
  }
  if (showFile) {
    checkRow(fromFileCheck, fromFileLabel, left);
    fileLabel.setBounds(left, y, labelWidth, h);
    // The text shrinks in a narrow dialog: with left 4, right 316 and a label of 106 it gets 206
    // instead of 220.
    fileText.setBounds(left + labelWidth, y, std::min(220, right - left - labelWidth), h);
    y += pitch;
    // The last row does not move y on, since the buttons are placed from the bottom edge.
    formatLabel.setBounds(left, y, labelWidth, h);
    formatField.setBounds(left + labelWidth, y, std::min(170, right - left - labelWidth), h);
  }
  const int bottom = contentRect.y + contentRect.height - g;
  // With right at 316 and a gap of 4, the cancel button starts at 236 and OK at 152.
  cancelButton.setBounds(right - suGuiwMarkerDlgButtonWidth, bottom - h, suGuiwMarkerDlgButtonWidth, h);
  okButton.setBounds(right - 2 * suGuiwMarkerDlgButtonWidth - g, bottom - h, suGuiwMarkerDlgButtonWidth, h);
  return true;
}

bool suGuiwMarkerDlg::refreshValues() {
  nameBox.setText(markerName);
  noteField.setText(noteList.choices.labelForValue(note));
  fileText.setText(fileName.fileName());
  formatField.setText(formatList.choices.labelForValue(fileFormat));
  fromFileCheck.setValue(nameFromFile ? 1 : 0);
  frequencyCheck.setValue(frequencySpecified ? 1 : 0);
  updateEnabling();
  // The fields can change before the content window exists; then there is nothing to redraw.
  if (content.hwnd) content.requestRedraw();
  return true;
}

bool suGuiwMarkerDlg::updateEnabling() {
  const bool noFormats = formatList.choices.entries.count() == 0;
  // The note depends on the frequency flag only where its check box is shown; with the box hidden
  // the user could not enable the note again.
  const bool noteOff = showFrequency && !frequencySpecified;
  noteLabel.setDisabled(noteOff);
  noteField.setDisabled(noteOff);
  // Without patterns the check box stays usable as long as the name section is shown, while the
  // format field needs at least one pattern in either case.
  const bool fromFileOff = !showName && noFormats;
  fromFileLabel.setDisabled(fromFileOff);
  fromFileCheck.setDisabled(fromFileOff);
  const bool fileOff = !nameFromFile || (!showName && noFormats);
  fileLabel.setDisabled(fileOff);
  fileText.setDisabled(fileOff);
  const bool formatOff = !nameFromFile || noFormats;
  formatLabel.setDisabled(formatOff);
  formatField.setDisabled(formatOff);
  return true;
}

bool suGuiwMarkerDlg::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

int suGuiwMarkerDlg::controlsPointerDown(qoCtrlEvent* event) { return onPress(event); }

int suGuiwMarkerDlg::onPress(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x;
  const int y = event->y;
  if (okButton.hitTest(x, y)) return trackPointer(event, &okButton) ? 1 : 0;
  if (cancelButton.hitTest(x, y)) return trackPointer(event, &cancelButton) ? 1 : 0;
  // A disabled check box (and its label) fails the hit test.
  if (showFrequency && (frequencyCheck.hitTest(x, y) || frequencyLabel.hitTest(x, y)))
    return trackPointer(event, &frequencyCheck) ? 1 : 0;
  if (showFile && (fromFileCheck.hitTest(x, y) || fromFileLabel.hitTest(x, y)))
    return trackPointer(event, &fromFileCheck) ? 1 : 0;
  if (showName && nameBox.hitTest(x, y)) return editElementAs(&content, kNameId, &nameBox, markerName) ? 1 : 0;
  // The current note goes in as text to preselect its entry; the choice comes back under kNoteId
  // as a row, which noteChosen turns into a note.
  if (showNote && noteField.hitTest(x, y))
    return noteList.openSelectingValue(&content, &content, kNoteId, noteField.rect, strFormat("%d", note)) ? 1 : 0;
  if (showFile && formatField.hitTest(x, y))
    return formatList.openSelectingValue(&content, &content, kFormatId, formatField.rect,
                                         strFormat("%d", fileFormat))
               ? 1
               : 0;
  return 0;
}

bool suGuiwMarkerDlg::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  // The low word is the control's id; lParam matters for the two lists only, where it is the
  // chosen row.
  return onCommand(LOWORD(wParam), (int)lParam);
}

int suGuiwMarkerDlg::controlsEditedText(qoWin*, int id, qoStr text) { return onEditCommitted(id, text) ? 1 : 0; }

bool suGuiwMarkerDlg::onCommand(int id, int value) {
  switch (id) {
    case kNoteId:
      // A row outside the list stops before changed, so neither the flag nor the controls are
      // touched.
      return noteChosen(value) && changed();
    case kNameFromFileId:
      nameFromFile = !nameFromFile;
      // Switching the flag off brings back the start name and note, so a name typed in the
      // meantime is replaced.
      nameFromFileName();
      return changed();
    case kFormatId:
      if (!formatChosen(value)) return false;
      // The new format can yield another name and note, so the title is parsed again before the
      // controls are refreshed.
      nameFromFileName();
      return changed();
    case kFrequencyId:
      frequencySpecified = !frequencySpecified;
      return changed();
    case kOkId:
      return accept();
    case kCancelId:
      // No field is put back here; edits made so far stay in the object, so the caller has to go
      // by how the dialog ended.
      endCancel();
      return true;
    default:
      return false;
  }
}

bool suGuiwMarkerDlg::onEditCommitted(int id, qoStr text) {
  if (id != kNameId) return false;
  markerName = text;
  return changed();
}

bool suGuiwMarkerDlg::changed() {
  changedFlag = true;
  return refreshValues();
}

bool suGuiwMarkerDlg::accept() {
  // Nothing is collected from the controls, as each edit has already reached its field.
  endOk();
  return true;
}

bool suGuiwMarkerDlg::noteChosen(int entry) {
  int value = 0;
  if (!suGuiwMarkerDlgEntryValue(noteList.choices, entry, value)) {
    traceLog("E:%s:%d\n", suGuiwMarkerDlgTag, __LINE__);
    return false;
  }
  note = value;
  return true;
}

bool suGuiwMarkerDlg::formatChosen(int entry) {
  int value = 0;
  if (!suGuiwMarkerDlgEntryValue(formatList.choices, entry, value)) {
    traceLog("E:%s:%d\n", suGuiwMarkerDlgTag, __LINE__);
    return false;
  }
  fileFormat = value;
  return true;
}
