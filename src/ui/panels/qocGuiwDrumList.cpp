/*
 * Edits one drum part's drum list in place through a grid, a column of selector fields and a strip
 * of pads. A call to setup binds the part, fills the choice lists and lays the controls out, and
 * the drum selected in the grid is then the one the fields show and change. Presses go through
 * controlsPointerDown, which may open a drop list, and the choice comes back to controlsCommand,
 * which checks it and writes it to the drum. Value edits end in apply, which marks the document
 * and reads the fields back from the drum. Changes to the list itself go through selectAndApply,
 * which first reloads grid and pads.
 */
#include "qocGuiwDrumList.h"

#include <new>

#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoValueText.h"
#include "qocGuiSkin.h"
#include "qoaSettings.h"
#include "qocDrumDef.h"
#include "qocDrumList.h"
#include "qocEditMgr.h"
#include "qocMuiMain.h"
#include "qocMuiMainWindow.h"
#include "qocPartDrum.h"
#include "qocPartSound.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocScoreHost.h"

namespace {

const char* const kDrumListFace = "ＭＳ Ｐゴシック";
const int kDrumListGridWidth = 340;
const int kDrumListLabelWidth = 110;

// 1 MIDI modules, 2 the built-in source.
int qocGuiwDrumListSoundMode() {
  // Without a settings object, or with any clockMode but 2, the result is 1. The number is also
  // the kind passed to a drum's sound, so a new meaning here would change what the drums store.
  qoaSettings* settings = qoaSettings::instance();
  return settings && settings->clockMode == 2 ? 2 : 1;
}

// The value of the list's row, or fallback.
int qocGuiwDrumListChosen(qoWinDropList& list, int row, int fallback) {
  // An empty value text gives the fallback. controlsCommand passes -1000, which its range checks
  // for shape, direction, ornament, side and received note all refuse.
  qoStr value = list.choices.valueAt(row);
  return value.length() > 0 ? value.toInt() : fallback;
}

}  // namespace

qocGuiwDrumList::qocGuiwDrumList()
    : part(nullptr), app(nullptr), staffKind(0), drums(nullptr), padHeight(72) {
  className = "qocGuiwDrumList";
  // The panel's own colours serve until setup is given a style. openUnder compares against this
  // address to tell the two cases apart.
  look = &colours;
  title = "ドラム譜の設定";
  // The size is known before the first setup; the names are measured then.
  pads.columns = 10;
  pads.rows = 1;
  padHeight = pads.height();
}

qocGuiwDrumList::~qocGuiwDrumList() {
  // Stops a sounding note before any window goes. The pads' own destructor releases again but then
  // finds nothing held.
  pads.releaseHeld();
  for (qoWinDropList* list : {&shapeList, &directionList, &ornamentList, &ornamentSideList,
                              &receiveList, &instrumentList, &variationList})
    if (list->hwnd) list->destroyWindow();
  // The panel goes with its part (deleted, or a score replaced) while its
  // window may be open: the window must not outlive it.
  if (hwnd) destroyWindow();
}

bool qocGuiwDrumList::preferredSize(int& width, int& height) {
  const int m = look ? look->layout.cellGap : 4;
  // With a gap of 4 the height is the pads plus 218. onLayout takes off 8 for the margins and 4
  // between grid and pads, which leaves 206 for the grid, and eight field rows of 20 + 4 need 192
  // of that.
  width = pads.width() + 2 * m;
  height = padHeight + 5 * m + 198;
  return true;
}

bool qocGuiwDrumList::bindPart(qocPart* target) {
  // A held pad belongs to a drum of the old part, so its note is stopped before the part changes.
  // The grid, pads and drum list still show the old part until setup runs.
  if (target != part) pads.releaseHeld();
  part = target;
  return true;
}

bool qocGuiwDrumList::bindState(qoaMain* application) {
  app = application;
  return true;
}

