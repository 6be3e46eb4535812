/*
 * Shows a module definition's information record as a form and writes edits straight back into it.
 * attach binds the record, and onLayout makes the fields and calls refresh, which copies the
 * record into them. A press on a check box changes the record at once, while text fields and
 * selectors open an edit or drop list whose result arrives later through onCommandText or
 * onCommand. After such a change refresh runs again, so the fields show what the record holds.
 * Choosing a port count also adds or removes the module's ports and tells the window beforehand
 * about each port to be removed.
 */
#include "midiPageInfo.h"

#include <new>

#include "mdefDef.h"
#include "mdefInfo.h"
#include "mdefValueNames.h"
#include "midiModule.h"
#include "midiPageHost.h"
#include "qoColorSet.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType7.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qoWinDropList.h"

namespace {

// Alignment codes of the text fields.
const int kMidiPageInfoLeft = 1;
const int kMidiPageInfoCentred = 4;

// The decimal value of an edited text (anything else 0), kept in low..high.
int midiPageInfoClamped(qoStr text, int low, int high) {
  // Out of range numbers move to the nearest bound: with 0..99 a text of 150 becomes 99.
  int value = text.isNull() ? 0 : text.toInt();
  return value < low ? low : value > high ? high : value;
}

// The list's item whose value is the number; the empty text when none.
qoStr midiPageInfoItemText(const qoWinDropList* list, int value) {
  return list ? list->choices.labelForValue(value) : qoStr("");
}

// The value of the list's item at index; false outside the list.
bool midiPageInfoItemValue(const qoWinDropList* list, int index, int* value) {
  if (!list || index < 0 || index >= list->choices.entries.count()) return false;
  *value = list->choices.valueAt(index).toInt();
  return true;
}

}  // namespace

// Only the three drop lists are made here; the fields stay null until onLayout makes them, so code
// that can run before it has to test them. Each list may also be null if its allocation failed.
midiPageInfo::midiPageInfo()
    : portList(new (std::nothrow) qoWinDropList()),
      noteOffList(new (std::nothrow) qoWinDropList()),
      scaleList(new (std::nothrow) qoWinDropList()),
      nameField(nullptr),
      versionMajorField(nullptr),
      versionMinorField(nullptr),
      shortNameField(nullptr),
      memoField(nullptr),
      rightsField(nullptr),
      deviceIdMinField(nullptr),
      deviceIdMaxField(nullptr),
      portsField(nullptr),
      noteOffField(nullptr),
      scaleField(nullptr),
      useGroup2Box(nullptr),
      useToneBox(nullptr),
      useBankBox(nullptr),
      useProgramBox(nullptr),
      drumCh10Box(nullptr),
      previewBox(nullptr),
      channelPageBox(nullptr),
      extendFxBox(nullptr),
      module(nullptr),
      definition(nullptr),
      info(nullptr),
      window(nullptr) {
  notice.module = nullptr;
  notice.port = 0;
  if (!portList || !noteOffList || !scaleList) traceLog("E:%s:%d\n", "midiPageInfo", 1);
  // Text and value are the same here, so the chosen item's value is directly the wanted port
  // count.
  if (portList)
    for (const char* count : {"1", "2", "3", "4"}) portList->choices.add(qoStr(count), qoStr(count), 0);
  if (noteOffList) {
    const mdefValueNames& names = mdefValueNames::names();
    noteOffList->choices.add(names.noteOffName(1), qoStr("1"), 0);
    noteOffList->choices.add(names.noteOffName(2), qoStr("2"), 0);
  }
  if (scaleList) {
    scaleList->choices.add(qoStr("個別"), qoStr("1"), 0);
    scaleList->choices.add(qoStr("一括(GS)"), qoStr("2"), 0);
  }
  // Comes last because setOwner also gives the lists made above their mark image.
  setOwner(midiPageHost::skinStyle());
}

midiPageInfo::~midiPageInfo() {}

bool midiPageInfo::setOwner(qoColorSet* set) {
  qoCtrlPanel::setOwner(set);
  caption.setOwner(set);
  form.setOwner(set);
  qoCtrl* boxes[] = {useGroup2Box, useToneBox,    useBankBox, useProgramBox,
                     drumCh10Box,  previewBox, channelPageBox, extendFxBox};
  for (qoCtrl* box : boxes)
    if (box) box->setOwner(set);
  if (set)
    for (qoWinDropList* list : {portList.get(), noteOffList.get(), scaleList.get()})
      if (list) set->applyMarkImage(list);
  return true;
}

