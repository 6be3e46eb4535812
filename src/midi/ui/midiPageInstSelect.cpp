/*
 * Lets the user pick a program for one module channel. bind takes the module, port and channel,
 * keeps a copy of the channel's current program in saved, and fills the lists. Four filters then
 * narrow the definition's programs into filtered, which holds pointers to the same entries and is
 * what the table shows. A selected row reaches the channel through tryRow and setChannelProgram,
 * while confirm also tells the host that something was modified. Rows are positions in filtered,
 * not in programs, so entries are carried by pointer across each rebuild or sort and selected
 * again afterwards.
 */
#include "midiPageInstSelect.h"

#include <new>

#include "mdefDef.h"
#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "mdefTone.h"
#include "mdefToneList.h"
#include "midiGmNameTable.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoWinDropList.h"

namespace {

const char* const kMidiPageInstSelectFont = "ＭＳ Ｐゴシック";

// Item k of a filter list stands for entry k - 1 of its definition list;
// item 0 (and anything outside) for none.
int midiPageInstSelectKey(int position) { return position < 0 ? 0 : position + 1; }

// The value stored with each item is its position plus one, not the group's own number. Item 0 is
// blank and means no filter, so a null list is the sole failure and an empty group list still
// gives one item.
bool midiPageInstSelectFill(qoWinDropList* list, const qoPtrList<mdefGroup*>& groups) {
  if (!list) return false;
  list->choices.clear();
  list->choices.add(qoStr(""), qoStr("0"), 0);
  for (int i = 0; i < groups.count(); ++i)
    list->choices.add(groups.get(i)->name, strFormat("%d", i + 1), 0);
  return true;
}

}  // namespace

midiPageInstSelect::midiPageInstSelect()
    : modeList(new (std::nothrow) qoWinDropList()),
      gr1List(new (std::nothrow) qoWinDropList()),
      gr2List(new (std::nothrow) qoWinDropList()),
      toneList(new (std::nothrow) qoWinDropList()),
      programs(nullptr),
      definition(nullptr),
      module(nullptr),
      port(nullptr),
      channel(nullptr),
      portIndex(0),
      channelIndex(0),
      modeFilter(0),
      gr1Filter(nullptr),
      gr2Filter(nullptr),
      toneFilter(nullptr),
      usesModes(0),
      previewSounding(0),
      editMode(0),
      programChanged(0),
      window(nullptr) {
  // A failed allocation is only logged. The list pointer stays null, so code that uses one of
  // these four lists has to test it first, as the methods below do.
  if (!modeList || !gr1List || !gr2List || !toneList) traceLog("E:%s:%d\n", "midiPageInstSelect", 1);
  modeLabel.setText(qoStr("ﾓｰﾄﾞ"));
  gr1Label.setText(qoStr("Gr1"));
  gr2Label.setText(qoStr("Gr2"));
  toneLabel.setText(qoStr("ﾄｰﾝ"));
  // Each caption's id is also the command its drop-down list reports with, so onMouseDown and
  // onCommand work with the same constants.
  modeCaption.setId(kChooseMode);
  gr1Caption.setId(kChooseGr1);
  gr2Caption.setId(kChooseGr2);
  toneCaption.setId(kChooseTone);
  // The mode list never changes: none, then the instrument table's names.
  midiGmNameTable names;
  if (modeList) {
    modeList->choices.add(qoStr(""), qoStr("0"), 0);
    modeList->choices.add(names.kindName(1), qoStr("1"), 0);
    modeList->choices.add(names.kindName(2), qoStr("2"), 0);
  }
  // The table keeps pointing at this member, so refilter changes what is shown by refilling
  // filtered, without binding the table again.
  programTable.programs = &filtered;
}

midiPageInstSelect::~midiPageInstSelect() {
  // The entries belong to the definition.
  filtered.items.clear();
  group.drags.clear();
}