bool qocGuiwDrumList::openUnder(qoWin* owner) {
  if (!owner || !owner->hwnd) return false;
  // The skin's panel style when there is one, as the other panels.
  qoColorSet* style = look != &colours ? look : nullptr;
  // Without a style from an earlier setup the skin's dark style is taken. With no skin either,
  // style stays null and setup returns to the panel's own colours.
  if (!style)
    if (qocGuiSkin* skin = qocGuiSkin::instance()) style = &skin->darkStyle;
  // Runs also when the window is already open, so a part bound since then is shown in the same
  // window instead of a second one.
  if (!setup(style, part)) return false;
  if (hwnd) return refreshPanel();
  return open(*owner);
}

bool qocGuiwDrumList::isOpen() const { return hwnd != nullptr; }

bool qocGuiwDrumList::refreshPanel() {
  // Only queues a repaint and leaves the background unerased, so it can be called often without
  // flicker from erasing.
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
  return true;
}

bool qocGuiwDrumList::padsShown() const { return hwnd != nullptr; }

bool qocGuiwDrumList::setup(qoColorSet* style, qocPart* drumPart) {
  if (!drumPart || !drumPart->isDrum()) {
    traceLog("E:%s:%d\n", "qocGuiwDrumList", 1);
    return false;
  }
  // A refused part has already returned above, so look, part and drums change together or not at
  // all.
  look = style ? style : &colours;
  // Remembered before the grid is attached again, so that setting up the same part twice keeps the
  // user's selection.
  qocDrumDef* before = grid.selectedDrum();
  // The held pad points at a drum of the list shown so far, so its note ends before the list is
  // switched.
  pads.releaseHeld();
  part = drumPart;
  staffKind = drumPart->staffKind;
  // The downcast rests on the isDrum test at the top. The pointer refers to the list inside the
  // part and is valid only as long as the part is.
  drums = &static_cast<qocPartDrum*>(drumPart)->drums;
  caption = "";
  if (qocScore* score = qocScore::instance()) {
    // Counting starts at 1, so the index is the number shown: a part at index 3 named Kit gives
    // "ﾊﾟｰﾄ 3 - Kit". A part that isn't found leaves the caption empty and the title plain.
    for (int i = 1; i < score->parts.count(); ++i) {
      if (score->getPart(i) != drumPart) continue;
      caption = strFormat("ﾊﾟｰﾄ %d", i);
      if (drumPart->name.length() > 0) caption = strFormat("%s - %s", caption.text(), drumPart->name.text());
    }
  }
  applyTitle();
  metrics.measureFaceAtUnitScale(kDrumListFace, 10);
  grid.setId(kGrid);
  grid.attach(look, staffKind, drums);
  // When the drum selected before is not in this list, as after a change of part, the first drum
  // is taken instead.
  if (!grid.selectDrum(before)) grid.selectDrum(drums->at(0));
  // The pad counts come before load, which makes columns times rows pads, and before the height is
  // read for preferredSize.
  pads.setup(look, 10, 1);
  pads.load(drums);
  padHeight = pads.height();
  // Fills the choice lists that refreshValues searches for its field texts, so it has to run
  // first.
  setupControls();
  int width = 0, height = 0;
  preferredSize(width, height);
  // Gives the layout a size of its own, since there may be no window yet to supply one.
  clientRect.set(0, 0, width, height);
  onLayout();
  return refreshValues();
}

