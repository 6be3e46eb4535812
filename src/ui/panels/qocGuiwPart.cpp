/*
 * Moves a part's notation settings into a working copy, through the controls and back into the
 * part. load fills the copy and the row choices before the dialog runs; onBuildContent then
 * attaches the controls and shows the copy. Presses, list choices and finished text edits arrive
 * in controlsPointerDown, controlsCommand and controlsEditedText, change the copy and end in
 * markModified, which redisplays it through refreshValues. apply writes the copy to the part,
 * revert reads the part again, and closeDialog asks before unapplied edits are lost. Since
 * refreshValues overwrites the controls, an edit has to be in the copy before it is called.
 */
#include "qocGuiwPart.h"

#include <windows.h>

#include <cstdlib>

#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaMessages.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItemPartKey.h"
#include "qocMuiMainWindow.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocTrans.h"

namespace {

// Leads the error trace lines; the number after it tells the place, 1 for a refused load and 2 for
// a refused apply.
const char* const kPartDialogTag = "qocGuiwPart";

// The clef box's rows: text, clef code and the row offset of the clef.
struct qocGuiwPartClef {
  const char* text;
  int kind;
  int offset;
};
// The position in this table is the key of the clef list, so the order matters to clefOfRow and to
// the list entries built in the constructor. Two pairs occur twice: code 3 with offset 0 in rows 3
// and 11, and code 6 with offset 0 in rows 6 and 14.
const qocGuiwPartClef kPartDialogClefs[qocGuiwPart::kClefRows] = {
    {"記号なし", 0, 0},         {"ト音記号", 1, 0},       {"ヘ音記号", 2, 0},
    {"ハ音記号", 3, 0},         {"パーカッション", 4, 0}, {"ト音記号(8va)", 5, 0},
    {"ト音記号(8vb)", 6, 0},    {"ヘ音記号(8va)", 7, 0},  {"ヘ音記号(8vb)", 8, 0},
    {"ソプラノ記号", 3, 4},     {"メゾソプラノ記号", 3, 2}, {"アルト記号", 3, 0},
    {"テノール記号", 3, -2},    {"バリトン記号", 3, -4},  {"テノール記号２", 6, 0},
    {"バリトン記号２", 2, 2},   {"低バス記号", 2, -2},    {"小バイオリン記号", 1, 2}};

// The staff-type box's entries (keys are staff kinds).
const struct {
  const char* text;
  // The kind is stored in the list as text and turned back into a number when an entry is chosen;
  // it is not the entry's position.
  int kind;
} kPartDialogStaffs[] = {{"五線譜", 2}, {"一線譜", 3}};

// Layout of the rows, from the client rectangle inset by the margin.
const int kPartDialogMargin = 4;
// The widths depend on each other. Counted from the left edge of the rows, the clef row takes 120
// + 170 + 4 + 100 + 60 + 8 = 462 before the preview starts, and the transposition box one row
// lower ends at 120 + 60 + 4 + 270 = 454, just left of the preview, which reaches down past that
// row.
const int kPartDialogLabelWidth = 120;
const int kPartDialogBoxWidth = 170;
const int kPartDialogSpinWidth = 60;
const int kPartDialogButtonWidth = 100;
const int kPartDialogPreviewWidth = 260;
const int kPartDialogPreviewHeight = 106;
const int kPartDialogLeft = 1;

// Yes 1, No 2, Cancel 3: through the program's boxes when there are some.
int qocGuiwPartAskApply(HWND owner) {
  // Stands in when the program has no shared message texts, so the question can be asked either
  // way.
  qoaMessages local;
  qoaMessages* messages = qoaMessages::instance() ? qoaMessages::instance() : &local;
  qoStr text = messages->applyChanges("");
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->askYesNoCancel(owner, text);
  int answer = qoMessageBoxShow(owner, text.text(), "", MB_YESNOCANCEL | MB_ICONQUESTION);
  // Anything other than Yes or No counts as Cancel, which keeps the dialog and its edits.
  return answer == IDYES ? 1 : answer == IDNO ? 2 : 3;
}

}  // namespace