// The button bar is attached here and again in bind, because bind clears and rebuilds the buttons
// and may run before or after an owner is set.
bool midiPageInstSelect::setOwner(qoColorSet* set) {
  qoCtrlPanel::setOwner(set);
  qoCtrl* elements[] = {&modeLabel, &modeCaption, &gr1Label, &gr1Caption,
                        &gr2Label,  &gr2Caption,  &toneLabel, &toneCaption};
  for (qoCtrl* element : elements) element->setOwner(set);
  programTable.setOwner(set);
  programTable.setupColumns();
  buttons.attachWithFont(set, qoStr(kMidiPageInstSelectFont), 10);
  return true;
}

qoStr midiPageInstSelect::captionText(qoStr text) { return truncateText(text, kCaptionBytes, true); }

// ---- Binding and filters

bool midiPageInstSelect::bind(midiModule* target, int portNumber, int channelNumber) {
  // A null module, or a port or channel that is not found, does not stop the binding: the steps
  // below run with null pointers, and only the end reports false. The panel is then laid out, with
  // blank lists if there is no definition.
  module = target;
  portIndex = portNumber;
  channelIndex = channelNumber;
  port = target ? target->portAt(portNumber) : nullptr;
  channel = port ? port->channelAt(channelNumber) : nullptr;
  definition = target ? &target->definition : nullptr;
  programs = definition ? &definition->programs : nullptr;
  programTable.definition = definition;
  // editMode is read only during bind, here and for the edit buttons below, so it must be set
  // beforehand; a later change needs another bind.
  programTable.editable = editMode;
  programTable.setupColumns();

  saved.reset();
  scratch.reset();
  // If the channel's program is an entry of the definition, that entry is copied; otherwise the
  // channel fills saved itself. Either way saved is a separate object, so later edits or deletions
  // in the table leave restoreProgram something to go back to.
  if (channel) {
    if (mdefProgram* current = channel->currentProgramEntry())
      saved.assign(current);
    else
      channel->getProgram(saved);
  }
  programChanged = 0;

  // Modes are filtered only when the definition has drumOnEveryPort set. A saved program of kind 2
  // then starts the panel with modeFilter 2; without the flag the filter is 0, which lets both
  // kinds through, and the caption is disabled.
  usesModes = definition && definition->info.drumOnEveryPort ? 1 : 0;
  modeFilter = usesModes ? saved.kind : 0;
  modeCaption.setDisabled(!usesModes);

  buttons.clear();
  buttons.addButton(kConfirm, qoStr("確定"), 80, qoCtrlBarItem::kRight);
  if (editMode) {
    buttons.addButton(kAdd, qoStr("追加"), 60, qoCtrlBarItem::kLeft);
    buttons.addButton(kDuplicate, qoStr("複製"), 60, qoCtrlBarItem::kLeft);
    buttons.addButton(kDelete, qoStr("削除"), 60, qoCtrlBarItem::kLeft);
  }
  if (owner) buttons.attachWithFont(owner, qoStr(kMidiPageInstSelectFont), 10);

  // The saved program's group shows its programs; the others start open.
  gr1Filter = (definition && definition->instGroups.indexOf(saved.group) >= 0) ? saved.group : nullptr;
  gr2Filter = nullptr;
  toneFilter = nullptr;
  // The order matters: captions read their labels from the lists, the table needs its bounds
  // before refilter updates the scroll range, and selectProgram can only find entries that
  // refilter has put into filtered.
  fillLists();
  showCaptions();
  onLayout();
  refilter();
  // The lookup goes by kind, program and bank numbers because saved is a copy, so its address
  // would not be found in the list. No match clears the selection.
  selectProgram(programs ? programs->findByKey(saved.kind, saved.program, saved.bankMsb, saved.bankLsb)
                         : nullptr);
  updateButtons();
  if (!module || !port || !channel) {
    traceLog("E:%s:%d\n", "midiPageInstSelect", 2);
    return false;
  }
  return true;
}