bool qocGuiwDrumList::setupControls() {
  struct Label {
    qoCtrlType1* label;
    const char* text;
  };
  const Label labels[] = {{&shapeLabel, "音符の形状"},     {&directionLabel, "音符の向き"},
                          {&positionLabel, "音符の位置"},  {&ornamentLabel, "装飾"},
                          {&ornamentSideLabel, "装飾の位置"}, {&receiveLabel, "受信ﾉｰﾄ"},
                          {&instrumentLabel, "演奏楽器"},  {&variationLabel, "ﾊﾞﾘｴｰｼｮﾝ(VQS)"}};
  for (const Label& l : labels) l.label->attachText(look, l.text, 1);
  struct Field {
    qoCtrlType7* field;
    int command;
  };
  // The id of each field is also its command number. listOf maps the same number to the drop list,
  // so a new selector needs an entry in both places.
  const Field fields[] = {{&shapeField, kShape},         {&directionField, kDirection},
                          {&ornamentField, kOrnament},   {&ornamentSideField, kOrnamentSide},
                          {&receiveField, kReceiveNote}, {&instrumentField, kInstrument},
                          {&variationField, kVariation}};
  for (const Field& f : fields) {
    f.field->setOwner(look);
    f.field->setId(f.command);
    f.field->setAlignment(1);
  }
  positionField.attachSpin(look, -11, 11, 0);
  positionField.setStep(1);
  positionField.setSignedDisplay(true);
  positionField.setId(kPosition);
  // Setup can run many times on one panel, so each list is emptied before it is filled or its
  // entries would pile up.
  shapeList.choices.clear();
  shapeList.choices.add("黒玉", "2", 0);
  shapeList.choices.add("バツ印", "3", 0);
  directionList.choices.clear();
  directionList.choices.add("上", "-1", 0);
  directionList.choices.add("下", "1", 0);
  ornamentList.choices.clear();
  ornamentList.choices.add("なし", "0", 0);
  ornamentList.choices.add("ｱｸｾﾝﾄ", "1", 0);
  ornamentList.choices.add("ｵｰﾌﾟﾝ", "2", 0);
  ornamentSideList.choices.clear();
  ornamentSideList.choices.add("旗側", "1", 0);
  ornamentSideList.choices.add("玉側", "2", 0);
  receiveList.choices.clear();
  // 128 lies just past the MIDI notes 0 to 127 and stands for no note. controlsPointerDown uses
  // the same number to open the list on OFF.
  receiveList.choices.add("OFF", "128", 0);
  forEachNoteName(receiveList.choices);
  return true;
}

bool qocGuiwDrumList::applyTitle() {
  title = caption.length() > 0 ? strFormat("ドラム譜の設定 - %s", caption.text())
                               : qoStr("ドラム譜の設定");
  // With no window yet only the title member is updated.
  if (hwnd) SetWindowTextA(hwnd, title.text());
  return true;
}

bool qocGuiwDrumList::onLayout() {
  const int m = look ? look->layout.cellGap : 4;
  const int r = look ? look->layout.rowHeight : 20;
  const int x = clientRect.x + m, y = clientRect.y + m;
  const int w = clientRect.width - 2 * m, h = clientRect.height - 2 * m;
  // The pads keep their full height at the bottom, and the grid gets what is left above them less
  // one gap.
  pads.setBounds(x, y + h - padHeight, w, padHeight);
  grid.setBounds(x, y, kDrumListGridWidth, h - padHeight - m);
  struct Row {
    qoCtrl* label;
    qoCtrl* field;
    int width;
  };
  const Row rows[] = {{&shapeLabel, &shapeField, 80},           {&directionLabel, &directionField, 50},
                      {&positionLabel, &positionField, 50},     {&ornamentLabel, &ornamentField, 80},
                      {&ornamentSideLabel, &ornamentSideField, 80}, {&receiveLabel, &receiveField, 80},
                      {&instrumentLabel, &instrumentField, 200}, {&variationLabel, &variationField, 200}};
  const int lx = x + kDrumListGridWidth + m;
  // Rows step by row height plus gap. From a top of 4 with 20 + 4 they start at 4, 28, 52 and so
  // on, the eighth at 172.
  int at = y;
  for (const Row& row : rows) {
    row.label->setBounds(lx, at, kDrumListLabelWidth, r);
    row.field->setBounds(lx + kDrumListLabelWidth, at, row.width, r);
    at += r + m;
  }
  return true;
}

bool qocGuiwDrumList::drawContent(qoDraw& draw) {
  qoCtrl* const controls[] = {&grid,           &shapeLabel,     &shapeField,        &directionLabel,
                              &directionField, &positionLabel,  &positionField,     &ornamentLabel,
                              &ornamentField,  &ornamentSideLabel, &ornamentSideField, &receiveLabel,
                              &receiveField,   &instrumentLabel, &instrumentField,  &variationLabel,
                              &variationField};
  for (qoCtrl* control : controls) control->draw(&draw, 0, 0);
  pads.draw(&draw, 0, 0);
  return true;
}

qocDrumDef* qocGuiwDrumList::selectedDrum() { return grid.selectedDrum(); }