// Staff and clef entries are fixed and are added once here; the transposition entries come from a
// file and are read anew by each successful load.
qocGuiwPart::qocGuiwPart()
    : partIndex(0),
      part(nullptr),
      drum(false),
      clefChoice(0),
      transChoice(0),
      differs(false),
      request(0),
      modified(false) {
  className = "qocGuiwPart";
  title = "パートの設定";
  look = &colours;
  for (const auto& staff : kPartDialogStaffs) staffList.choices.add(staff.text, qoStr(staff.kind), 0);
  for (int row = 0; row < kClefRows; ++row)
    clefList.choices.add(kPartDialogClefs[row].text, qoStr(row), 0);
}

qocGuiwPart::~qocGuiwPart() {
  // The drop lists are windows of their own, and one that still has a window is destroyed here
  // before the members go.
  for (qoWinDropList* list : {&staffList, &clefList, &transList})
    if (list->hwnd) list->destroyWindow();
}

// The checks come before the first assignment, so a refused index leaves an earlier loaded part
// and its edits as they were. It may run before the window exists: the title is then only stored,
// and onBuildContent shows the values again later.
bool qocGuiwPart::load(int index) {
  qocScore* score = qocScore::instance();
  qocPart* target = score && index >= 1 && index < score->parts.count() ? score->getPart(index)
                                                                          : nullptr;
  if (!target || target->kind == 1) {
    traceLog("E:%s:%d\n", kPartDialogTag, 1);
    return false;
  }
  partIndex = index;
  part = target;
  part->writeSettings(working);
  // Without a key, or with a key of another type, the cast gives null and the preview is bound
  // with 0.
  qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(part->partKey);
  // The preview is handed the address of the working copy, not the part, which is why load and
  // revert overwrite that same object.
  preview.bind(&working, key ? key->orgKey : 0, score->transposedDisplay != 0);
  drum = part->isDrum();
  fillTransList();
  transChoice = 0;
  differs = false;
  request = 0;
  // Needs the copy already filled by writeSettings.
  clefChoice = clefRowOf(working.clefCode, working.clefPosition);
  title = strFormat("パートの設定 - パート %d", index);
  if (hwnd) SetWindowTextA(hwnd, title.text());
  modified = false;
  return refreshValues();
}

bool qocGuiwPart::clefOfRow(int row, int& kind, int& offset) {
  if (row < 0 || row >= kClefRows) return false;
  kind = kPartDialogClefs[row].kind;
  offset = kPartDialogClefs[row].offset;
  return true;
}

qoStr qocGuiwPart::clefRowText(int row) {
  return row >= 0 && row < kClefRows ? qoStr(kPartDialogClefs[row].text) : qoStr("");
}

// With doubled pairs the lower row wins: code 3 with offset 0 gives row 3, so a clef chosen as row
// 11 is shown as row 3 after a later load or revert.
int qocGuiwPart::clefRowOf(int kind, int offset) {
  for (int row = 0; row < kClefRows; ++row) {
    if (kPartDialogClefs[row].kind == kind && kPartDialogClefs[row].offset == offset) return row;
  }
  return 0;
}

qoStr qocGuiwPart::transEntryText(int semitones, qoStr name) {
  // The sign is written apart from the magnitude so that the two-digit padding counts digits only:
  // -2 gives "-02 ", 0 gives "+00 " and 14 gives "+14 ".
  return strFormat("%s%02d ", semitones >= 0 ? "+" : "-", abs(semitones)) + name;
}

bool qocGuiwPart::fillTransList() {
  transList.choices.clear();
  qocTrans trans;
  bool read = trans.loadTransList(transValues, transNames);
  // Only positions present in both lists get an entry. The entry's key is that position, which
  // onControlCommand uses to look up the semitones.
  int count = transValues.count() < transNames.count() ? transValues.count() : transNames.count();
  for (int i = 0; i < count; ++i)
    transList.choices.add(transEntryText(transValues.get(i), transNames.get(i)), qoStr(i), 0);
  return read;
}

bool qocGuiwPart::refreshValues() {
  nameField.setText(working.name);
  shortNameField.setText(working.shortName);
  // Stays empty when the copy's staff kind is neither of the two offered.
  qoStr staffText;
  for (const auto& staff : kPartDialogStaffs)
    if (staff.kind == working.staffKind) staffText = staff.text;
  staffBox.setText(staffText);
  clefBox.setText(clefRowText(clefChoice));
  transBox.setText(transList.choices.labelAt(transChoice));
  clefOffsetSpin.setValue(working.clefPosition);
  // A drum part shows 0 here while the copy keeps its own interval; the spinner code must
  // therefore not copy the shown value back unless it changed.
  transSpin.setValue(drum ? 0 : working.transposition);
  chordSpin.setValue(working.chordOctave);
  ledgerAboveSpin.setValue(working.ledgerAbove);
  ledgerBelowSpin.setValue(working.ledgerBelow);
  lyricLinesSpin.setValue(working.lyricLineCount);
  lyricsCheck.setValue(working.showLyrics ? 1 : 0);
  requestCheck.setValue(request);
  updateEnabled();
  // load calls this before the window is built, when there is nothing to redraw.
  if (content.hwnd) content.requestRedraw();
  return true;
}

