/*
 * Shows and edits one channel of a module in a tool window: a tab list of pages, a strip of
 * labelled controls, the chosen page and a keyboard. bind comes first; it resolves the channel,
 * binds the keyboard, builds the strip from the definition, fills the tabs and selects the first
 * page. bindPage points one of four page controls at the chosen entry, and that control's height
 * feeds measure and layoutAll. currentPage is the definition's entry and shownPage the control for
 * it, so the two have to change together.
 */
#include "midiWinChannel.h"

#include <cstdio>
#include <new>

#include "mdefControlBase.h"
#include "mdefDef.h"
#include "mdefFixedControl.h"
#include "mdefKind.h"
#include "mdefLayoutEntry.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarNoControl.h"
#include "midiCtrlChannelValue.h"
#include "midiCtrlProgramSelect.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "qoDragList.h"
#include "qoDragOp.h"
#include "qoDraw.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "qowSkinButton.h"

namespace {

// Sub-kinds of a fixed channel page.
const int kMidiWinChannelControllerScope = 2;
const int kMidiWinChannelKeyScope = 3;

const char* const kMidiWinChannelRefused = "楽器選択中は変更できません。";

}  // namespace

midiWinChannel::midiWinChannel()
    : channelButton(nullptr),
      programSelect(nullptr),
      keyboardHeight(0),
      currentPage(nullptr),
      shownPage(nullptr),
      module(nullptr),
      port(nullptr),
      channel(nullptr),
      portIndex(0),
      channelIndex(0),
      colours(nullptr),
      m_stripTop(0) {
  className = "midiWinChannel";
  exStyle = WS_EX_TOOLWINDOW;
  qocGuiSkin* skin = qocGuiSkin::instance();
  // Chosen ahead of the setOwner calls, because the caption, switch, keyboard and pages below all
  // take this pointer. Without a skin instance the window falls back on its own style.
  colours = skin ? &skin->darkStyle : &m_ownColours;
  look = colours;
  pageList.setOwner(colours);
  pageList.framed = false;
  switchCaption.attachText(colours, qoStr("拡張ｴﾌｪｸﾄを有効"), 1);
  extendedSwitch.setOwner(colours);
  keyboard.setOwner(colours);
  controllerPage.setOwner(colours);
  msbLsbPage.setOwner(colours);
  numberPage.setOwner(colours);
  keyPage.setOwner(colours);
  // The key page works with the window's own keyboard; the destructor takes this link back before
  // the members go.
  keyPage.setKeyboard(&keyboard);
  surface.create(8, 8);
}

midiWinChannel::~midiWinChannel() {
  // The list lets go of its page before the members go.
  pageList.detach();
  pageList.clearTabs();
  keyPage.setKeyboard(nullptr);
  destroyStrip();
}

// The unit of the whole layout; a missing style or a gap of 0 or less gives 4, so the spacing
// never collapses.
int midiWinChannel::margin() const {
  int m = colours ? colours->layout.cellGap : 0;
  return m > 0 ? m : 4;
}

bool midiWinChannel::hasExtendedEffects() const {
  return module && module->definition.info.useChannelExtendFx;
}

qoStr midiWinChannel::channelText(int port, int channel) {
  char text[16];
  // Both indices count from 0: port 0, channel 0 gives "A 01", and port 1, channel 9 gives "B 10".
  std::snprintf(text, sizeof text, "%c %02d", 'A' + port, channel + 1);
  return qoStr(text);
}

// ---- The tool window's

bool midiWinChannel::preferredSize(int& width, int& height) {
  return measure(&width, &height);
}

bool midiWinChannel::onLayout() {
  return layoutAll();
}

bool midiWinChannel::drawContent(qoDraw& draw) {
  return paintChildren(&draw);
}

int midiWinChannel::controlsPointerDown(qoCtrlEvent* event) {
  return onMouseDown(event);
}

// A move is offered to the pages, the keyboard and then controls, which holds the drags begun on
// the strip; the first non-zero answer ends the round.
int midiWinChannel::offerToChildren(qoCtrlEvent* event) {
  if (!event) return 0;
  if (int taken = pageList.onMouseMove(event)) return taken;
  if (int taken = keyboard.onMouseMove(event)) return taken;
  return controls.onMouseMove(event);
}

