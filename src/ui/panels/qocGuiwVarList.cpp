/*
 * Edits the variations of one normal part: a grid lists them, and five fields beside it show and
 * change the selected one. bindPart or attach connects a part, and the grid's selection then
 * decides what the fields show, so their handlers start from selectedVariation. A choice or edited
 * text is written straight into the variation, without a working copy, and passes through
 * markChanged, which flags the score as modified and refreshes the fields. Changes to the list
 * itself first reload the grid and set its selection.
 */
#include "qocGuiwVarList.h"

#include <new>

#include "qoMessageBox.h"
#include "qoaSettings.h"
#include "qocGuiSkin.h"
#include "qocPartNormal.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocVariation.h"
#include "qocVariationList.h"

namespace {

const char* const kVarListFace = "ＭＳ Ｐゴシック";
const int kVarListFacePoints = 10;
const char* const kVarListHint = "※ 楽譜との連動条件を設定してください。";

// Yes to the question; through the program's boxes when there are some.
bool qocGuiwVarListAsk(HWND owner, qoStr text) {
  // The program's own box is preferred; the plain message box is the fallback, and there only an
  // explicit yes counts.
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->ask(owner, text);
  return qoMessageBoxShow(owner, text.text(), "", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The key of the list's entry at the position; -1 outside the list.
int qocGuiwVarListKeyAt(qoWinDropList& list, int position) {
  qoStr value = list.choices.valueAt(position);
  return value.length() > 0 ? value.toInt() : -1;
}

}  // namespace

qocGuiwVarList::qocGuiwVarList() : part(nullptr), variations(nullptr), app(nullptr) {
  className = "qocGuiwVarList";
  iconId = 101;  // the program's icon
  title = "バリエーションの設定";
  look = &colours;
  // These two lists have fixed entries and are filled once; the instrument and source lists depend
  // on the score and the selection and are refilled whenever they open.
  fillHeadChoices(headList);
  fillAccentChoices(accentList);
  metrics.measureFaceAtUnitScale(kVarListFace, kVarListFacePoints);
}

// The windows go while the members they use still exist. The drop lists were opened with this
// window as owner, so they are closed before it.
qocGuiwVarList::~qocGuiwVarList() {
  for (qoWinDropList* list : {&headList, &accentList, &instrumentList, &sourceList})
    if (list->hwnd) list->destroyWindow();
  if (hwnd) destroyWindow();
}

// The mode decides which kind of sound the panel reads and writes; without settings it is 1. It is
// asked for anew each time, so a changed setting takes effect at the next refresh or choice.
int qocGuiwVarList::soundMode() {
  qoaSettings* settings = qoaSettings::instance();
  return settings ? settings->clockMode : 1;
}

bool qocGuiwVarList::preferredSize(int& width, int& height) {
  const int m = look ? look->layout.cellGap : 4;
  int columnsWidth = 0;
  for (int i = 0; i < grid.columns.count(); ++i) columnsWidth += grid.columns.get(i)->width;
  if (grid.columns.count() == 0) columnsWidth = 230;
  // Before the grid has columns this gives 230 + 20 + 390 = 640, and with a gap of 4 the height is
  // 198 + 20 = 218.
  width = columnsWidth + 20 + 390;
  height = 198 + 5 * m;
  return true;
}

// ---- Binding

bool qocGuiwVarList::bindPart(qocPart* target) {
  // Only kind 2 may be cast to qocPartNormal; the check must stay in front of the cast.
  qocPartNormal* normal = target && target->kind == 2 ? static_cast<qocPartNormal*>(target) : nullptr;
  if (!normal) {
    // Another kind of part is remembered, but with variations null openUnder refuses to open and
    // the methods that add or delete do nothing.
    part = target;
    variations = nullptr;
    grid.setup(nullptr, kGrid);
    return true;
  }
  qocGuiSkin* skin = qocGuiSkin::instance();
  return attach(skin ? &skin->darkStyle : nullptr, normal) || true;
}

bool qocGuiwVarList::bindState(qoaMain* application) {
  app = application;
  return true;
}

// Connects the panel to a part and can be called again for the same or another one. The order
// matters: the look comes before the controls that take it as owner, and the grid's setup before
// preferredSize, which adds up the column widths.
bool qocGuiwVarList::attach(qoColorSet* style, qocPartNormal* target) {
  if (!target) return false;
  look = style ? style : &colours;
  // Read before the grid is set up again. The selection is carried over only when the grid already
  // shows this same list; a variation of another part would mean nothing here.
  qocVariation* kept = grid.variations == &target->variations ? grid.selectedVariation() : nullptr;
  part = target;
  variations = &target->variations;
  partName = target->name;
  grid.setOwner(look);
  grid.setup(variations, kGrid);
  for (qoCtrl* field : {(qoCtrl*)&nameField, (qoCtrl*)&headField, (qoCtrl*)&accentField,
                        (qoCtrl*)&instrumentField, (qoCtrl*)&sourceField})
    field->setOwner(look);
  nameField.setId(kName);
  headField.setId(kHead);
  accentField.setId(kAccent);
  instrumentField.setId(kInstrument);
  sourceField.setId(kSourceVariation);
  nameLabel.attachText(look, "ﾊﾞﾘｴｰｼｮﾝ(ﾊﾟｰﾄ)", 1);
  headLabel.attachText(look, "音符の形状", 1);
  accentLabel.attachText(look, "装飾", 1);
  instrumentLabel.attachText(look, "演奏楽器", 1);
  sourceLabel.attachText(look, "ﾊﾞﾘｴｰｼｮﾝ(VQS)", 1);
  hintLabel.attachText(look, "", 1);
  int width = 0, height = 0;
  preferredSize(width, height);
  // Without a window there is no client area yet, so the preferred size stands in and onLayout has
  // something to divide. An existing window keeps its own rectangle.
  if (!hwnd) clientRect.set(0, 0, width, height);
  onLayout();
  // Falls back to the first variation when there was no selection to keep or it is no longer in
  // the list.
  if (!grid.selectVariation(kept)) grid.selectVariation(variations->at(0));
  applyTitle();
  return refreshValues();
}

bool qocGuiwVarList::setPartName(qocPart* named) {
  partName = named ? named->name : qoStr("");
  return applyTitle();
}

bool qocGuiwVarList::applyTitle() {
  title = partName.length() > 0 ? strFormat("バリエーションの設定 - %s", partName.text())
                                : qoStr("バリエーションの設定");
  // The title is stored either way; only an existing window has to be told.
  if (hwnd) SetWindowTextA(hwnd, title.text());
  return true;
}

bool qocGuiwVarList::openUnder(qoWin* owner) {
  // Needs an owner that already has a window, and a part bound with its variations.
  if (!owner || !owner->hwnd || !variations) return false;
  return open(*owner);
}

bool qocGuiwVarList::isOpen() const {
  return hwnd != nullptr;
}

// For changes made outside the panel: the grid is reloaded before the fields are read, so they
// follow the selection that remains, and the part's name is taken again in case it was renamed.
bool qocGuiwVarList::refreshPanel() {
  grid.reload();
  if (part) setPartName(part);
  refreshValues();
  return redrawIfVisible() || true;
}

// ---- Values

qocVariation* qocGuiwVarList::selectedVariation() {
  return grid.selectedVariation();
}

qoStr qocGuiwVarList::hintText() {
  qocVariation* variation = selectedVariation();
  if (!variation) return "";
  // One condition is enough to count as linked: a part variation name, a note head other than 0 or
  // a decoration other than 0. The hint appears only when all three are unset.
  const bool linked = variation->partVariation.length() > 0 || variation->noteHead != 0 ||
                      variation->decoration != 0;
  return linked ? qoStr("") : qoStr(kVarListHint);
}

bool qocGuiwVarList::refresh() {
  return refreshValues();
}

// Copies the selected variation into the fields; nothing flows back from here. It ends in
// updateEnabled, so values and enabled states change together.
bool qocGuiwVarList::refreshValues() {
  qocVariation* variation = selectedVariation();
  if (!variation) {
    for (qoCtrl* field : {(qoCtrl*)&nameField, (qoCtrl*)&headField, (qoCtrl*)&accentField,
                          (qoCtrl*)&instrumentField, (qoCtrl*)&sourceField, (qoCtrl*)&hintLabel})
      field->setText("");
    return updateEnabled();
  }
  nameField.setText(variation->partVariation);
  headField.setText(headList.choices.labelForValue(variation->noteHead));
  accentField.setText(accentList.choices.labelForValue(variation->decoration));
  // A sound of another kind than the current mode is treated as no instrument, and the fields then
  // read "OFF" and "normal".
  qocPartSound* instrument =
      variation->sound.kind == soundMode() ? variation->sound.activeSetting() : nullptr;
  if (instrument) {
    qoStr name;
    instrument->displayName(name);
    // The name is shortened to the field's width less 8. Before the field has a usable width, 192
    // is used, which is the 200 that onLayout gives it less the same 8.
    instrumentField.setText(metrics.fitText(name, instrumentField.rect.width > 8
                                                      ? instrumentField.rect.width - 8
                                                      : 192));
    sourceField.setText(variation->shownSoundVariation());
  } else {
    instrumentField.setText("OFF");
    sourceField.setText("normal");
  }
  hintLabel.setText(hintText());
  return updateEnabled();
}

bool qocGuiwVarList::updateEnabled() {
  qocVariation* variation = selectedVariation();
  const bool selected = variation != nullptr;
  qoCtrl* const needSelection[] = {&nameLabel,       &nameField,       &headLabel,
                                   &headField,       &accentLabel,     &accentField,
                                   &instrumentLabel, &instrumentField, &hintLabel};
  for (qoCtrl* control : needSelection) control->setDisabled(!selected);
  qocPartSound* instrument =
      selected && variation->sound.kind == soundMode() ? variation->sound.activeSetting() : nullptr;
  // The source variation needs more than a selection: an instrument of the current mode that has
  // variations. controlsPointerDown relies on this disabled state to keep the list closed.
  const bool offersVariations = instrument && instrument->hasVariations();
  sourceLabel.setDisabled(!offersVariations);
  sourceField.setDisabled(!offersVariations);
  return redrawIfVisible() || true;
}

// The common end of every edit. The score is flagged when there is a host, and the fields are
// refreshed even without one.
bool qocGuiwVarList::markChanged() {
  if (qocScoreHost* host = qocScoreHost::instance()) host->setModified(true);
  return refreshValues();
}

// ---- Choices

bool qocGuiwVarList::fillHeadChoices(qoWinDropList& list) {
  list.choices.clear();
  list.choices.add("なし", "0", 0);
  // The keys are the values stored in noteHead and are not consecutive: 0, 2, 3. Changing one
  // would alter what chooseHead writes and which entry is marked when the list opens.
  list.choices.add("黒玉", "2", 0);
  list.choices.add("バツ印", "3", 0);
  return true;
}

bool qocGuiwVarList::fillAccentChoices(qoWinDropList& list) {
  list.choices.clear();
  list.choices.add("なし", "0", 0);
  list.choices.add("ｱｸｾﾝﾄ", "1", 0);
  list.choices.add("ｵｰﾌﾟﾝ", "2", 0);
  return true;
}

// Rebuilds both the list and the instruments array behind it. Key 0 is "OFF" and key i + 1 stands
// for instruments entry i, so the third instrument has key 3. The two must be filled together,
// because chooseInstrument turns the key back into an index.
bool qocGuiwVarList::fillInstrumentChoices(qoWinDropList& list) {
  instruments.clear();
  qocScore* score = qocScore::instance();
  qocPartSoundList* settings = score ? score->soundSettingList(soundMode()) : nullptr;
  for (int i = 0; settings && i < settings->count(); ++i)
    if (qocPartSound* setting = settings->get(i)) instruments.append(setting);
  list.choices.clear();
  list.choices.add("OFF", "0", 0);
  for (int i = 0; i < instruments.count(); ++i) {
    qoStr name;
    instruments.get(i)->displayName(name);
    list.choices.add(name, strFormat("%d", i + 1), 0);
  }
  return true;
}

bool qocGuiwVarList::fillSourceVariationChoices(qoWinDropList& list) {
  list.choices.clear();
  qocVariation* variation = selectedVariation();
  qocPartSound* instrument = variation ? variation->sound.activeSetting() : nullptr;
  // Without an instrument the list stays empty, which is not a failure.
  if (!instrument) return true;
  qoStrList names;
  instrument->listVariations(names);
  for (int i = 0; i < names.count(); ++i) list.choices.add(names.get(i), strFormat("%d", i), 0);
  return true;
}

// The reverse of the keys given in fillInstrumentChoices: index + 1, or 0, the "OFF" entry, for
// none or for a setting not in the array.
int qocGuiwVarList::instrumentKey(const qocPartSound* setting) {
  for (int i = 0; setting && i < instruments.count(); ++i)
    if (instruments.get(i) == setting) return i + 1;
  return 0;
}

bool qocGuiwVarList::chooseHead(int position) {
  qocVariation* variation = selectedVariation();
  const int key = qocGuiwVarListKeyAt(headList, position);
  if (!variation || key < 0) return false;
  variation->noteHead = key;
  return markChanged();
}

bool qocGuiwVarList::chooseAccent(int position) {
  qocVariation* variation = selectedVariation();
  const int key = qocGuiwVarListKeyAt(accentList, position);
  if (!variation || key < 0) return false;
  variation->decoration = key;
  return markChanged();
}

// Relies on the instruments array as it was filled when the list opened. Key 3 picks entry 2; key
// 0, or one beyond the array, means no instrument.
bool qocGuiwVarList::chooseInstrument(int position) {
  qocVariation* variation = selectedVariation();
  const int key = qocGuiwVarListKeyAt(instrumentList, position);
  if (!variation || key < 0) return false;
  const int mode = soundMode();
  qocPartSound* setting = key > 0 && key <= instruments.count() ? instruments.get(key - 1) : nullptr;
  if (setting) {
    variation->sound.setKind(mode);
    variation->sound.setActiveSetting(setting);
  } else {
    // "OFF" drops the sound held for the current mode only.
    variation->sound.forgetKind(mode);
  }
  // Resolved after the sound has changed and before markChanged, so the fields are refreshed from
  // the resolved variation.
  variation->resolve();
  return markChanged();
}

bool qocGuiwVarList::chooseSourceVariation(int position) {
  qocVariation* variation = selectedVariation();
  if (!variation || position < 0 || position >= sourceList.choices.count()) return false;
  // The variation is stored by its label, not by its key, so the entries must carry the names
  // exactly as the instrument lists them.
  variation->setSoundVariation(sourceList.choices.labelAt(position));
  return markChanged();
}

// ---- Rows

bool qocGuiwVarList::reselect(qocVariation* variation) {
  grid.reload();
  grid.selectVariation(variation);
  return markChanged();
}

// Puts a new variation next to the one at row, or at the end when row names none, as in an empty
// list. With row 2 the new entry gets index 3 below and index 2 above, where it pushes the old one
// down.
bool qocGuiwVarList::addVariation(int row, bool below) {
  if (!variations) return false;
  qocVariation* variation = new (std::nothrow) qocVariation();
  if (!variation) return false;
  qocVariation* reference = variations->at(row);
  bool taken = false;
  if (reference) {
    const int index = variations->indexOf(reference);
    taken = variations->insertAt(below ? index + 1 : index, variation);
  } else {
    taken = variations->add(variation);
  }
  // The list owns the variation once it has taken it; until then it is still ours to delete.
  if (!taken) {
    delete variation;
    return false;
  }
  // A new variation starts in the current sound mode; with another kind refreshValues would not
  // show its instrument.
  variation->sound.setKind(soundMode());
  variation->refresh();
  return reselect(variation);
}

bool qocGuiwVarList::duplicateVariation(int row) {
  qocVariation* original = variations ? variations->at(row) : nullptr;
  if (!original) return false;
  qocVariation* copy = new (std::nothrow) qocVariation();
  if (!copy) return false;
  copy->copyFrom(*original);
  if (!variations->insertAt(variations->indexOf(original) + 1, copy)) {
    delete copy;
    return false;
  }
  // The copy brings the original's sound kind along, so it is switched to the current mode after
  // copying, not before.
  copy->sound.setKind(soundMode());
  copy->refresh();
  return reselect(copy);
}

bool qocGuiwVarList::deleteVariation(int row) {
  qocVariation* variation = variations ? variations->at(row) : nullptr;
  const int index = variation ? variations->indexOf(variation) : -1;
  if (index < 0) return false;
  // The number shown counts from 1: index 0 is asked about as 1.
  qoStr question =
      strFormat("「 %d - %s 」を削除しますか？", index + 1, variation->partVariation.text());
  if (!qocGuiwVarListAsk(hwnd, question)) return false;
  // The performance may still point at the variation: it lets go first.
  if (qocPerfBuilder* builder = qocPerfBuilder::instance()) builder->forgetVariation(variation);
  variations->removeAt(index);
  grid.reload();
  // After the removal the same index names the variation that followed, so repeated deletes work
  // down the list.
  grid.selectVariation(variations->at(index));
  return markChanged();
}

bool qocGuiwVarList::deleteAllVariations() {
  if (!variations) return false;
  if (!qocGuiwVarListAsk(hwnd, "全てのバリエーションを削除しますか？")) return false;
  // As with a single delete, the performance lets go while the variations still exist; clearing
  // the list first would leave it pointing at entries that are gone.
  if (qocPerfBuilder* builder = qocPerfBuilder::instance()) builder->forgetVariations(variations);
  variations->clear();
  grid.reload();
  grid.clearSelection();
  return markChanged();
}

// The entries depend on the state: above, below, duplicate and delete need a selected variation,
// and delete all needs a list that is not empty.
bool qocGuiwVarList::showContextMenu() {
  menu.createPopup(false);
  if (selectedVariation()) {
    menu.addPlainItem(kAddAbove, "バリエーションの追加(上)");
    menu.addPlainItem(kAddBelow, "バリエーションの追加(下)");
    menu.addPlainItem(kDuplicate, "バリエーションの複製");
    menu.addPlainItem(kDelete, "バリエーションの削除");
  } else {
    // Reuses the "below" command; with no variation at the grid's selection, addVariation appends.
    menu.addPlainItem(kAddBelow, "バリエーションの追加");
  }
  menu.appendSeparator();
  if (variations && variations->count() > 0) {
    menu.addPlainItem(kDeleteAll, "バリエーションを全て削除");
    menu.appendSeparator();
  }
  menu.addPlainItem(kCancel, "キャンセル");
  return hwnd ? menu.showAtCursor(hwnd) : true;
}

// ---- Window hooks

bool qocGuiwVarList::onLayout() {
  const int m = look ? look->layout.cellGap : 4;
  const int h = look ? look->layout.rowHeight : 20;
  const int x0 = clientRect.x + m;
  const int y0 = clientRect.y + m;
  const int w = clientRect.width - 2 * m;
  const int height = clientRect.height - 2 * m;
  grid.setBounds(x0, y0, 250, height);
  const int x1 = x0 + 250 + m;
  struct Line {
    qoCtrl* label;
    qoCtrl* control;
    int width;
  };
  const Line lines[] = {{&nameLabel, &nameField, 100},
                        {&headLabel, &headField, 100},
                        {&accentLabel, &accentField, 100},
                        {&instrumentLabel, &instrumentField, 200},
                        {&sourceLabel, &sourceField, 200}};
  int y = y0;
  for (const Line& line : lines) {
    line.label->setBounds(x1, y, 110, h);
    line.control->setBounds(x1 + 110, y, line.width, h);
    y += h + m;
  }
  const int hintWidth = x0 + w - x1;
  const int hintHeight = y0 + height - y;
  // A window too small for the five lines leaves a negative rest, which is cut to 0.
  hintLabel.setBounds(x1, y, hintWidth > 0 ? hintWidth : 0, hintHeight > 0 ? hintHeight : 0);
  return true;
}

bool qocGuiwVarList::drawContent(qoDraw& draw) {
  qoCtrl* const controls[] = {&grid,           &nameLabel,       &nameField,   &headLabel,
                              &headField,      &accentLabel,     &accentField, &instrumentLabel,
                              &instrumentField, &sourceLabel,    &sourceField, &hintLabel};
  for (qoCtrl* control : controls) control->draw(&draw, 0, 0);
  return true;
}

int qocGuiwVarList::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  // The grid comes before the selection test, since a press on it is how a variation gets
  // selected.
  if (grid.hitTest(x, y)) return grid.onMouseDown(event) != 0 ? 1 : 0;
  qocVariation* variation = selectedVariation();
  // Without a variation the fields have nothing to edit, so the press is left unhandled.
  if (!variation) return 0;
  if (nameField.hitTest(x, y)) return editElementWithText(0, &nameField, variation->partVariation) ? 1 : 0;
  qoWinDropList* list = nullptr;
  qoCtrl* field = nullptr;
  int marked = -1;
  if (headField.hitTest(x, y)) {
    list = &headList;
    field = &headField;
    marked = headList.choices.indexOfValue(variation->noteHead);
  } else if (accentField.hitTest(x, y)) {
    list = &accentList;
    field = &accentField;
    marked = accentList.choices.indexOfValue(variation->decoration);
  } else if (instrumentField.hitTest(x, y)) {
    list = &instrumentList;
    field = &instrumentField;
    // Filled before the mark is looked up, because instrumentKey searches the array that this call
    // rebuilds.
    fillInstrumentChoices(instrumentList);
    marked = instrumentList.choices.indexOfValue(instrumentKey(variation->sound.activeSetting()));
  } else if (sourceField.hitTest(x, y) && !sourceField.disabled) {
    list = &sourceList;
    field = &sourceField;
    fillSourceVariationChoices(sourceList);
    marked = sourceList.choices.indexOfValue(variation->soundVariationIndexOf());
  }
  if (!list) return 0;
  const qoRect& r = field->rect;
  // The list opens at the field's rectangle and reports under the field's id, which is how
  // controlsCommand knows which value was chosen.
  list->open(this, this, field->id(), r.x, r.y, r.width, r.height, marked);
  return 1;
}

int qocGuiwVarList::offerToChildren(qoCtrlEvent* event) {
  // The grid is asked first and, when it uses the move, the base does not see it;
  // controlsPointerUp keeps the same order.
  if (grid.onMouseMove(event) != 0) {
    redrawIfVisible();
    return 1;
  }
  return guiWinTool::offerToChildren(event);
}

int qocGuiwVarList::controlsPointerUp(qoCtrlEvent* event) {
  if (grid.onMouseUp(event) != 0) {
    redrawIfVisible();
    return 1;
  }
  return guiWinTool::controlsPointerUp(event);
}

bool qocGuiwVarList::controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  switch (command) {
    case kAddAbove:
      addVariation(grid.selection(), false);
      return true;
    case kAddBelow:
      addVariation(grid.selection(), true);
      return true;
    case kDuplicate:
      duplicateVariation(grid.selection());
      return true;
    case kDelete:
      deleteVariation(grid.selection());
      return true;
    case kDeleteAll:
      deleteAllVariations();
      return true;
    case kGrid:
      // With 8 and 9 only the fields are refreshed and the score is not flagged; 18 goes through
      // reselect, which does flag it.
      if (lParam == 8 || lParam == 9) return refreshValues();
      if (lParam == qocGuiwVarListGrid::kRightClick) return showContextMenu();
      if (lParam == 18) return reselect(selectedVariation());
      // These codes count as handled but need no action here.
      return (lParam >= 10 && lParam <= 15) || lParam == 17;
    case kHead:
    case kAccent:
    case kInstrument:
    case kSourceVariation:
      // Other notices from the drop lists are swallowed. On a choice lParam is the position in the
      // list, not the key; the choose methods translate it.
      if (HIWORD(wParam) != qoDropListChosen) return true;
      if (command == kHead) chooseHead((int)lParam);
      if (command == kAccent) chooseAccent((int)lParam);
      if (command == kInstrument) chooseInstrument((int)lParam);
      if (command == kSourceVariation) chooseSourceVariation((int)lParam);
      return true;
    default:
      return false;
  }
}

// The name can be edited in two places, the grid's cell and the name field, and both end in
// markChanged, so each shows what the other stored. 0 means that nothing was changed.
int qocGuiwVarList::controlsEditedText(qoWin*, int id, qoStr text) {
  if (id == kGrid) {
    if (!grid.commitName(text)) return 0;
  } else if (id == kName) {
    qocVariation* variation = selectedVariation();
    if (!variation) return 0;
    variation->partVariation = text;
  } else {
    return 0;
  }
  markChanged();
  return 1;
}