bool midiPageInstSelect::fillLists() {
  // Stands in for the group lists when there is no definition, so the filter lists are still
  // emptied and given their blank item.
  static const qoPtrList<mdefGroup*> none;
  midiPageInstSelectFill(gr1List.get(), definition ? definition->instGroups.items : none);
  midiPageInstSelectFill(gr2List.get(), definition ? definition->fileGroups.items : none);
  if (toneList) {
    toneList->choices.clear();
    toneList->choices.add(qoStr(""), qoStr("0"), 0);
    for (int i = 0; definition && i < definition->tones.count(); ++i)
      toneList->choices.add(definition->tones.get(i)->name, strFormat("%d", i + 1), 0);
  }
  // The table's lists name the same entries by group number + 1 and tone
  // position + 1.
  qoWinDropList* tableLists[] = {&programTable.gr1List, &programTable.gr2List};
  const mdefGroupList* groupLists[] = {definition ? &definition->instGroups : nullptr,
                                       definition ? &definition->fileGroups : nullptr};
  // These values differ from the filter lists above: a group at position 0 whose number is 4 has
  // the value 1 in the filter list but 5 here. The two kinds of list must not be interchanged.
  for (int n = 0; n < 2; ++n) {
    qoChoiceList& choices = tableLists[n]->choices;
    choices.clear();
    choices.add(qoStr(""), qoStr("0"), 0);
    for (int i = 0; groupLists[n] && i < groupLists[n]->count(); ++i) {
      mdefGroup* entry = groupLists[n]->get(i);
      choices.add(entry->name, strFormat("%d", entry->number + 1), 0);
    }
  }
  qoChoiceList& tones = programTable.toneList.choices;
  tones.clear();
  tones.add(qoStr(""), qoStr("0"), 0);
  for (int i = 0; definition && i < definition->tones.count(); ++i)
    tones.add(definition->tones.get(i)->name, strFormat("%d", i + 1), 0);
  return true;
}

// Turns each filter back into its list row: a group at position 2 gives item 3, and one that is
// not found gives -1 and so the blank item 0. The labels come from the lists, so fillLists must
// have run first.
bool midiPageInstSelect::showCaptions() {
  int modeKey = modeFilter == 1 || modeFilter == 2 ? modeFilter : 0;
  int gr1Key = definition ? midiPageInstSelectKey(definition->instGroups.indexOf(gr1Filter)) : 0;
  int gr2Key = definition ? midiPageInstSelectKey(definition->fileGroups.indexOf(gr2Filter)) : 0;
  int toneKey = definition ? midiPageInstSelectKey(definition->tones.indexOf(toneFilter)) : 0;
  modeCaption.setText(captionText(modeList ? modeList->choices.labelAt(modeKey) : qoStr("")));
  gr1Caption.setText(captionText(gr1List ? gr1List->choices.labelAt(gr1Key) : qoStr("")));
  gr2Caption.setText(captionText(gr2List ? gr2List->choices.labelAt(gr2Key) : qoStr("")));
  toneCaption.setText(captionText(toneList ? toneList->choices.labelAt(toneKey) : qoStr("")));
  return true;
}

bool midiPageInstSelect::dropLostFilters() {
  // A group or tone deleted on the definition's own pages while this
  // panel was open must not be matched again, nor given to a new program.
  if (!definition || definition->instGroups.indexOf(gr1Filter) < 0) gr1Filter = nullptr;
  if (!definition || definition->fileGroups.indexOf(gr2Filter) < 0) gr2Filter = nullptr;
  if (!definition || definition->tones.indexOf(toneFilter) < 0) toneFilter = nullptr;
  return true;
}