// Derives every greyed state from drum, the copy's lyrics flag, modified and differs, so these
// must be up to date before refreshValues is called.
bool qocGuiwPart::updateEnabled() {
  transSpin.setDisabled(drum);
  transBox.setDisabled(drum);
  chordSpin.setDisabled(drum);
  bool noLyrics = working.showLyrics == 0;
  lyricLinesLabel.setDisabled(noLyrics);
  lyricLinesSpin.setDisabled(noLyrics);
  applyButton.setDisabled(!modified);
  revertButton.setDisabled(!modified);
  requestLabel.setDisabled(!differs);
  requestCheck.setDisabled(!differs);
  return true;
}

bool qocGuiwPart::layoutControls() {
  const int m = kPartDialogMargin;
  const int h = look ? look->layout.rowHeight : 20;
  const int p = look ? look->layout.rowPitch : 24;
  const int buttonHeight = look ? look->layout.valueC : 22;
  const int x0 = contentRect.x + m;
  const int y0 = contentRect.y + m;
  const int w = contentRect.width - 2 * m;
  const int bottom = y0 + contentRect.height - 2 * m;
  const int field = x0 + kPartDialogLabelWidth;
  // Rows count from 1. With the default pitch of 24 and margin of 4, row 3 starts at y0 + 4 + 48 =
  // y0 + 52.
  auto rowY = [&](int n) { return y0 + m + (n - 1) * p; };
  // Returns the right edge of what it placed, so that the next control in the row can start from
  // there.
  auto place = [&](qoCtrl& element, int x, int y, int width) {
    element.setBounds(x, y, width, h);
    return x + width;
  };
  qoCtrl* labels[] = {&nameLabel, &staffLabel, &clefLabel, &transLabel, &chordLabel,
                      &ledgerAboveLabel};
  for (int row = 0; row < 6; ++row) place(*labels[row], x0, rowY(row + 1), kPartDialogLabelWidth);

  int x = place(nameField, field, rowY(1), kPartDialogBoxWidth) + m;
  x = place(shortNameLabel, x, rowY(1), 35);
  place(shortNameField, x, rowY(1), 60);
  place(staffBox, field, rowY(2), kPartDialogBoxWidth);
  x = place(clefBox, field, rowY(3), kPartDialogBoxWidth) + m;
  x = place(clefOffsetLabel, x, rowY(3), 100);
  x = place(clefOffsetSpin, x, rowY(3), kPartDialogSpinWidth) + 8;
  preview.setBounds(x, rowY(3), kPartDialogPreviewWidth, kPartDialogPreviewHeight);
  x = place(transSpin, field, rowY(4), kPartDialogSpinWidth) + m;
  place(transBox, x, rowY(4), 270);
  place(chordSpin, field, rowY(5), kPartDialogSpinWidth);
  place(ledgerAboveSpin, field, rowY(6), kPartDialogSpinWidth);
  place(ledgerBelowLabel, x0 + 200, rowY(6), 80);
  place(ledgerBelowSpin, x0 + 280, rowY(6), kPartDialogSpinWidth);
  place(lyricsCheck, x0, rowY(7), 16);
  place(lyricsLabel, x0 + 16, rowY(7), 80);
  place(lyricLinesLabel, field, rowY(7), 80);
  place(lyricLinesSpin, x0 + 200, rowY(7), kPartDialogSpinWidth);

  // The buttons hang from the bottom edge rather than from a row, and are placed from right to
  // left: close, apply, revert. With w at 724 they start at x0 + 624, x0 + 520 and x0 + 416.
  const int buttonY = bottom - buttonHeight;
  int buttonX = x0 + w - kPartDialogButtonWidth;
  for (qoCtrl* button : {(qoCtrl*)&closeButton, (qoCtrl*)&applyButton, (qoCtrl*)&revertButton}) {
    button->setBounds(buttonX, buttonY, kPartDialogButtonWidth, buttonHeight);
    buttonX -= kPartDialogButtonWidth + m;
  }
  return true;
}