bool midiPageInfo::attach(midiModule* bound) {
  // The page keeps pointers into the bound module, so it must be attached again, or to null,
  // before that module goes. The fields keep their old contents until the next refresh.
  module = bound;
  definition = bound ? &bound->definition : nullptr;
  info = definition ? &definition->info : nullptr;
  caption.setText(qoStr("音源情報"));
  return true;
}

// The host receives the port, rename and refresh messages; null is allowed and means nobody is
// told.
bool midiPageInfo::setWindow(qoWin* host) {
  window = host;
  return true;
}

// ---- Layout and drawing

bool midiPageInfo::onLayout() {
  const int x = rect.x + 4;
  const int y = rect.y + 4;
  const int w = rect.width - 8;
  const int h = rect.height - 8;
  caption.setBounds(x, y + 4, w, 20);
  // Each layout builds the form anew; every field pointer is assigned again below, and one that
  // comes back null is traced.
  form.clear();
  form.setArea(x, y + 30, w, h - 30);
  form.setLabelWidth(120);

  struct Row {
    const char* label;
    qoCtrl** field;
    bool text;  // a text field, else a selector
    int width;
    int alignment;
    int id;
  };
  // w - 160 leaves 40 pixels beside the 120 pixel label: for w 600 those fields are 440 wide.
  const Row rows[] = {
      {"音源名", &nameField, true, 200, kMidiPageInfoLeft, kEditName},
      {"ﾊﾞｰｼﾞｮﾝ(Maj)", &versionMajorField, true, 50, kMidiPageInfoCentred, kEditVersionMajor},
      {"ﾊﾞｰｼﾞｮﾝ(Min)", &versionMinorField, true, 50, kMidiPageInfoCentred, kEditVersionMinor},
      {"短い名前", &shortNameField, true, 100, kMidiPageInfoLeft, kEditShortName},
      {"ﾒﾓ", &memoField, true, w - 160, kMidiPageInfoLeft, kEditMemo},
      {"著作権表示", &rightsField, true, w - 160, kMidiPageInfoLeft, kEditRights},
      {"ﾃﾞﾊﾞｲｽID(最小)", &deviceIdMinField, true, 50, kMidiPageInfoCentred, kEditDeviceIdMin},
      {"ﾃﾞﾊﾞｲｽID(最大)", &deviceIdMaxField, true, 50, kMidiPageInfoCentred, kEditDeviceIdMax},
      {"ﾎﾟｰﾄ数", &portsField, false, 50, 0, kChoosePorts},
      {"ﾉｰﾄｵﾌﾀｲﾌﾟ", &noteOffField, false, 150, 0, kChooseNoteOff},
      {"音律の音階送信", &scaleField, false, 150, 0, kChooseScaleSending},
  };
  for (const Row& row : rows) {
    qoCtrl* control = row.text ? static_cast<qoCtrl*>(new (std::nothrow) qoCtrlType20())
                               : static_cast<qoCtrl*>(new (std::nothrow) qoCtrlType7());
    // These ids are the ones applyText and onCommand branch on, so each row must carry the id that
    // belongs to its member.
    if (control) control->setId(row.id);
    *row.field = form.addLabelled(qoStr(row.label), control, row.width);
    if (!*row.field) traceLog("E:%s:%d\n", "midiPageInfo", 2);
    else if (row.text) (*row.field)->setAlignment(row.alignment);
  }

  struct Box {
    const char* label;
    qoCtrl** box;
  };
  const Box firstColumn[] = {{"Gr2を使用", &useGroup2Box},
                             {"ﾄｰﾝを使用", &useToneBox},
                             {"ﾊﾞﾝｸｾﾚｸﾄを使用", &useBankBox},
                             {"ﾌﾟﾛｸﾞﾗﾑﾁｪﾝｼﾞを使用", &useProgramBox}};
  const Box secondColumn[] = {{"CH10をﾄﾞﾗﾑ専用にする", &drumCh10Box},
                              {"楽器ﾌﾟﾚﾋﾞｭｰを使用", &previewBox},
                              {"CH詳細ﾍﾟｰｼﾞを使用", &channelPageBox},
                              {"拡張ｴﾌｪｸﾄを使用", &extendFxBox}};
  // The first column's starting height is kept so that the second begins level with it, 200 to the
  // right, which is the width given to the first column's boxes.
  const int top = form.cursorY();
  for (const Box& box : firstColumn) {
    *box.box = form.addCheckLabelled(qoStr(box.label), new (std::nothrow) qoCtrlType24(), 200);
    if (!*box.box) traceLog("E:%s:%d\n", "midiPageInfo", 3);
  }
  form.setCursor(x + 200, top);
  for (const Box& box : secondColumn) {
    *box.box = form.addCheckLabelled(qoStr(box.label), new (std::nothrow) qoCtrlType24(), 200);
    if (!*box.box) traceLog("E:%s:%d\n", "midiPageInfo", 3);
  }
  qoCtrl* boxes[] = {useGroup2Box, useToneBox,    useBankBox, useProgramBox,
                     drumCh10Box,  previewBox, channelPageBox, extendFxBox};
  // The boxes are new, so the owner set earlier has not reached them yet.
  for (qoCtrl* box : boxes)
    if (box) box->setOwner(owner);
  refresh();
  return true;
}