// The filters are combined: an entry must pass each one that is set, and 0 or null passes
// everything. The selection survives if its entry is still listed, though usually on another row.
bool midiPageInstSelect::refilter() {
  dropLostFilters();
  // Must be read before filtered is emptied, since the table finds the entry of a row through that
  // list.
  mdefProgram* selected = programTable.entryAt(programTable.selection());
  filtered.items.clear();
  for (int i = 0; programs && i < programs->count(); ++i) {
    mdefProgram* entry = programs->get(i);
    if (modeFilter && entry->kind != modeFilter) continue;
    if (gr1Filter && entry->group != gr1Filter) continue;
    if (gr2Filter && entry->category != gr2Filter) continue;
    if (toneFilter && entry->tone != toneFilter) continue;
    filtered.items.append(entry);
  }
  // Sorting comes before the row is looked up, because it can move the selected entry.
  filtered.sortItems();
  programTable.clearSelection();
  int row = selected ? filtered.indexOf(selected) : -1;
  if (row >= 0) programTable.select(row);
  // The view goes back to the top, as the old position may lie beyond a shorter list. Callers that
  // want a certain row in view call selectProgram afterwards.
  programTable.vertical.position = 0;
  programTable.horizontal.position = 0;
  programTable.updateScroll();
  return updateButtons();
}

// After a filter change the selection goes to the channel's current program, not to the row
// selected before. If the program is still listed it is sent to the channel again, which also sets
// programChanged; if it is filtered out, nothing is selected and the channel is left alone.
bool midiPageInstSelect::afterFilter() {
  showCaptions();
  refilter();
  selectProgram(channel ? channel->currentProgramEntry() : nullptr);
  if (programTable.selection() >= 0) tryRow();
  return updateButtons();
}

// Null, or an entry the filters hide, clears the selection and gives false, so no unrelated row
// stays selected.
bool midiPageInstSelect::selectProgram(const mdefProgram* program) {
  if (!program || !programTable.selectEntry(program)) {
    programTable.clearSelection();
    return false;
  }
  return programTable.ensureSelectionVisible();
}

// The mode comes from the item's stored value, not its position; the values "0", "1" and "2" are
// set in the constructor. A row outside the list leaves filter and channel unchanged.
bool midiPageInstSelect::chooseMode(int item) {
  if (!modeList || item < 0 || item >= modeList->choices.count()) return false;
  modeFilter = modeList->choices.valueAt(item).toInt();
  return afterFilter();
}

// Item 3 stands for group 2 of the definition, and item 0 removes the filter. This relies on the
// list having the same order as when fillLists read it.
bool midiPageInstSelect::chooseGr1(int item) {
  if (!gr1List || item < 0 || item >= gr1List->choices.count()) return false;
  gr1Filter = item > 0 && definition ? definition->instGroups.get(item - 1) : nullptr;
  return afterFilter();
}

// This filter takes its groups from fileGroups and is compared with an entry's category, while Gr1
// uses instGroups and the entry's group.
bool midiPageInstSelect::chooseGr2(int item) {
  if (!gr2List || item < 0 || item >= gr2List->choices.count()) return false;
  gr2Filter = item > 0 && definition ? definition->fileGroups.get(item - 1) : nullptr;
  return afterFilter();
}

bool midiPageInstSelect::chooseTone(int item) {
  if (!toneList || item < 0 || item >= toneList->choices.count()) return false;
  toneFilter = item > 0 && definition ? definition->tones.get(item - 1) : nullptr;
  return afterFilter();
}

// ---- Programs

int midiPageInstSelect::tablePosition(int row) {
  // Converts a table row to a position in the full program list. With filters on, row 0 may be
  // position 12; with no entry on the row, a list of 40 programs gives 40, the position for
  // appending.
  int count = programs ? programs->count() : 0;
  mdefProgram* entry = programTable.entryAt(row);
  int position = entry && programs ? programs->indexOf(entry) : -1;
  return position < 0 ? count : position;
}

// The new program goes in front of the row's entry, or at the end without one. It is given the
// active filters as its mode, groups and tone, so that it can pass them and show up in the
// filtered table.
bool midiPageInstSelect::addProgram(int row) {
  if (!programs) return false;
  int position = tablePosition(row);
  scratch.reset();
  scratch.kind = modeFilter;
  dropLostFilters();
  mdefProgram* made = mdefProgram::makeNew(modeFilter ? &scratch : nullptr, gr1Filter, gr2Filter, toneFilter, 0);
  if (!made) return false;
  // From here on the pointer returned by insertAt is used, not the one passed in. It can be
  // selected only after refilter has listed it.
  mdefProgram* kept = programs->insertAt(position, made);
  if (!kept) return false;
  refilter();
  selectProgram(kept);
  return updateButtons();
}