int midiWinChannel::controlsPointerUp(qoCtrlEvent* event) {
  if (!event) return 0;
  if (int taken = pageList.onMouseUp(event)) return taken;
  if (int taken = keyboard.onMouseUp(event)) return taken;
  return controls.onMouseUp(event);
}

bool midiWinChannel::onCommand(WPARAM wParam, LPARAM lParam) {
  if (handleCommand(LOWORD(wParam), (intptr_t)lParam)) {
    requestRedraw();
    return true;
  }
  return guiWinTool::onCommand(wParam, lParam);
}

// ---- Size and layout

bool midiWinChannel::measure(int* width, int* height) {
  if (!width || !height) return false;
  const int m = margin();
  // Pages are inset by two margins on either side, the same width layoutPageArea gives a client of
  // kWidth. With a margin of 4 the fixed gaps in the height add up to 20, and a page with a height
  // adds 4 more.
  const int page = pageHeight(kWidth - 4 * m);
  *width = kWidth;
  *height = m + listHeight() + 2 * m + 2 * m + kLabelHeight + kControlBand + page + (page > 0 ? m : 0) +
            keyboardHeight;
  return true;
}

int midiWinChannel::listHeight() {
  return pageList.tabHeight() + 2 * pageList.listInset();
}

int midiWinChannel::pageHeight(int width) {
  // Without a bound page the height is 0, leaving tabs, strip and keyboard. The key page has a
  // fixed height; the others measure themselves for the width.
  if (!currentPage || !shownPage) return 0;
  if (shownPage == &controllerPage) return controllerPage.measureHeight(width);
  if (shownPage == &msbLsbPage) return msbLsbPage.pageHeight(width);
  if (shownPage == &numberPage) return numberPage.pageHeight(width);
  if (shownPage == &keyPage) return kKeyPageHeight;
  return 0;
}

// Works downwards, since each part needs the one before: the list band gives m_stripTop, and that
// gives the top of the page area. Once the client has a height, the keyboard hangs from its bottom
// edge.
bool midiWinChannel::layoutAll() {
  const int m = margin();
  int w = clientRect.width > 0 ? clientRect.width : kWidth;
  innerArea.set(m, m, w - 2 * m, clientRect.height - 2 * m);
  layoutListBand();

  // The strip: labels 2 margins below the band, controls centred in the
  // band of 40 below their labels, each column centred in its width.
  m_stripTop = listBand.y + listBand.height + 2 * m;
  for (const column& c : m_columns) {
    if (c.label) {
      const int lw = c.label->rect.width;
      c.label->setBounds(c.x + (c.width - lw) / 2, m_stripTop, lw, kLabelHeight);
    }
    if (c.control) {
      const int cw = c.control->rect.width;
      // In a band of 40, the button of height 36 starts 2 below the label, the program control of
      // 30 starts 5 below, and a value control fills the band.
      const int ch = stripControlHeight(c.control->elementId);
      c.control->setBounds(c.x + (c.width - cw) / 2, m_stripTop + kLabelHeight + (kControlBand - ch) / 2, cw, ch);
    }
  }
  layoutPageArea();
  const int keysTop = (clientRect.height > 0 ? clientRect.height : pageArea.y + pageArea.height) - keyboardHeight;
  keyboard.setBounds(m, keysTop, w - 2 * m, keyboardHeight);
  return true;
}

bool midiWinChannel::layoutListBand() {
  const int m = margin();
  int w = clientRect.width > 0 ? clientRect.width : kWidth;
  listBand.set(0, m, w, listHeight());
  pageList.setRect(listBand);
  placeShownPage();
  return placeSwitch();
}

bool midiWinChannel::layoutPageArea() {
  const int m = margin();
  int w = clientRect.width > 0 ? clientRect.width : kWidth;
  const int top = m_stripTop + kLabelHeight + kControlBand + 2 * m;
  pageArea.set(2 * m, top, w - 4 * m, pageHeight(w - 4 * m));
  spareArea = pageArea;
  return placeShownPage();
}

bool midiWinChannel::placeShownPage() {
  // The list lays its page out below its tabs; the page lies in the page
  // area, below the strip.
  if (!shownPage) return true;
  return shownPage->setRect(pageArea);
}