int qocGuiwDrumList::instrumentIndex(const qocPartSound* instrument) const {
  // Instruments are matched by pointer, not by name. No instrument skips the loop and gives 0,
  // which is the value of the OFF row; the answer is only as fresh as the last fillInstruments.
  for (int i = 0; instrument && i < instruments.count(); ++i)
    if (instruments.get(i) == instrument) return i + 1;
  return 0;
}

bool qocGuiwDrumList::fillInstruments() {
  // The pointer list and the choice list are rebuilt together, because a row's value is a position
  // in the pointer list.
  instruments.clear();
  const int mode = qocGuiwDrumListSoundMode();
  // Exactly one of the two flags is true, chosen by the sound mode.
  if (qocScore* score = qocScore::instance()) score->collectSoundSettings(instruments, mode == 1, mode == 2);
  instrumentList.choices.clear();
  instrumentList.choices.add("OFF", "0", 0);
  for (int i = 0; i < instruments.count(); ++i) {
    qoStr name;
    instruments.get(i)->displayName(name);
    // Values count from 1 because 0 is OFF: the third instrument gets "3", and controlsCommand
    // turns that back into index 2.
    instrumentList.choices.add(name, strFormat("%d", i + 1), 0);
  }
  return true;
}

bool qocGuiwDrumList::fillVariations(qocDrumDef* drum) {
  variationList.choices.clear();
  qocPartSound* instrument = drum ? drum->sound.activeSetting() : nullptr;
  // A drum without an active instrument leaves the list empty.
  if (!instrument) return false;
  qoStrList names;
  instrument->listVariations(names);
  // These values count from 0, unlike the instrument list, since there is no OFF row in front.
  for (int i = 0; i < names.count(); ++i)
    variationList.choices.add(names.get(i), strFormat("%d", i), 0);
  return true;
}

bool qocGuiwDrumList::refreshValues() {
  // The fields are filled from the drum and not from what was entered, so a refused value doesn't
  // stay on show.
  qocDrumDef* drum = selectedDrum();
  if (drum) {
    positionField.setValue(drum->row);
    shapeField.setText(shapeList.choices.labelForValue(drum->head));
    // Any direction other than 1 is shown as -1, the same folding controlsPointerDown uses to open
    // the list.
    directionField.setText(directionList.choices.labelForValue(drum->direction == 1 ? 1 : -1));
    ornamentField.setText(ornamentList.choices.labelForValue(drum->ornament));
    ornamentSideField.setText(ornamentSideList.choices.labelForValue(drum->ornamentSide));
    qocPartSound* instrument = drum->sound.activeSetting();
    if (instrument) {
      qoStr name;
      instrument->displayName(name);
      instrumentField.setText(name);
      variationField.setText(drum->effectiveVariationName());
    } else {
      instrumentField.setText("OFF");
      variationField.setText("normal");
    }
    // The noteSet flag decides and not the number, as 0 is a valid MIDI note.
    receiveField.setText(drum->receivedNote.noteSet ? noteNumberText(drum->receivedNote.note)
                                                : qoStr("OFF"));
  } else {
    for (qoCtrl* field : {(qoCtrl*)&shapeField, (qoCtrl*)&directionField, (qoCtrl*)&ornamentField,
                          (qoCtrl*)&ornamentSideField, (qoCtrl*)&receiveField,
                          (qoCtrl*)&instrumentField, (qoCtrl*)&variationField})
      field->setText("");
    positionField.setValue(0);
  }
  updateEnabled();
  // The result is true even when nothing was visible to redraw.
  return redrawIfVisible() || true;
}

bool qocGuiwDrumList::updateEnabled() {
  qocDrumDef* drum = selectedDrum();
  const bool selected = drum != nullptr;
  qoCtrl* const needSelection[] = {
      &shapeLabel,    &shapeField,        &directionLabel,    &directionField,
      &positionLabel, &positionField,     &ornamentLabel,     &ornamentField,
      &receiveLabel,  &receiveField,      &instrumentLabel,   &instrumentField};
  for (qoCtrl* control : needSelection) control->setDisabled(!selected);
  // The side matters only for a drum with an ornament. Testing selected first keeps the null drum
  // from being read.
  const bool side = selected && drum->ornament != 0;
  ornamentSideLabel.setDisabled(!side);
  ornamentSideField.setDisabled(!side);
  qocPartSound* instrument = selected ? drum->sound.activeSetting() : nullptr;
  const bool variations = instrument && instrument->hasVariations();
  variationLabel.setDisabled(!variations);
  variationField.setDisabled(!variations);
  return true;
}