bool midiPageInstSelect::deleteProgram(int row) {
  if (!programs) return false;
  int position = tablePosition(row);
  // tablePosition answers the count for a row without an entry, so in that case nothing is
  // deleted.
  if (position >= programs->count()) return false;
  // The row goes before its entry does: the table must not show it.
  filtered.items.clear();
  programTable.clearSelection();
  // The module panel's key list page may be showing the program's keys.
  mdefProgram* going = programs->get(position);
  if (module && going) module->keyListGoing(&going->keys);
  if (!programs->removeAt(position)) return false;
  refilter();
  // After the removal the same position holds the following entry: deleting position 5 selects
  // what was at 6. If the filters hide that entry, the selection is cleared. Nothing here sends
  // the newly selected program to the channel.
  selectProgram(programs->get(position));
  return updateButtons();
}

// The copy goes directly behind its source in the full list, which need not be the next table row,
// since other entries may be hidden and filtered is sorted by itself.
bool midiPageInstSelect::duplicateProgram(int row) {
  if (!programs) return false;
  int position = tablePosition(row);
  mdefProgram* source = programs->get(position);
  if (!source) return false;
  mdefProgram* copy = new (std::nothrow) mdefProgram();
  if (!copy) {
    traceLog("E:%s:%d\n", "midiPageInstSelect", 3);
    return false;
  }
  copy->assign(source);
  mdefProgram* kept = programs->insertAt(position + 1, copy);
  if (!kept) return false;
  refilter();
  selectProgram(kept);
  return updateButtons();
}

bool midiPageInstSelect::tryRow() {
  mdefProgram* entry = programTable.entryAt(programTable.selection());
  if (!entry) return false;
  return setChannelProgram(*entry);
}

// The common path for trying, restoring, confirming and editing. The result only tells what
// setProgram answered; the channel is marked and programChanged set even when that is false. Only
// bind clears programChanged.
bool midiPageInstSelect::setChannelProgram(const mdefProgram& program) {
  if (!channel) return false;
  bool sent = channel->setProgram(program);
  channel->markChanged();
  programChanged = 1;
  updateButtons();
  return sent;
}

// Puts back the program copied at bind. The table selection does not move, and programChanged
// stays set because this goes through the same path.
bool midiPageInstSelect::restoreProgram() { return setChannelProgram(saved); }

bool midiPageInstSelect::confirm() {
  mdefProgram* entry = programTable.entryAt(programTable.selection());
  if (!entry || !channel) return false;
  // The channel keeps the program whether or not a device took it (none
  // bound, or a module without program change): the choice stands.
  setChannelProgram(*entry);
  // In this class only confirming calls markModified; trying a row or restoring the saved program
  // does not.
  if (muiMain* host = muiMain::instance()) host->markModified();
  return true;
}

// Adding needs no row, because tablePosition then gives the end of the list; the other buttons act
// on the selected entry. Run this after anything that may change the selection.
bool midiPageInstSelect::updateButtons() {
  bool row = programTable.entryAt(programTable.selection()) != nullptr;
  buttons.setElementDisabled(kAdd, false);
  buttons.setElementDisabled(kDuplicate, !row);
  buttons.setElementDisabled(kDelete, !row);
  buttons.setElementDisabled(kConfirm, !row);
  return true;
}

// ---- Events