bool midiWinChannel::placeSwitch() {
  const int m = margin();
  const int x = pageList.strip.rect.x + pageList.strip.rect.width + m;
  const int y = listBand.y + (listBand.height - kSwitchHeight) / 2;
  extendedSwitch.setBounds(x, y, kSwitchWidth, kSwitchHeight);
  switchCaption.setBounds(x + kSwitchWidth, y, kCaptionWidth, kSwitchHeight);
  switchCaption.setAlignment(1);
  extendedSwitch.setValue(channel && channel->extendFx ? 1 : 0);
  return true;
}

// ---- Drawing

bool midiWinChannel::paintChildren(qoDraw* draw) {
  if (!draw) return false;
  refreshIndicator();
  stripLabels.drawAll(draw);
  stripControls.drawAll(draw);
  pageList.draw(draw, 0, 0);
  if (hasExtendedEffects()) {
    extendedSwitch.setValue(channel && channel->extendFx ? 1 : 0);
    extendedSwitch.draw(draw, 0, 0);
    switchCaption.draw(draw, 0, 0);
  }
  keyboard.draw(draw, 0, 0);
  return true;
}

// ---- The pointer and commands

int midiWinChannel::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  // Tried in order: tabs and page, keyboard, strip, extended switch. The page's own rectangle is
  // tested as well because the page lies below the strip, outside the list's band; a press not
  // taken falls through to the rest.
  if (pageList.hitTest(x, y) || (shownPage && shownPage->rect.contains(x, y))) {
    if (pageList.onMouseDown(event)) return 1;
  }
  if (keyboard.rect.contains(x, y) && keyboard.onMouseDown(event)) return 1;
  // Last added first, and a hit ends the search: the press counts as taken whatever onStripControl
  // answers.
  for (int i = stripControls.count() - 1; i >= 0; --i) {
    qoCtrl* control = stripControls.at(i);
    if (control && !control->disabled && control->rect.contains(x, y)) {
      onStripControl(event, control, i);
      return 1;
    }
  }
  if (hasExtendedEffects() && channel && extendedSwitch.rect.contains(x, y)) {
    // While the instrument list is choosing for this channel, the switch is refused with a message
    // and extendFx stays as it was.
    if (module->isInstrumentListFor(portIndex, channelIndex)) {
      if (qoMessageBox* boxes = qoMessageBox::instance())
        boxes->info(hwnd, qoStr(kMidiWinChannelRefused));
      else
        qoMessageBoxShow(hwnd, kMidiWinChannelRefused, "", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
      return 0;
    }
    channel->extendFx = channel->extendFx ? 0 : 1;
    applyExtendedEffects();
    return 1;
  }
  return 0;
}

bool midiWinChannel::handleCommand(int identifier, intptr_t value) {
  if (identifier >= kFirstRow && identifier <= kLastRow) return selectPage(identifier);
  if (pageList.onCommand(commandId, (unsigned)identifier, (int)value)) return true;
  // value packs the channel as port * 16 + channel: 35 opens the list for port 2, channel 3. With
  // the extended effects on, the list is not opened from here.
  if (identifier == kProgramSelect && channel && !channel->extendFx && module)
    return module->openInstrumentList((int)(value / 16), (int)(value % 16));
  return false;
}

int midiWinChannel::onStripControl(qoCtrlEvent* event, qoCtrl* control, int index) {
  (void)index;
  if (!event || !control) return 0;
  if (control->elementId == kProgramSelect) return control->onMouseDown(event);
  if (control->elementId != kValueControl) return 0;
  // The cast rests on the id: makeControllerControl is where kValueControl is given, and it gives
  // it to this class.
  midiCtrlChannelValue* value = static_cast<midiCtrlChannelValue*>(control);
  if (value->subType == midiCtrlChannelValue::kSwitch) {
    const int low = value->minimum();
    // Anything but the minimum goes to the minimum: in a range of 0 to 127, 64 becomes 0, and the
    // next press gives 127.
    value->setValue(value->value() == low ? value->maximum() : low);
    value->apply();
    return 1;
  }
  qoDragOp* drag = value->beginDrag(event, value->subType);
  if (!drag) return 0;
  // append takes the drag over only on success; after a refusal it still has to be deleted here.
  if (!controls.drags.append(drag)) {
    delete drag;
    traceLog("E:%s:%d\n", "midiWinChannel", 1);
    return 0;
  }
  return 1;
}