int qocGuiwDrumList::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  // Grid and pads are asked before the selection test below, since both must work while no drum is
  // selected.
  if (grid.hitTest(x, y)) return grid.onMouseDown(event) != 0 ? 1 : 0;
  if (pads.hitTest(x, y)) {
    const int taken = pads.onMouseDown(event);
    redrawIfVisible();
    return taken;
  }
  qocDrumDef* drum = selectedDrum();
  if (!drum) return 0;
  if (positionField.hitTest(x, y)) return positionField.onMouseDown(event) != 0 ? 1 : 0;
  struct Selector {
    qoCtrl* field;
    qoWinDropList* list;
    int value;
  };
  // These two lists depend on the score and on the drum, so they are rebuilt at the press. This
  // must come before the table below, where instrumentIndex searches the fresh list.
  if (instrumentField.hitTest(x, y)) fillInstruments();
  if (variationField.hitTest(x, y)) fillVariations(drum);
  const Selector selectors[] = {
      {&shapeField, &shapeList, drum->head},
      {&directionField, &directionList, drum->direction == 1 ? 1 : -1},
      {&ornamentField, &ornamentList, drum->ornament},
      {&ornamentSideField, &ornamentSideList, drum->ornamentSide},
      {&receiveField, &receiveList, drum->receivedNote.noteSet ? drum->receivedNote.note : 128},
      {&instrumentField, &instrumentList, instrumentIndex(drum->sound.activeSetting())},
      {&variationField, &variationList, drum->variationIndex()}};
  for (const Selector& s : selectors) {
    if (!s.field->hitTest(x, y)) continue;
    // The current value goes along as the entry to start from. The choice itself arrives later in
    // controlsCommand.
    openDropList(*s.list, *s.field, s.value);
    return 1;
  }
  return 0;
}

int qocGuiwDrumList::offerToChildren(qoCtrlEvent* event) {
  if (grid.onMouseMove(event) != 0) return 1;
  return guiWinTool::offerToChildren(event);
}

int qocGuiwDrumList::controlsPointerUp(qoCtrlEvent* event) {
  if (grid.onMouseUp(event) != 0) return 1;
  // The pads answer 0 when none is held, so the release then goes on to the position field.
  if (pads.onMouseUp(event) != 0) {
    redrawIfVisible();
    return 1;
  }
  if (positionField.onMouseUp(event) != 0) return 1;
  return guiWinTool::controlsPointerUp(event);
}

int qocGuiwDrumList::controlsWheel(int steps) {
  // Positive steps scroll towards the top: from position 60 with rows of 20, one step goes to 40.
  return grid.scrollTo(grid.vertical.position - steps * grid.rowHeight) != 0 ? 1 : 0;
}

qoWinDropList* qocGuiwDrumList::listOf(int command) {
  switch (command) {
    case kShape: return &shapeList;
    case kDirection: return &directionList;
    case kOrnament: return &ornamentList;
    case kOrnamentSide: return &ornamentSideList;
    case kReceiveNote: return &receiveList;
    case kInstrument: return &instrumentList;
    case kVariation: return &variationList;
    default: return nullptr;
  }
}