bool qocGuiwPart::markModified() {
  modified = true;
  return refreshValues();
}

// Compares with the part's present interval, not with the previous edit. For a part at -2,
// choosing 3 sets differs and request to 1; going back to -2 clears both.
bool qocGuiwPart::recomputeDiffers() {
  differs = part && part->transposition() != working.transposition;
  request = differs ? 1 : 0;
  requestCheck.setValue(request);
  qocScore* score = qocScore::instance();
  preview.setTransposedDisplay(score && score->transposedDisplay != 0);
  return true;
}

bool qocGuiwPart::revert() {
  if (!part) return false;
  part->writeSettings(working);
  transChoice = 0;
  // Has to follow writeSettings: copy and part then agree, so differs becomes false.
  recomputeDiffers();
  request = 0;
  clefChoice = clefRowOf(working.clefCode, working.clefPosition);
  modified = false;
  return refreshValues();
}

bool qocGuiwPart::apply() {
  qocScore* score = qocScore::instance();
  // The part may have gone with the score it belonged to.
  if (!part || !score || score->getPart(partIndex) != part) {
    // Reached when the part found at the index is no longer the loaded one; nothing has been
    // written at this point.
    traceLog("E:%s:%d\n", kPartDialogTag, 2);
    return false;
  }
  // Must be worked out before the names are copied below, since afterwards both sides are equal.
  bool renamed = working.name != part->name || working.shortName != part->shortName;
  part->setStaffKind(working.staffKind);
  part->name = working.name;
  part->shortName = working.shortName;
  part->clefCode = working.clefCode;
  part->clefPosition = working.clefPosition;
  part->ledgerAbove = working.ledgerAbove;
  part->ledgerBelow = working.ledgerBelow;
  part->showLyrics = working.showLyrics ? 1 : 0;
  part->lyricLines = working.lyricLineCount;
  qocEditMgr* editor = qocEditMgr::instance();
  if (!drum && differs) {
    // One undo step gives the interval and, under written pitch, moves the
    // notes; without an edit manager only the interval changes.
    if (editor) {
      // Gets the old interval from the part, so the part must still hold it when this is called.
      editor->changePartTransposition(partIndex, part->transposition(), working.transposition,
                                      request);
    }
    // Covers the case without an edit manager, and also one where the part still has another
    // interval after the call.
    if (part->transposition() != working.transposition) part->setTransposition(working.transposition);
  }
  part->setChordOctave(working.chordOctave);
  // The part now has the working interval, so differs drops to false and the request is greyed by
  // refreshValues.
  recomputeDiffers();
  request = 0;
  modified = false;
  refreshValues();
  if (qocScoreHost* host = qocScoreHost::instance()) {
    host->setModified(true);
  } else {
    score->modified = 1;
  }
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  if (renamed) {
    // Every view that names the part: its sound panel, the instrument
    // list, the bracket and part display panels.
    part->refreshSoundPanel();
    if (main) {
      main->refreshPanels();
      main->refreshPartList();
    }
  }
  // Comes after all settings are in the part, and before the redraw, so that the views show the
  // new layout.
  score->layout(editor ? editor->musicFont : nullptr);
  if (main) main->redrawAll(1);
  return true;
}

bool qocGuiwPart::closeDialog() {
  if (modified) {
    int answer = qocGuiwPartAskApply(hwnd);
    if (answer == 3) return false;
    if (answer == 1) apply();
  }
  // Names the base class on purpose: this class's endCancel calls closeDialog, and an unqualified
  // call would recurse without end.
  qoWinDialogStd::endCancel();
  return true;
}

// Works for list choices, buttons and the lyrics check alike; false sends the command on to the
// base dialog.
bool qocGuiwPart::onControlCommand(int id, int value) {
  switch (id) {
    case kStaffId: {
      qoStr key = staffList.choices.valueAt(value);
      // An entry without a key leaves the staff kind and the modified state alone.
      if (key.length() == 0) return false;
      working.staffKind = key.toInt();
      return markModified();
    }
    case kClefId:
      // Writes code and offset together, so choosing a clef replaces a position set earlier with
      // the spinner. Row 12, for example, sets code 3 and offset -2. A row outside the table
      // leaves both untouched.
      if (!clefOfRow(value, working.clefCode, working.clefPosition)) return false;
      clefChoice = value;
      return markModified();
    case kTransId:
      transChoice = value;
      // A row without an interval, as when the list could not be read, counts as 0 semitones.
      working.transposition =
          value >= 0 && value < transValues.count() ? transValues.get(value) : 0;
      // Precedes markModified because the refresh greys the request by differs.
      recomputeDiffers();
      return markModified();
    case kRequestId:
      request = requestCheck.value();
      return true;
    case kLyricsId:
      working.showLyrics = working.showLyrics ? 0 : 1;
      return markModified();
    case kApplyId:
      return apply();
    case kRevertId:
      return revert();
    case kCloseId:
      closeDialog();
      // The command counts as handled even when the user chose to stay.
      return true;
    default:
      return false;
  }
}