bool midiWinChannel::closeChannel() {
  return module && module->closeChannelWindow(portIndex, channelIndex);
}

// ---- Pages

bool midiWinChannel::fillPageList() {
  pageList.clearTabs();
  pages.clear();
  if (!module || !channel) return false;
  // Which pages apply depends on the program's tone and on extendFx, so the list has to be filled
  // again when the switch changes.
  module->definition.chPages.collect(pages, channel->programTone(), channel->extendFx != 0);
  // Row ids follow the position in pages, counted from kFirstRow; tabs stop at kLastRow because
  // handleCommand takes just that range for pages.
  for (int i = 0; i < pages.count() && kFirstRow + i <= kLastRow; ++i)
    pageList.addTab(kFirstRow + i, pages.get(i)->name);
  return pages.count() > 0;
}

qoCtrl* midiWinChannel::bindPage(mdefControlBase* entry) {
  if (!entry) return nullptr;
  // classCode tells the entry's class and so decides each cast below. The page controls are
  // members bound anew each time, so one control serves all entries of its kind. An unknown code
  // or scope gives none, and the tab then has no page.
  switch (entry->classCode) {
    case 1: {
      mdefFixedControl* fixed = static_cast<mdefFixedControl*>(entry);
      if (entry->scope == kMidiWinChannelControllerScope) {
        controllerPage.bindChannel(clientRect, 0, &pageArea, module, portIndex, channelIndex, &fixed->layout);
        return &controllerPage;
      }
      if (entry->scope == kMidiWinChannelKeyScope) {
        keyPage.attach(pageArea, pageArea, 0, module, portIndex, channelIndex, &fixed->layout);
        return &keyPage;
      }
      return nullptr;
    }
    case 2:
      msbLsbPage.bindChannel(clientRect, 0, &pageArea, kEffectCaptionWidth, module, portIndex, channelIndex,
                             static_cast<mdefVarMsbLsbControl*>(entry));
      return &msbLsbPage;
    case 3:
      numberPage.bindChannel(clientRect, 0, &pageArea, kEffectCaptionWidth, module, portIndex, channelIndex,
                             static_cast<mdefVarNoControl*>(entry));
      return &numberPage;
    default:
      return nullptr;
  }
}

bool midiWinChannel::selectPageForced(int id, bool force) {
  if (!force && id == selectedRow() && currentPage) return true;
  if (pages.count() == 0) return false;
  if (id < kFirstRow || id >= kFirstRow + pages.count()) return false;
  currentPage = pages.get(id - kFirstRow);
  // The page's height decides the page area; the page then lays out in it.
  shownPage = nullptr;
  // Detached before bindPage, so the list does not hold a page while it is being bound to another
  // entry. currentPage and shownPage are both set before layoutPageArea, since pageHeight reads
  // them.
  pageList.detach();
  qoCtrl* page = bindPage(currentPage);
  shownPage = page;
  pageList.attach(id, page);
  if (!page) pageList.selectTab(id);
  // The page area takes the bound page's height; the page lays out in it.
  layoutPageArea();
  return true;
}

bool midiWinChannel::selectPage(int id) {
  const bool selected = selectPageForced(id, false);
  if (hwnd) {
    // Pages differ in height, so the frame is fitted to the chosen one before the redraw.
    fitFrame();
    requestRedraw();
  }
  return selected;
}

int midiWinChannel::pageIndex(const mdefControlBase* entry) const {
  for (int i = 0; entry && i < pages.count(); ++i)
    if (pages.get(i) == entry) return i;
  return -1;
}

int midiWinChannel::selectedRow() {
  // No page gives 0; an entry that has left pages gives kFirstRow - 1, which matches no page row.
  return currentPage ? kFirstRow + pageIndex(currentPage) : 0;
}

// For use after fillPageList: a page still in the list is attached to its new row without being
// bound again, and one that is gone gives way to the first page.
bool midiWinChannel::reselectCurrentRow() {
  const int index = pageIndex(currentPage);
  if (index < 0) {
    currentPage = nullptr;
    shownPage = nullptr;
    pageList.detach();
    return selectPageForced(kFirstRow, true);
  }
  pageList.attach(kFirstRow + index, shownPage);
  if (!shownPage) pageList.selectTab(kFirstRow + index);
  return placeShownPage();
}