int midiPageInstSelect::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // Kept for onCommand, which receives no window but must pass one to the table's choose calls.
  window = event->window;
  struct Filter {
    qoCtrlType7* caption;
    qoWinDropList* list;
    int command;
    int key;
  };
  const Filter filters[] = {
      {&modeCaption, modeList.get(), kChooseMode, modeFilter},
      {&gr1Caption, gr1List.get(), kChooseGr1,
       definition ? midiPageInstSelectKey(definition->instGroups.indexOf(gr1Filter)) : 0},
      {&gr2Caption, gr2List.get(), kChooseGr2,
       definition ? midiPageInstSelectKey(definition->fileGroups.indexOf(gr2Filter)) : 0},
      {&toneCaption, toneList.get(), kChooseTone,
       definition ? midiPageInstSelectKey(definition->tones.indexOf(toneFilter)) : 0},
  };
  for (const Filter& filter : filters) {
    // A caption left out of the layout has no room to be hit.
    if (filter.caption->rect.width <= 0 || !filter.caption->hitTest(event->x, event->y)) continue;
    // The list opens under its caption with the current filter's row, and the choice comes back
    // through onCommand. The press counts as taken even if the list is missing.
    if (filter.list) openDropListForNumber(event->window, filter.list, filter.command, filter.caption->rect, filter.key);
    event->markReleased();
    return 1;
  }
  if (programTable.hitTest(event->x, event->y)) {
    int answer = programTable.onMouseDown(event);
    updateButtons();
    // Only answer 8 sends the row to the channel. The program is set before kPreviewOn is
    // notified, so the preview uses the new one, and previewSounding makes onMouseUp send the
    // matching kPreviewOff.
    if (answer == 8) {
      tryRow();
      if (definition && definition->info.useInstPreview && programTable.selection() >= 0) {
        event->notify((WPARAM)kPreviewOn);
        previewSounding = 1;
      }
    }
    // A press inside the table that it answers with 0 is still reported as taken.
    return answer ? answer : 1;
  }
  return buttons.onMouseDown(event);
}

int midiPageInstSelect::onMouseMove(qoCtrlEvent* event) {
  if (int taken = programTable.onMouseMove(event)) return taken;
  if (int taken = buttons.onMouseMove(event)) return taken;
  return qoCtrlPanel::onMouseMove(event);
}

int midiPageInstSelect::onMouseUp(qoCtrlEvent* event) {
  int answer = programTable.onMouseUp(event);
  if (!answer) answer = buttons.onMouseUp(event);
  if (!answer) answer = qoCtrlPanel::onMouseUp(event);
  // Checked whichever control took the release, so a preview also ends when the mouse is released
  // outside the table.
  if (previewSounding) {
    previewSounding = 0;
    if (event) event->notify((WPARAM)kPreviewOff);
  }
  return answer;
}

// A key moves the selection without calling tryRow here; the kTryRow command does that.
bool midiPageInstSelect::onKeyDown(uint8_t key) {
  bool moved = programTable.onKeyDown(key);
  updateButtons();
  return moved;
}

int midiPageInstSelect::scrollTo(int rows) { return programTable.scrollTo(rows); }

int midiPageInstSelect::onCommandText(int a, int b, qoStr text) {
  if (b != midiProgramTable::kCommandEdit) return qoCtrlPanel::onCommandText(a, b, text);
  mdefProgram* entry = programTable.entryAt(programTable.selection());
  if (!entry || !programTable.commitCellText(nullptr, text)) return 0;
  // The channel is given the edited entry. Both lists are then sorted, because the new text may
  // change the order, and the entry is selected by pointer since its row may have moved. There is
  // no refilter, so the table keeps the same entries.
  setChannelProgram(*entry);
  filtered.sortItems();
  if (programs) programs->sortItems();
  selectProgram(entry);
  return 1;
}