bool qocGuiwDrumList::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  // These commands come before the selection test because adding and deleting all must work with
  // no drum selected.
  switch (command) {
    case kAddAbove: return addDrum(grid.selection(), 0);
    case kAddBelow: return addDrum(grid.selection(), 1);
    case kDuplicate: return duplicateDrum(grid.selection());
    case kDelete: return deleteDrum(grid.selection());
    case kDeleteAll: return deleteAllDrums();
    case kCancel: return true;
    case kGrid:
      if (lParam == 8 || lParam == 9) return refreshValues();
      if (lParam == 16) return showContextMenu();
      // A moved row changes the order of the list, and the pads follow that order, so everything
      // is reloaded.
      if (lParam == 18) return selectAndApply(selectedDrum());
      return true;  // 10..15 and 17: nothing to do
    case kPadFlag:
      apply(false);
      // Only flagged drums have a pad, so a changed flag means building the pads again.
      pads.load(drums);
      return redrawIfVisible() || true;
    default:
      break;
  }
  qocDrumDef* drum = selectedDrum();
  if (!drum) return false;
  if (command == kPosition) {
    drum->row = positionField.value();
    return apply(true);
  }
  qoWinDropList* list = listOf(command);
  if (!list) return false;
  // A selector's choice arrives as its row; a value given directly (from
  // the keyboard or a script) as the value itself.
  const bool chosen = HIWORD(wParam) == qoDropListChosen;
  const int value = chosen ? qocGuiwDrumListChosen(*list, (int)lParam, -1000) : (int)lParam;
  switch (command) {
    case kShape:
      if (value != 2 && value != 3) return false;
      drum->head = value;
      return apply(true);
    case kDirection:
      if (value != -1 && value != 1) return false;
      drum->direction = value;
      return apply(true);
    case kOrnament:
      if (value < 0 || value > 2) return false;
      drum->ornament = value;
      return apply(true);
    case kOrnamentSide:
      if (value != 1 && value != 2) return false;
      drum->ornamentSide = value;
      return apply(true);
    case kInstrument:
      // The value counts from 1, so 3 takes the instrument at index 2. Anything outside the list,
      // 0 for OFF included, drops the setting of the current kind.
      if (value >= 1 && value <= instruments.count()) {
        drum->sound.setKind(qocGuiwDrumListSoundMode());
        drum->sound.setActiveSetting(instruments.get(value - 1));
      } else {
        drum->sound.forgetKind(qocGuiwDrumListSoundMode());
      }
      // Needed on both branches, as the variations on offer come from the instrument that has just
      // changed.
      drum->resolveVariation();
      return apply(false);
    case kVariation: {
      // A chosen row is used as it is, while a value given directly is first turned into its row.
      // The drum stores the label of that row, not its number.
      const int row = chosen ? (int)lParam : list->choices.indexOfValue(value);
      drum->setVariationName(list->choices.labelAt(row));
      return apply(false);
    }
    case kReceiveNote:
      if (value < 0 || value > 128) return false;
      drum->receivedNote.set(value);
      return apply(false);
    default:
      return false;
  }
}

int qocGuiwDrumList::controlsEditedText(qoWin*, int id, qoStr text) {
  if (id != kGrid || !grid.commitName(text)) return 0;
  // A new name counts as a notation change, so the score is laid out and drawn again.
  apply(true);
  return 1;
}

bool qocGuiwDrumList::apply(bool notationChanged) {
  if (notationChanged && part) {
    // The order matters: the stems are settled first, the layout then works from them, and the
    // redraw shows the result.
    part->applyDrumStems();
    if (qocScore* score = qocScore::instance()) {
      qocEditMgr* editor = qocEditMgr::instance();
      score->layout(editor ? editor->musicFont : nullptr);
    }
    if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->redrawAll(1);
  }
  // Marked now: a save question asked while the panel is open must know.
  if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  return refreshValues();
}

bool qocGuiwDrumList::selectAndApply(qocDrumDef* drum) {
  // The grid has to take in the changed list before a row can be selected in it.
  grid.reload();
  grid.selectDrum(drum);
  pads.load(drums);
  if (qocMuiMain* controller = qocMuiMain::instance()) controller->postCommandToMain(0);
  return apply(false);
}

bool qocGuiwDrumList::addDrum(int row, int below) {
  if (!drums) return false;
  qocDrumDef* at = grid.drumAt(row);
  int index = at ? drums->indexOf(at) : -1;
  // With no drum at the row the new one goes to the end. Clearing below keeps the position in
  // range: in a list of 5 it is inserted at 5, not 6.
  if (index < 0) {
    index = drums->count();
    below = 0;
  }
  qocDrumDef* drum = new (std::nothrow) qocDrumDef();
  if (!drum) return false;
  drum->name = "New Drum";
  // Without the flag pads.load passes the drum over, so it gets a pad only once the user sets the
  // flag.
  drum->flagB = 0;
  drum->sound.setKind(qocGuiwDrumListSoundMode());
  // Below is 0 or 1: at index 2 the drum goes in at 2 or at 3. Until the insert succeeds the drum
  // belongs to this method, which deletes it on failure.
  if (!drums->insert(index + below, drum)) {
    delete drum;
    traceLog("E:%s:%d\n", "qocGuiwDrumList", 2);
    return false;
  }
  return selectAndApply(drum);
}