bool midiPageInfo::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) return false;
  const int originX = rect.x - x;
  const int originY = rect.y - y;
  caption.draw(draw, originX, originY);
  // The form takes the opposite sign: for rect.x 100 and x 10 the caption gets 90 and the form
  // -90.
  return form.drawAll(draw, -originX, -originY);
}

// ---- Showing the record

qoStr midiPageInfo::noteOffText() {
  return info ? midiPageInfoItemText(noteOffList.get(), info->noteOffMode) : qoStr("");
}

qoStr midiPageInfo::scaleSendingText() {
  return info ? midiPageInfoItemText(scaleList.get(), info->temperOutMode) : qoStr("");
}

bool midiPageInfo::refresh() {
  if (!info) return false;
  struct Text {
    qoCtrl* field;
    qoStr text;
  };
  const Text texts[] = {
      {nameField, info->name},
      {versionMajorField, strFormat("%d", info->versionMajor)},
      {versionMinorField, strFormat("%d", info->versionMinor)},
      {shortNameField, info->label},
      {memoField, info->memo},
      {rightsField, info->vendor.texts[1]},
      {deviceIdMinField, strFormat("%d", info->numberA)},
      {deviceIdMaxField, strFormat("%d", info->numberB)},
      {noteOffField, noteOffText()},
      {portsField, strFormat("%d", info->ports)},
      {scaleField, scaleSendingText()},
  };
  // A field can be null, before the first layout or after a failed allocation.
  for (const Text& t : texts)
    if (t.field) t.field->setText(t.text);
  struct Flag {
    qoCtrl* box;
    unsigned char value;
  };
  const Flag flags[] = {{drumCh10Box, info->drumOnEveryPort}, {useToneBox, info->useTone},
                        {useGroup2Box, info->useGroup2},      {useBankBox, info->useBank},
                        {useProgramBox, info->useProgramPage}, {channelPageBox, info->useChannelPage},
                        {extendFxBox, info->useChannelExtendFx}, {previewBox, info->useInstPreview}};
  for (const Flag& f : flags)
    if (f.box) f.box->setValue(f.value != 0 ? 1 : 0);
  return afterRefresh();
}

// Runs at the end of each refresh that had a record, and its answer becomes refresh's.
bool midiPageInfo::afterRefresh() { return true; }

// ---- Input

int midiPageInfo::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  if (caption.hitTest(event->x, event->y)) {
    requestRefresh(event->window);
    return kCaptionPressed;
  }
  // Without a record there is nothing to show or change.
  if (!info) return 0;
  qoCtrl* control = form.childAtPoint(event->x, event->y);
  // Leaving on null matters for the loops below: a field that was not made is null too and would
  // otherwise match.
  if (!control) return 0;

  struct Selector {
    qoCtrl* field;
    qoWinDropList* list;
    int value;
  };
  const Selector selectors[] = {{portsField, portList.get(), info->ports},
                                {noteOffField, noteOffList.get(), info->noteOffMode},
                                {scaleField, scaleList.get(), info->temperOutMode}};
  for (const Selector& s : selectors)
    if (control == s.field) {
      // Nothing changes yet; the chosen item comes back through onCommand as an index into the
      // same list.
      openDropListForElement(event->window, s.list, s.field, s.value);
      return 0;
    }

  qoCtrl* const texts[] = {nameField, versionMajorField, versionMinorField, shortNameField,
                           memoField, rightsField,       deviceIdMinField,  deviceIdMaxField};
  for (qoCtrl* field : texts)
    if (control == field) {
      editElementWithId(event->window, field->id(), field, field->text());
      return 0;
    }

  struct Flag {
    qoCtrl* box;
    unsigned char* value;
  };
  const Flag flags[] = {{drumCh10Box, &info->drumOnEveryPort}, {useToneBox, &info->useTone},
                        {useGroup2Box, &info->useGroup2},      {useBankBox, &info->useBank},
                        {useProgramBox, &info->useProgramPage}, {channelPageBox, &info->useChannelPage},
                        {extendFxBox, &info->useChannelExtendFx}, {previewBox, &info->useInstPreview}};
  // The new value is the opposite of what the box shows and goes straight into the record; refresh
  // then sets the box from there.
  for (const Flag& f : flags)
    if (control == f.box) {
      *f.value = f.box->value() ? 0 : 1;
      refresh();
      return 0;
    }
  return 0;
}