bool midiPageInstSelect::onCommand(int source, unsigned command, int code) {
  // Only the low word names the command, as with a WM_COMMAND wParam, whose high word can carry a
  // notification code.
  switch (LOWORD(command)) {
    case kChooseMode:
      // The command counts as handled even if the row is refused, hence the constant true; the
      // same goes for the other three filters.
      return chooseMode(code) || true;
    case kChooseGr1:
      return chooseGr1(code) || true;
    case kChooseGr2:
      return chooseGr2(code) || true;
    case kChooseTone:
      return chooseTone(code) || true;
    case kTryRow:
      tryRow();
      return true;
    case kRefilter:
      refilter();
      return true;
    case midiProgramTable::kCommandPressMode:
      programTable.chooseMode(window, code);
      return true;
    case midiProgramTable::kCommandPressGr1:
      programTable.chooseGr1(window, code);
      return true;
    case midiProgramTable::kCommandPressGr2:
      programTable.chooseGr2(window, code);
      return true;
    case midiProgramTable::kCommandPressTone:
      programTable.chooseTone(window, code);
      return true;
    // The four cell choices are followed by neither refilter nor tryRow here; those have their own
    // commands, kRefilter and kTryRow.
    case midiProgramTable::kCommandChosenMode:
      programTable.setMode(code);
      return updateButtons();
    case midiProgramTable::kCommandChosenGr1:
      programTable.setGr1(code);
      return updateButtons();
    case midiProgramTable::kCommandChosenGr2:
      programTable.setGr2(code);
      return updateButtons();
    case midiProgramTable::kCommandChosenTone:
      programTable.setTone(code);
      return updateButtons();
    default:
      return qoCtrlPanel::onCommand(source, command, code);
  }
}

bool midiPageInstSelect::onLayout() {
  bool gr2 = definition && definition->info.useGroup2;
  bool tone = definition && definition->info.useTone;
  int x = rect.x;
  const int y = rect.y;
  // A control that is left out gets width 0, which onMouseDown and drawAt test, and does not
  // advance x, so the next one closes the gap. With tone but without gr2, the tone label starts at
  // 40 + 70 + 40 + 150 = 300 from the left edge; with gr2 it starts at 490.
  auto place = [&](qoCtrl& element, int width, bool shown) {
    if (!shown) {
      element.setBounds(x, y, 0, 0);
      return;
    }
    element.setBounds(x, y, width, kFilterHeight);
    x += width;
  };
  place(modeLabel, 40, true);
  place(modeCaption, 70, true);
  place(gr1Label, 40, true);
  place(gr1Caption, 150, true);
  place(gr2Label, 40, gr2);
  place(gr2Caption, 150, gr2);
  place(toneLabel, 45, tone);
  place(toneCaption, 100, tone);
  int barTop = rect.y + rect.height - kButtonBarHeight;
  buttons.setBounds(rect.x, barTop, rect.width, kButtonBarHeight);
  int listTop = rect.y + kFilterHeight + 2;
  int listHeight = barTop - 2 - listTop;
  // One pixel is left free on each side for the frame drawAt draws. A panel too low for the list
  // gives height 0 instead of a negative one: a listHeight of 1 or 2 gives 0, and 200 gives 198.
  programTable.setBounds(rect.x + 1, listTop + 1, rect.width - 2, listHeight < 2 ? 0 : listHeight - 2);
  programTable.layoutColumns();
  return true;
}

bool midiPageInstSelect::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) return false;
  // The offset between the panel's own coordinates and the drawing position. With rect.x 100 and x
  // 0 it is 100, so the table at 101 has its frame at 101 - 1 - 100 = 0.
  int originX = rect.x - x;
  int originY = rect.y - y;
  qoCtrl* filters[] = {&modeLabel, &modeCaption, &gr1Label, &gr1Caption,
                       &gr2Label,  &gr2Caption,  &toneLabel, &toneCaption};
  for (qoCtrl* element : filters)
    if (element->rect.width > 0) element->draw(draw, originX, originY);
  // The frame's colour comes from the owner, so without one the frame is left out and the rest is
  // still drawn.
  if (owner) {
    const qoRect& list = programTable.rect;
    draw->rectangle(list.x - 1 - originX, list.y - 1 - originY, list.width + 2, list.height + 2,
                    owner->fieldColour(qoColorSet::kSoundPanelShade));
  }
  programTable.draw(draw, originX, originY);
  buttons.draw(draw, originX, originY);
  return true;
}