bool qocGuiwDrumList::duplicateDrum(int row) {
  qocDrumDef* original = grid.drumAt(row);
  if (!original) return false;
  qocDrumDef* drum = new (std::nothrow) qocDrumDef();
  if (!drum) return false;
  drum->copyFrom(*original);
  drum->sound.setKind(qocGuiwDrumListSoundMode());
  // The copy goes directly after its original and is the one selected afterwards.
  if (!drums->insert(drums->indexOf(original) + 1, drum)) {
    delete drum;
    traceLog("E:%s:%d\n", "qocGuiwDrumList", 3);
    return false;
  }
  return selectAndApply(drum);
}

bool qocGuiwDrumList::askYesNo(qoStr text) {
  // Without the message box object a plain system question is asked, and only Yes counts as
  // consent.
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->ask(hwnd, text);
  return qoMessageBoxShow(hwnd, text.text(), "", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool qocGuiwDrumList::deleteDrum(int row) {
  qocDrumDef* drum = grid.drumAt(row);
  const int index = drum ? drums->indexOf(drum) : -1;
  if (index < 0) return false;
  // The question counts from 1, so the drum at index 0 is shown as 1. Nothing has been changed yet
  // when the user declines.
  if (!askYesNo(strFormat("「 %d - %s 」を削除しますか？", index + 1, drum->name.text()))) return false;
  // Nothing may point at the drum once it is gone: the builder's notes,
  // the pads (a held one is stopped first).
  if (qocPerfBuilder* builder = qocPerfBuilder::instance()) builder->forgetDrum(drum);
  pads.forgetDrum(drum);
  drums->remove(index);
  // The index now belongs to the drum that followed: after deleting index 2 of 5, the former index
  // 3 is selected.
  return selectAndApply(drums->at(index));
}

bool qocGuiwDrumList::deleteAllDrums() {
  if (!drums) return false;
  if (!askYesNo("全てのドラムを削除しますか？")) return false;
  if (qocPerfBuilder* builder = qocPerfBuilder::instance()) builder->forgetDrums(drums);
  // Runs before deleteAll because the pads are matched by drum pointer, which must still be valid.
  for (int i = 0; i < drums->count(); ++i) pads.forgetDrum(drums->at(i));
  drums->deleteAll();
  return selectAndApply(nullptr);
}

bool qocGuiwDrumList::showContextMenu() {
  // The menu object is reused, so the items of the last showing are cleared first.
  menu.destroy();
  if (!menu.createPopup(false)) return false;
  if (selectedDrum()) {
    menu.addPlainItem(kAddAbove, "ドラムの追加(上)");
    menu.addPlainItem(kAddBelow, "ドラムの追加(下)");
    menu.addPlainItem(kDuplicate, "ドラムの複製");
    menu.addPlainItem(kDelete, "ドラムの削除");
  } else {
    // With no selection the position has no meaning, so one entry is offered and addDrum appends.
    menu.addPlainItem(kAddBelow, "ドラムの追加");
  }
  menu.appendSeparator();
  if (drums && drums->count() > 0) {
    menu.addPlainItem(kDeleteAll, "ドラムを全て削除");
    menu.appendSeparator();
  }
  menu.addPlainItem(kCancel, "キャンセル");
  return menu.showAtCursor(hwnd);
}

bool qocGuiwDrumList::closeWindow() {
  close();
  return true;
}

bool qocGuiwDrumList::onDestroying() {
  pads.releaseHeld();
  return guiWinTool::onDestroying();
}

bool qocGuiwDrumList::close() {
  // Silences the pad while the window is still there. If onDestroying follows, its own release
  // finds nothing held.
  pads.releaseHeld();
  if (hwnd) destroyWindow();
  return true;
}