// ---- The strip

bool midiWinChannel::destroyStrip() {
  // Drags go first, as they were begun on the controls about to be cleared. m_columns and the two
  // shortcuts point at the same controls, so they are emptied with them.
  controls.drags.clear();
  stripLabels.clear();
  stripControls.clear();
  m_columns.clear();
  channelButton = nullptr;
  programSelect = nullptr;
  return true;
}

int midiWinChannel::stripControlHeight(int id) {
  switch (id) {
    case kChannelButton:
      return 36;
    case kProgramSelect:
      return 30;
    case kValueControl:
      return 40;
    default:
      return 0;
  }
}

qoCtrl* midiWinChannel::makeLabel(qoStr text, int width) {
  qoCtrlType1* label = new (std::nothrow) qoCtrlType1();
  if (!label) {
    traceLog("E:%s:%d\n", "midiWinChannel", 2);
    return nullptr;
  }
  label->attachText(colours, text, 4);
  label->setBounds(0, 0, width, kLabelHeight);
  return stripLabels.add(label);
}

qowSkinButton* midiWinChannel::makeChannelButton(int width) {
  qowSkinButton* button = new (std::nothrow) qowSkinButton();
  if (!button) {
    traceLog("E:%s:%d\n", "midiWinChannel", 3);
    return nullptr;
  }
  button->setOwner(colours);
  button->caption = channelText(portIndex, channelIndex);
  button->setBounds(0, 0, width, stripControlHeight(kChannelButton));
  stripControls.addWithId(button, kChannelButton);
  return button;
}

midiCtrlProgramSelect* midiWinChannel::makeInstrumentControl(int width) {
  midiCtrlProgramSelect* select = new (std::nothrow) midiCtrlProgramSelect(&module->definition);
  if (!select) {
    traceLog("E:%s:%d\n", "midiWinChannel", 4);
    return nullptr;
  }
  select->setOwner(colours);
  select->bind(channel, channel->currentProgramEntry());
  select->setBounds(0, 0, width, stripControlHeight(kProgramSelect));
  stripControls.addWithId(select, kProgramSelect);
  return select;
}

qoCtrl* midiWinChannel::makeControllerControl(int column, int controlType, int width) {
  midiCtrlChannelValue* value = new (std::nothrow) midiCtrlChannelValue(module);
  if (!value) {
    traceLog("E:%s:%d\n", "midiWinChannel", 5);
    return nullptr;
  }
  value->setOwner(colours);
  if (!value->bindValue(column, channel)) {
    // Not in the strip group yet, so a control that cannot bind has to be deleted here.
    delete value;
    return nullptr;
  }
  value->createSubControl(controlType);
  value->setBounds(0, 0, width, stripControlHeight(kValueControl));
  stripControls.addWithId(value, kValueControl);
  return value;
}

bool midiWinChannel::buildStrip() {
  destroyStrip();
  if (!module || !channel) return false;
  const mdefDef& def = module->definition;
  int x = margin();
  for (int i = 0; i < def.chStrip.count(); ++i) {
    const mdefLayoutEntry* entry = def.chStrip.get(i);
    if (!entry) continue;
    const int width = entry->width;
    // An entry without a binding or of another kind gets no controls but still takes its width,
    // leaving a gap in the strip.
    column c{x, width, nullptr, nullptr};
    const mdefKind* binding = entry->binding;
    const int kind = binding ? binding->kind : 0;
    if (kind == 1) {
      c.label = makeLabel(entry->label, width);
      c.control = makeChannelButton(width);
    } else if (kind == 2) {
      c.label = makeLabel(entry->label, width);
      c.control = makeInstrumentControl(width - 8);
    } else if (kind == 3) {
      const int controlType = static_cast<const mdefValueBinding*>(binding)->controlType;
      // A label wider than its column would lie over its neighbours.
      const int labelWidth = controlType == 2 ? 180 : 80;
      // In a column 100 wide, a type 1 control gets a label 80 wide and is 96 wide itself, so they
      // start 10 and 2 in from the column's left edge; in a column of 60 the label is held to 60.
      c.label = makeLabel(entry->label, labelWidth < width ? labelWidth : width);
      c.control = makeControllerControl(i, controlType, controlType == 1 ? width - 4 : width - 8);
    }
    if (c.label) c.label->setBounds(x + (width - c.label->rect.width) / 2, 0, c.label->rect.width, kLabelHeight);
    if (c.control)
      c.control->setBounds(x + (width - c.control->rect.width) / 2, kLabelHeight, c.control->rect.width,
                           c.control->rect.height);
    m_columns.push_back(c);
    x += width;
  }
  // Null when the strip has no such column, so users of the two shortcuts test them first.
  channelButton = static_cast<qowSkinButton*>(findStripControl(kChannelButton));
  programSelect = static_cast<midiCtrlProgramSelect*>(findStripControl(kProgramSelect));
  return true;
}