bool qocGuiwPart::preferredSize(int& width, int& height) {
  int rowHeight = look ? look->layout.rowHeight : 20;
  int margin = look ? look->layout.cellGap : 4;
  width = kWidth;
  height = rowHeight + margin + 196;
  return true;
}

bool qocGuiwPart::onBuildContent() {
  // Empties the element list first, so that building the content again does not enter the controls
  // twice.
  controls.clear();
  struct Label {
    qoCtrlType1* label;
    const char* text;
  };
  const Label labels[] = {{&nameLabel, "パート名"},
                          {&shortNameLabel, "略号"},
                          {&staffLabel, "譜表の種類"},
                          {&clefLabel, "音部記号"},
                          {&clefOffsetLabel, "音部記号の位置"},
                          {&transLabel, "移調楽器(半音)"},
                          {&chordLabel, "ｺｰﾄﾞﾈｰﾑ(ｵｸﾀｰﾌﾞ)"},
                          {&ledgerAboveLabel, "上加線の数"},
                          {&ledgerBelowLabel, "下加線の数"},
                          {&lyricsLabel, "歌詞を表示する"},
                          {&lyricLinesLabel, "歌詞の行数"},
                          {&requestLabel, "楽譜の移調を行う(推奨)"}};
  for (const Label& l : labels) l.label->attachText(look, l.text, kPartDialogLeft);
  nameField.setOwner(look);
  shortNameField.setOwner(look);
  staffBox.setOwner(look);
  clefBox.setOwner(look);
  transBox.setOwner(look);
  clefOffsetSpin.attachSpin(look, -4, 4, 0);
  transSpin.attachSpin(look, -48, 48, 0);
  chordSpin.attachSpin(look, -5, 5, 0);
  ledgerAboveSpin.attachSpin(look, 0, 32, 4);
  ledgerBelowSpin.attachSpin(look, 0, 32, 4);
  lyricLinesSpin.attachSpin(look, 1, 8, 1);
  lyricsCheck.setOwner(look);
  requestCheck.setOwner(look);
  preview.setOwner(look);
  revertButton.attachWithText(look, "元に戻す");
  applyButton.attachWithText(look, "変更を反映");
  closeButton.attachWithText(look, "閉じる");
  if (look) {
    for (qoWinDropList* list : {&staffList, &clefList, &transList}) look->applyMarkImage(list);
  }
  // Id 0 marks elements without a command of their own; controlsCommand swallows reports with that
  // id.
  controls.addWithId(&nameLabel, 0);
  controls.addWithId(&nameField, kNameId);
  controls.addWithId(&shortNameLabel, 0);
  controls.addWithId(&shortNameField, kShortNameId);
  controls.addWithId(&staffLabel, 0);
  controls.addWithId(&staffBox, kStaffId);
  controls.addWithId(&clefLabel, 0);
  controls.addWithId(&clefBox, kClefId);
  controls.addWithId(&clefOffsetLabel, 0);
  controls.addWithId(&clefOffsetSpin, 0);
  controls.addWithId(&preview, 0);
  controls.addWithId(&transLabel, 0);
  controls.addWithId(&transSpin, 0);
  controls.addWithId(&transBox, kTransId);
  controls.addWithId(&chordLabel, 0);
  controls.addWithId(&chordSpin, 0);
  controls.addWithId(&ledgerAboveLabel, 0);
  controls.addWithId(&ledgerAboveSpin, 0);
  controls.addWithId(&ledgerBelowLabel, 0);
  controls.addWithId(&ledgerBelowSpin, 0);
  controls.addWithId(&lyricsCheck, kLyricsId);
  controls.addWithId(&lyricsLabel, 0);
  controls.addWithId(&lyricLinesLabel, 0);
  controls.addWithId(&lyricLinesSpin, kLyricLinesId);
  controls.addWithId(&revertButton, kRevertId);
  controls.addWithId(&applyButton, kApplyId);
  controls.addWithId(&closeButton, kCloseId);
  // The request keeps its command but stays out of the element list.
  requestCheck.setId(kRequestId);
  layoutControls();
  // The controls have their look and place by now; this puts in the values that load took.
  return refreshValues();
}

