/*
 * Writes each edit straight into the selected qocBracket, with no working copy to roll back.
 * Presses, drop-list choices, grid notices and text commits arrive through controlsPointerDown(),
 * controlsCommand() and controlsEditedText(), and every change ends in apply(), which re-sorts the
 * list, lays the score out and refreshes the fields. setup() must run first, as it supplies the
 * list that presses, adding and deleting need.
 */
#include "qocGuiwBr.h"

#include <new>

#include "qoMessageBox.h"
#include "qoaMessages.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocMuiMainWindow.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScoreHost.h"

namespace {

const char* const kBrFace = "ＭＳ Ｐゴシック";
const int kBrFacePoints = 10;

// Yes to the question; through the program's boxes when there are some.
bool qocGuiwBrAskDelete(HWND owner, qoStr name) {
  qoaMessages local;
  qoaMessages* messages = qoaMessages::instance() ? qoaMessages::instance() : &local;
  qoStr text = messages->deleteConfirm(name);
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->ask(owner, text);
  return qoMessageBoxShow(owner, text.text(), "", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The value of the list's row, or -1.
int qocGuiwBrChosen(qoWinDropList& list, int row) {
  qoStr value = list.choices.valueAt(row);
  // An empty value becomes -1, which controlsCommand() refuses; the value "2" becomes 2.
  return value.length() > 0 ? value.toInt() : -1;
}

}  // namespace

qocGuiwBr::qocGuiwBr() : brackets(nullptr), modified(0) {
  className = "qocGuiwBr";
  title = "括弧の設定";
  look = &colours;
  // The values are the numbers stored in bracket->kind. refreshValues() looks the label up by them
  // and updateEnabled() tests for 2, so a changed value here must change there too.
  kindList.choices.add("大括弧", "1", 0);
  kindList.choices.add("中括弧", "2", 0);
  strip.addButton(kAdd, "追加", 0, qoCtrlBarItem::kLeft);
  strip.addButton(kDelete, "削除", 0, qoCtrlBarItem::kLeft);
}

qocGuiwBr::~qocGuiwBr() {
  // The drop lists are windows of their own, so one that still has a handle is destroyed here,
  // while the members are alive.
  for (qoWinDropList* list : {&kindList, &startList, &endList})
    if (list->hwnd) list->destroyWindow();
}

bool qocGuiwBr::preferredSize(int& width, int& height) {
  width = 400;
  height = 250;
  return true;
}

bool qocGuiwBr::setup(qoColorSet* style, qocBracketList* list) {
  if (!list) return false;
  look = style ? style : &colours;
  brackets = list;
  modified = 0;
  title = "括弧の設定";
  // The grid needs its owner before its columns are added. setList() clears the selection, so the
  // first bracket is selected only at the end, once onLayout() has given the grid the size needed
  // to scroll a row into view.
  grid.setOwner(look);
  grid.setId(kGrid);
  grid.setupColumns();
  grid.setList(list);
  strip.attachWithFont(look, kBrFace, kBrFacePoints);
  kindLabel.attachText(look, "種類", 1);
  textLabel.attachText(look, "テキスト", 1);
  abbreviationLabel.attachText(look, "略号", 1);
  startLabel.attachText(look, "開始パート", 1);
  endLabel.attachText(look, "終了パート", 1);
  barLinesLabel.attachText(look, "小節線をパート間で繋げる", 1);
  kindField.setOwner(look);
  kindField.setId(kKind);
  textField.setOwner(look);
  textField.setId(kText);
  abbreviationField.setOwner(look);
  abbreviationField.setId(kAbbreviation);
  startField.setOwner(look);
  startField.setId(kStartPart);
  endField.setOwner(look);
  endField.setId(kEndPart);
  barLinesBox.setOwner(look);
  barLinesBox.setId(kBarLines);
  closeButton.attachWithText(look, "閉じる");
  closeButton.setId(kClose);
  fillPartChoices();
  // The controls have their places before the window first opens.
  int width = 0, height = 0;
  preferredSize(width, height);
  clientRect.set(0, 0, width, height);
  onLayout();
  grid.selectBracket(list->at(0));
  return refreshValues();
}

bool qocGuiwBr::reload() {
  if (!hwnd) return true;
  modified = 0;
  grid.reload();
  grid.selectBracket(brackets ? brackets->at(0) : nullptr);
  // The part lists must be rebuilt before refreshValues(), which finds the text of both part
  // fields by looking the part numbers up in them.
  fillPartChoices();
  refreshValues();
  return redrawIfVisible() || true;
}

bool qocGuiwBr::isModified() const {
  return modified != 0;
}

bool qocGuiwBr::hasChanges() const {
  return brackets && modified != 0;
}

qocBracket* qocGuiwBr::selectedBracket() {
  return grid.selectedBracket();
}

bool qocGuiwBr::fillPartChoices() {
  startList.choices.clear();
  endList.choices.clear();
  qocScore* score = qocScore::instance();
  int count = score ? score->parts.count() : 0;
  // With three parts this makes two entries, valued "1" and "2", so a chosen value is the part's
  // index in the score. A null part still gets an entry such as "2.", which keeps the numbering
  // whole. Without a score both lists stay empty.
  for (int index = 1; index < count; ++index) {
    qocPart* part = score->getPart(index);
    qoStr label = strFormat("%d.%s", index, part ? part->name.text() : "");
    qoStr value = strFormat("%d", index);
    startList.choices.add(label, value, 0);
    endList.choices.add(label, value, 0);
  }
  return true;
}

bool qocGuiwBr::refreshValues() {
  qocBracket* bracket = selectedBracket();
  if (bracket) {
    kindField.setText(kindList.choices.labelForValue(bracket->kind));
    startField.setText(startList.choices.labelForValue(bracket->firstPart));
    endField.setText(endList.choices.labelForValue(bracket->lastPart));
    textField.setText(bracket->text);
    abbreviationField.setText(bracket->abbreviation);
    barLinesBox.setValue(bracket->joinBarLines);
  } else {
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (qoCtrl* field : {(qoCtrl*)&kindField, (qoCtrl*)&startField, (qoCtrl*)&endField,
                          (qoCtrl*)&textField, (qoCtrl*)&abbreviationField})
      field->setText("");
    barLinesBox.setValue(0);
  }
  return updateEnabled();
}

bool qocGuiwBr::updateEnabled() {
  qocBracket* bracket = selectedBracket();
  const bool selected = bracket != nullptr;
  // Only the delete button follows the selection; adding stays possible with an empty list.
  if (qoCtrl* remove = strip.elementById(kDelete)) remove->setDisabled(!selected);
  qoCtrl* const needSelection[] = {&kindLabel, &kindField, &startLabel, &startField, &endLabel,
                                   &endField, &barLinesBox, &barLinesLabel};
  for (qoCtrl* control : needSelection) control->setDisabled(!selected);
  // Only a brace shows a text and an abbreviation.
  const bool brace = selected && bracket->kind == 2;
  qoCtrl* const braceOnly[] = {&textLabel, &textField, &abbreviationLabel, &abbreviationField};
  for (qoCtrl* control : braceOnly) control->setDisabled(!brace);
  return true;
}

bool qocGuiwBr::onLayout() {
  // With the fallback sizes 4, 20 and 22 in a 400 x 250 window, h is 242: the grid runs from 4 to
  // 220 and the strip from 224 to 246. The right column starts at 208, its rows step by 24 from 4
  // to 100, and the bar line box follows at 124.
  const int m = look ? look->layout.cellGap : 4;
  const int r = look ? look->layout.rowHeight : 20;
  const int b = look ? look->layout.valueC : 22;
  const int x = clientRect.x + m;
  const int y = clientRect.y + m;
  const int h = clientRect.height - 2 * m;
  grid.setBounds(x, y, 200, h - m - b);
  strip.setBounds(x, y + h - b, 200, b);
  const int x2 = x + 200 + m;
  struct Row {
    qoCtrl* label;
    qoCtrl* field;
  };
  const Row rows[] = {{&kindLabel, &kindField},
                      {&textLabel, &textField},
                      {&abbreviationLabel, &abbreviationField},
                      {&startLabel, &startField},
                      {&endLabel, &endField}};
  int at = y;
  for (const Row& row : rows) {
    row.label->setBounds(x2, at, 80, r);
    row.field->setBounds(x2 + 80, at, 100, r);
    at += r + m;
  }
  barLinesBox.setBounds(x2, at, 16, r);
  barLinesLabel.setBounds(x2 + 16, at, 200, r);
  closeButton.setBounds(clientRect.width - m - 100, clientRect.height - m - r, 100, r);
  return true;
}

bool qocGuiwBr::drawContent(qoDraw& draw) {
  qoCtrl* const controls[] = {&grid,       &strip,     &kindLabel,         &kindField,
                              &textLabel,  &textField, &abbreviationLabel, &abbreviationField,
                              &startLabel, &startField, &endLabel,         &endField,
                              &barLinesBox, &barLinesLabel, &closeButton};
  for (qoCtrl* control : controls) control->draw(&draw, 0, 0);
  return true;
}

int qocGuiwBr::controlsPointerDown(qoCtrlEvent* event) {
  if (!event || !brackets) return 0;
  const int x = event->x, y = event->y;
  if (closeButton.hitTest(x, y)) return trackPointer(event, &closeButton) ? 1 : 0;
  if (grid.hitTest(x, y)) return grid.onMouseDown(event) != 0 ? 1 : 0;
  if (strip.hitTest(x, y)) return strip.onMouseDown(event) != 0 ? 1 : 0;
  // Everything below works on the selected bracket, so without one the press is not taken. The
  // close button, grid and strip are tested earlier because they must also work when nothing is
  // selected.
  qocBracket* bracket = selectedBracket();
  if (!bracket) return 0;
  if (barLinesBox.hitTest(x, y)) {
    bracket->joinBarLines = bracket->joinBarLines ? 0 : 1;
    return apply() ? 1 : 0;
  }
  if (textField.hitTest(x, y)) return editElementWithText(0, &textField, bracket->text) ? 1 : 0;
  if (abbreviationField.hitTest(x, y))
    return editElementWithText(0, &abbreviationField, bracket->abbreviation) ? 1 : 0;
  struct Selector {
    qoCtrl* field;
    qoWinDropList* list;
    int value;
  };
  const Selector selectors[] = {{&kindField, &kindList, bracket->kind},
                                {&startField, &startList, bracket->firstPart},
                                {&endField, &endList, bracket->lastPart}};
  for (const Selector& s : selectors) {
    if (!s.field->hitTest(x, y)) continue;
    // This only opens the list at the current value. The bracket changes later, when
    // controlsCommand() receives qoDropListChosen with the chosen row.
    openDropList(*s.list, *s.field, s.value);
    return 1;
  }
  return 0;
}

int qocGuiwBr::offerToChildren(qoCtrlEvent* event) {
  if (grid.onMouseMove(event) != 0) return 1;
  if (strip.onMouseMove(event) != 0) return 1;
  return guiWinTool::offerToChildren(event);
}

int qocGuiwBr::controlsPointerUp(qoCtrlEvent* event) {
  if (grid.onMouseUp(event) != 0) return 1;
  if (strip.onMouseUp(event) != 0) return 1;
  return guiWinTool::controlsPointerUp(event);
}

qoWinDropList* qocGuiwBr::listOf(int command) {
  switch (command) {
    case kKind:
      return &kindList;
    case kStartPart:
      return &startList;
    case kEndPart:
      return &endList;
    default:
      return nullptr;
  }
}

bool qocGuiwBr::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  switch (command) {
    case kClose:
      close();
      return true;
    case kGrid:
      // Codes 8 and 9 only show the selected bracket's values again. Code 15 means the bracket
      // itself was changed, as controlsEditedText() sends it after a committed name, so it takes
      // the full path through apply().
      if (lParam == 8 || lParam == 9) return refreshValues();
      if (lParam == 15) return apply();
      return false;
    case kKind:
    case kStartPart:
    case kEndPart: {
      qocBracket* bracket = selectedBracket();
      if (!bracket || HIWORD(wParam) != qoDropListChosen) return false;
      // listOf() answers null for other commands, but the case labels admit just the three it
      // knows, so the result can be dereferenced.
      int value = qocGuiwBrChosen(*listOf(command), (int)lParam);
      if (value < 0) return false;
      if (command == kKind) bracket->kind = value;
      if (command == kStartPart) bracket->firstPart = value;
      if (command == kEndPart) bracket->lastPart = value;
      return apply();
    }
    case kAdd:
      return addBracket();
    case kDelete:
      return deleteBracket(grid.selection());
    default:
      return false;
  }
}

int qocGuiwBr::controlsWheel(int) { return 0; }

int qocGuiwBr::controlsEditedText(qoWin* window, int id, qoStr text) {
  if (id == kGrid) {
    // The grid's own commit; its change comes back as (5479, 15).
    if (!grid.commitName(text)) return 0;
    controlsCommand(window, kGrid, 15);
    return 1;
  }
  qocBracket* bracket = selectedBracket();
  if (!bracket || (id != kText && id != kAbbreviation)) return 0;
  if (id == kText)
    bracket->text = text;
  else
    bracket->abbreviation = text;
  apply();
  return 1;
}

bool qocGuiwBr::apply() {
  modified = 1;
  // The document is marked now: a save question asked while the panel is
  // still open must know of the change.
  if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  if (brackets) {
    // The selection is kept as a pointer because sorting can move rows: if the bracket goes from
    // row 0 to row 2, selecting by row would leave the fields editing a different one.
    qocBracket* kept = selectedBracket();
    brackets->sort();
    grid.reload();
    grid.selectBracket(kept);
  }
  // The layout must precede redrawAll(), or the main window would draw the old bracket positions.
  if (qocScore* score = qocScore::instance()) {
    qocEditMgr* editor = qocEditMgr::instance();
    score->layout(editor ? editor->musicFont : nullptr);
  }
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->redrawAll(1);
  refreshValues();
  return redrawIfVisible() || true;
}

bool qocGuiwBr::addBracket() {
  if (!brackets) return false;
  qocBracket* before = selectedBracket();
  qocScore* score = qocScore::instance();
  int start = score ? score->nextBracketStartPart(before) : 1;
  qocBracket* bracket = new (std::nothrow) qocBracket();
  if (!bracket) return false;
  bracket->kind = 2;
  bracket->name = "新規";
  bracket->firstPart = start;
  bracket->lastPart = start;
  // A bracket the list did not take still belongs to this method and is freed here.
  if (!brackets->add(bracket)) {
    delete bracket;
    return false;
  }
  grid.reload();
  // The new bracket must be selected before apply(), which carries the current selection through
  // the sort.
  grid.selectBracket(bracket);
  return apply();
}

bool qocGuiwBr::deleteBracket(int row) {
  qocBracket* bracket = brackets ? brackets->at(row) : nullptr;
  if (!bracket) return false;
  if (!qocGuiwBrAskDelete(hwnd, bracket->name)) return false;
  brackets->removeAt(row);
  // Removing a row leaves those above it in place, so after deleting row 3 the selection goes to
  // row 2. Deleting row 0 selects nothing, and apply() then empties and disables the fields.
  qocBracket* next = row > 0 ? brackets->at(row - 1) : nullptr;
  grid.reload();
  grid.selectBracket(next);
  return apply();
}

bool qocGuiwBr::closeWindow() {
  close();
  return true;
}

bool qocGuiwBr::close() {
  // Applied changes marked the document already; marking again on the way
  // out keeps it marked however the panel closes.
  if (hasChanges()) {
    if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  }
  // The modified flag stays set after the window has gone; setup() clears it, as does reload()
  // while a window is open.
  if (hwnd) destroyWindow();
  return true;
}