qoCtrl* midiWinChannel::findStripControl(int id) {
  for (int i = 0; i < stripControls.count(); ++i) {
    qoCtrl* control = stripControls.at(i);
    if (control && control->elementId == id) return control;
  }
  return nullptr;
}

// ---- The channel

bool midiWinChannel::applyExtendedEffects() {
  if (!module || !channel) return false;
  // onMouseDown has already flipped extendFx. Turning it on applies the extended commands; turning
  // it off sends the channel's program again.
  if (channel->extendFx) {
    // Only the extended commands: applying the others again would reset
    // their types' values to the defaults.
    const qoPtrList<mdefControlBase*>& commands = module->definition.chPages.items;
    for (int i = 0; i < commands.count(); ++i)
      if (commands.get(i)->extended) channel->applyCommand(commands.get(i), true, true);
  } else {
    channel->sendProgram();
  }
  channel->markChanged();
  if (programSelect) programSelect->bind(channel, channel->currentProgramEntry());
  // An extended page cannot stay once the switch is off. The first page is taken from the old list
  // before the refill; reselectCurrentRow then keeps it if the new list still has it.
  if (currentPage && currentPage->extended && !channel->extendFx) selectPageForced(kFirstRow, true);
  fillPageList();
  reselectCurrentRow();
  if (hwnd) {
    fitFrame();
    layoutAll();
    requestRedraw();
  }
  return true;
}

bool midiWinChannel::bind(midiModule* owner, int portNumber, int channelNumber) {
  // The old page is let go before anything is looked up, so a failed bind leaves no page of the
  // former channel behind.
  currentPage = nullptr;
  shownPage = nullptr;
  pageList.detach();
  midiModulePort* binding = owner ? owner->portAt(portNumber) : nullptr;
  midiModuleChannel* state = binding ? binding->channelAt(channelNumber) : nullptr;
  if (!state) {
    module = nullptr;
    port = nullptr;
    channel = nullptr;
    destroyStrip();
    pageList.clearTabs();
    pages.clear();
    return false;
  }
  module = owner;
  port = binding;
  channel = state;
  portIndex = portNumber;
  channelIndex = channelNumber;

  setTitle(qoStr("MIDI CH ") + channelText(portIndex, channelIndex) + " - " + module->definition.info.name);

  keyboard.bind(module, portIndex, channelIndex);
  // measure adds this height, so the keyboard is bound before the frame is fitted.
  keyboardHeight = keyboard.whiteKeyLength > 0 ? keyboard.whiteKeyLength : 0;
  m_stripTop = 0;

  pageList.clearTabs();
  buildStrip();
  fillPageList();
  // A definition without pages leaves none shown, and bind still succeeds.
  selectPageForced(kFirstRow, true);
  if (hwnd) {
    fitFrame();
    layoutAll();
  }
  return true;
}

bool midiWinChannel::refreshIndicator() {
  if (!channelButton || !channel) return false;
  channelButton->glow = channel->noteMeter.activity;
  channelButton->on = channel->noteMeter.velocityLevel > 0.0;
  return true;
}

bool midiWinChannel::onChannelEvent(int code) {
  // Code 2 is the only one acted on; it refreshes the program shown.
  if (code != 2) return false;
  if (programSelect) programSelect->refreshProgram();
  if (hwnd) requestRedraw();
  return true;
}

bool midiWinChannel::refresh() {
  refreshIndicator();
  if (programSelect) programSelect->refreshProgram();
  // Without a window the controls are still brought up to date; there is just nothing to redraw.
  return hwnd ? requestRedraw() : true;
}