int qocGuiwPart::endCancel() {
  closeDialog();
  // The answer is 1 whether or not the dialog ended.
  return 1;
}

bool qocGuiwPart::drawContent(qoDraw& draw) { return controls.drawAll(&draw); }

// Tests the controls in turn and stops at the first one hit. Buttons and spinners are tracked
// during the press, while lists and text fields only open here and deliver their result later
// through controlsCommand or controlsEditedText under the id passed along.
int qocGuiwPart::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x;
  const int y = event->y;
  for (qoCtrl* button : {(qoCtrl*)&revertButton, (qoCtrl*)&applyButton, (qoCtrl*)&closeButton}) {
    if (button->hitTest(x, y)) return trackPointer(event, button) ? 1 : 0;
  }
  if (nameField.hitTest(x, y)) return editElementAs(&content, kNameId, &nameField, working.name);
  if (shortNameField.hitTest(x, y))
    return editElementAs(&content, kShortNameId, &shortNameField, working.shortName);
  struct Box {
    qoCtrl* box;
    qoWinDropList* list;
    int id;
    int marked;
  };
  // The row to mark is found at the time of the press: staff entries are searched by kind, while
  // the clef and transposition choices are already list positions.
  const Box boxes[] = {{&staffBox, &staffList, kStaffId,
                        staffList.choices.indexOfValue(working.staffKind)},
                       {&clefBox, &clefList, kClefId, clefChoice},
                       {&transBox, &transList, kTransId, transChoice}};
  for (const Box& b : boxes) {
    if (!b.box->hitTest(x, y)) continue;
    const qoRect& r = b.box->rect;
    return b.list->open(&content, &content, b.id, r.x, r.y, r.width, r.height, b.marked) ? 1 : 0;
  }
  struct Spin {
    qoCtrlType6* spin;
    int* value;
  };
  const Spin spins[] = {{&clefOffsetSpin, &working.clefPosition},
                        {&transSpin, &working.transposition},
                        {&chordSpin, &working.chordOctave},
                        {&ledgerAboveSpin, &working.ledgerAbove},
                        {&ledgerBelowSpin, &working.ledgerBelow},
                        {&lyricLinesSpin, &working.lyricLineCount}};
  for (const Spin& s : spins) {
    if (!s.spin->hitTest(x, y)) continue;
    // The value from before the press decides whether there was an edit; a press that changes
    // nothing neither touches the copy nor marks it modified.
    int before = s.spin->value();
    int taken = trackPointer(event, s.spin) ? 1 : 0;
    if (s.spin->value() == before) return taken;
    *s.value = s.spin->value();
    // Only the interval affects differs, and it must be settled before markModified refreshes the
    // controls.
    if (s.spin == &transSpin) recomputeDiffers();
    markModified();
    return 1;
  }
  if (lyricsCheck.hitTest(x, y)) return onControlCommand(kLyricsId, 0) ? 1 : 0;
  return 0;
}

bool qocGuiwPart::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == qoDropListChosen) {
    // A choice is accepted only from the dialog's own three lists; lParam carries the key of the
    // chosen row.
    if (id != kStaffId && id != kClefId && id != kTransId) return false;
    return onControlCommand(id, (int)lParam);
  }
  // A spinner's change report: its value was taken with the press.
  if (id == kLyricLinesId || id == 0) return true;
  if (onControlCommand(id, (int)lParam)) return true;
  return qoWinDialogStd::controlsCommand(window, wParam, lParam);
}

// The new name goes into the working copy alone, an empty one included, and reaches the part with
// apply. Finishing an edit marks the dialog modified even if the text is the same as before.
int qocGuiwPart::controlsEditedText(qoWin* window, int id, qoStr text) {
  switch (id) {
    case kNameId:
      working.name = text;
      break;
    case kShortNameId:
      working.shortName = text;
      break;
    default:
      return qoWinDialogStd::controlsEditedText(window, id, text);
  }
  markModified();
  return 1;
}