int midiPageInfo::onCommandText(int a, int b, qoStr text) {
  // The range test relies on the text fields' ids lying between kEditName and kEditDeviceIdMax; a
  // new field's id has to fall inside, or its edit goes to the base class.
  if (b < kEditName || b > kEditDeviceIdMax) return qoCtrlPanel::onCommandText(a, b, text);
  applyText(b, text);
  // Shows the value as it was kept: 300 typed as a device ID comes back as 127.
  refresh();
  return 1;
}

bool midiPageInfo::onCommand(int, unsigned command, int code) {
  switch (LOWORD(command)) {
    case kChoosePorts:
      return portCountChosen(code);
    case kChooseNoteOff:
      return noteOffChosen(code);
    case kChooseScaleSending:
      return scaleSendingChosen(code);
    default:
      return false;
  }
}

// ---- Changing the record

bool midiPageInfo::noteOffChosen(int index) {
  int value = 0;
  // The index is turned into the item's value, which is what the record keeps: index 0 stores 1.
  if (!info || !midiPageInfoItemValue(noteOffList.get(), index, &value)) return false;
  info->noteOffMode = value;
  return refresh();
}

bool midiPageInfo::scaleSendingChosen(int index) {
  int value = 0;
  if (!info || !midiPageInfoItemValue(scaleList.get(), index, &value)) return false;
  info->temperOutMode = value;
  return refresh();
}

bool midiPageInfo::portCountChosen(int index) {
  int wanted = 0;
  if (!info || !module || !midiPageInfoItemValue(portList.get(), index, &wanted)) return false;
  // The module's own ports are counted, not the record's: a record that
  // disagrees with them must not make the page remove ports that are not
  // there or leave ports beyond the new count.
  const int present = module->portCount();
  // Going from 4 ports to 2, the notices name port 3 and then 2, and the ports are removed in the
  // same order. Working from the highest down keeps the indices still to be removed valid.
  if (wanted < present) {
    // Every listener hears of every port before the first goes, so
    // playback can stop sending through any of their channels.
    for (int p = present - 1; p >= wanted; --p) {
      notice.module = module;
      notice.port = p;
      // SendMessageA returns only after the window has handled the message, so the single notice
      // can be refilled for the next port. A listener must not rely on its contents after
      // returning.
      if (window && window->hwnd)
        SendMessageA(window->hwnd, WM_COMMAND, (WPARAM)kPortRemoving, (LPARAM)&notice);
    }
    for (int p = present - 1; p >= wanted; --p)
      if (!module->removePort(p)) traceLog("E:%s:%d\n", "midiPageInfo", 4);
  }
  // Runs only when ports are to be added; the first failure ends it, and the ports made so far
  // stay.
  for (int p = present; p < wanted; ++p)
    if (!module->addPort()) {
      traceLog("E:%s:%d\n", "midiPageInfo", 5);
      break;
    }
  // The record says what the module now has: a port that could not be
  // made or removed is not counted as done.
  info->ports = module->portCount();
  requestRefresh(window);
  const bool shown = refresh();
  // False also when the wanted count was only partly reached, though the record then holds the
  // count the module has.
  return shown && info->ports == wanted;
}

// Numbers are clamped and texts taken as they are; an unknown id or a missing record changes
// nothing and answers false. Showing the result is left to the caller.
bool midiPageInfo::applyText(int id, qoStr text) {
  if (!info) return false;
  bool renamed = false;
  switch (id) {
    case kEditName:
      info->name = text;
      renamed = true;
      break;
    case kEditVersionMajor:
      info->versionMajor = midiPageInfoClamped(text, 0, 99);
      break;
    case kEditVersionMinor:
      info->versionMinor = midiPageInfoClamped(text, 0, 99);
      break;
    case kEditShortName:
      info->label = text;
      renamed = true;
      break;
    case kEditMemo:
      info->memo = text;
      break;
    case kEditRights:
      info->vendor.texts[1] = text;
      break;
    case kEditDeviceIdMin:
      info->numberA = midiPageInfoClamped(text, 0, 127);
      break;
    case kEditDeviceIdMax:
      info->numberB = midiPageInfoClamped(text, 0, 127);
      break;
    default:
      return false;
  }
  // Follows the assignment, so a listener that reads the name finds the new one; only the name and
  // the short name lead here.
  if (renamed && window) window->postCommand((WPARAM)kModuleRenamed, (LPARAM)module);
  return true;
}

bool midiPageInfo::requestRefresh(qoWin* target) {
  return target ? target->postCommand((WPARAM)kRequestRefresh, 0) : false;
}
