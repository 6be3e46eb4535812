/*
 * Shows open instruments as two scrolling groups of rows, work and system, and posts a command
 * when a row's button is clicked. rebuild collects and sorts the instruments, then layoutGroups
 * fixes each group's top and height in content coordinates, counted from the top of the unscrolled
 * list. Painting and hit testing convert with scroll.position and rely on that layout. A button
 * press is remembered on mouse down, followed on mouse move and carried out on mouse up.
 * Instruments are held by pointer and not owned; rebuild leaves the selection and a press as they
 * were.
 */
#include "suGuiwAudioInstList.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qocGuiSkin.h"
#include "suInstFile.h"
#include "suPresetStore.h"
#include "suRack.h"
#include "suWs.h"

namespace {

const char* const kAudioInstListTag = "suGuiwAudioInstList";
const char* const kWorkHeader = "Audio 楽器リスト - Work Preset";
const char* const kSystemHeader = "Audio 楽器リスト - System Preset";
const char* const kListFont = "ＭＳ Ｐゴシック";
const int kListFontSize = 10;

// The skin's "\over.bmp".
const int kOverPicture = 51;

// The row buttons from the right edge leftwards: which of the document's
// five buttons, and its icon cell in the skin's strip.
struct ButtonPlace {
  // Subscript into the instrument's codes, and the number buttonShown is asked about.
  int index;
  int icon;
};
// Painting and hit testing both walk this table and skip buttons not shown, so changing the order
// moves picture and hit area together.
const ButtonPlace kButtonOrder[suGuiwAudioInstList::kButtonCount] = {
    {3, 10}, {1, 11}, {2, 2}, {0, 9}, {4, 8}};

// The rack's slot pictures stand for the four kinds of row:
// "\slot-nf.bmp" for a placeholder (state 5), "\slot-samp.bmp" for the
// sampler kinds 2 to 7, "\slot-synth.bmp" for kind 8 and
// "\slot-wave.bmp" for the rest (the audio instruments).
qoBitmap* kindPicture(const suInstFile* instrument) {
  suRack* rack = suRack::instance();
  if (!rack || !instrument) return nullptr;
  // The placeholder test comes first, so a placeholder gets picture 0 whatever its kind. Kinds
  // outside 2 to 8 keep 4.
  int n = 4;
  if (instrument->state == suInstFile::statePlaceholder)
    n = 0;
  else if (instrument->kind >= 2 && instrument->kind <= 7)
    n = 2;
  else if (instrument->kind == 8)
    n = 3;
  // The picture stays the rack's own; an empty one answers null, and the row is then laid out
  // without icon width.
  qoBitmap* picture = &rack->pictures[n];
  return picture->width() > 0 && picture->height() > 0 ? picture : nullptr;
}

qoBitmap* overPicture() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  qoBitmap* picture = skin ? skin->picture(kOverPicture) : nullptr;
  return picture && picture->width() > 0 && picture->height() > 0 ? picture : nullptr;
}

// The panel behind the rows is the rack's slot bar face.
COLORREF listBackground() { return GetSysColor(COLOR_BTNFACE); }

// Compares addresses and reads nothing from the instrument, so a pointer that has left the lists
// can still be looked up.
int groupIndexOf(const std::vector<suInstFile*>& group, const suInstFile* instrument) {
  for (size_t i = 0; i < group.size(); ++i)
    if (group[i] == instrument) return static_cast<int>(i);
  return -1;
}

suInstFile* groupEntryAt(const std::vector<suInstFile*>& group, int index) {
  return index >= 0 && index < static_cast<int>(group.size()) ? group[index] : nullptr;
}

int rowsHeight(size_t count) {
  // The last row has no spacing after it: three rows take three heights and two spacings.
  // layoutGroups places the second group by this height.
  const int n = static_cast<int>(count);
  return n > 0 ? n * (suGuiwAudioInstList::kRowHeight + suGuiwAudioInstList::kRowSpacing) -
                     suGuiwAudioInstList::kRowSpacing
               : 0;
}

}  // namespace

suGuiwAudioInstList::suGuiwAudioInstList()
    : selectedInstrument(nullptr),
      contentHeight(20),
      workTop(0),
      workHeight(0),
      systemTop(0),
      systemHeight(0),
      hoverInstrument(nullptr),
      hoverCommand(0),
      pressInstrument(nullptr),
      pressCommand(0),
      pressedCommand(0) {}

suGuiwAudioInstList::~suGuiwAudioInstList() {}

// ---- Drawing parts

bool suGuiwAudioInstList::paintHeader(qoDraw& draw, const qoRect& area, qoStr text) {
  const int textHeight = draw.textSize(text).height;
  return draw.textOut(area.x + kHeaderLeft, area.y + (area.height - textHeight) / 2, text,
                      suRack::kNormalText);
}

bool suGuiwAudioInstList::paintRow(qoDraw& draw, const qoRect& area, suInstFile* instrument) {
  if (!instrument) {
    traceLog("E:%s:%d\n", kAudioInstListTag, __LINE__);
    return false;
  }
  const bool isSelected = instrument == selectedInstrument;
  draw.fillBox(area.x, area.y, area.width, area.height,
               isSelected ? suRack::kSelectedBack : suRack::kNormalBack, 0);
  draw.frame3d(area.x, area.y, area.width, area.height, 1);
  draw.frame3d(area.x + 1, area.y + 1, area.width - 2, area.height - 2, 0);

  qoBitmap* icon = kindPicture(instrument);
  const int iconWidth = icon ? icon->width() : 0;
  if (icon)
    draw.blit(area.x + kIconLeft, area.y + (area.height - icon->height()) / 2, icon, 0, 0,
              iconWidth, icon->height(), 100, 100, 0);

  // Without a shown first button or the over mark the name reaches the
  // buttons' right margin.
  const int nameLeft = area.x + kIconLeft + iconWidth + kNameGap;
  // From here nameRight moves left past each thing standing at the right end, the first button and
  // then the over mark, so the name gets only the space left.
  int nameRight = area.x + area.width - kButtonRightMargin;
  if (buttonShown(instrument, 0)) nameRight -= kButtonWidth + kButtonSpacing;
  qoBitmap* over = instrument->dataFlag ? overPicture() : nullptr;
  if (over) nameRight -= over->width();

  const qoStr& name = instrument->header.name;
  const int textHeight = draw.textSize(name).height;
  // In a narrow list the fixed parts can use up the width; a zero or negative width is not passed
  // on.
  if (nameRight > nameLeft && name.length() > 0)
    draw.drawTextLine(nameLeft, area.y + (area.height - textHeight) / 2, nameRight - nameLeft,
                      textHeight, name,
                      isSelected ? suRack::kSelectedText : suRack::kNormalText, 1);
  if (over)
    draw.blit(nameRight, area.y + (area.height - over->height()) / 2, over, 0, 0, over->width(),
              over->height(), 100, 100, 0);
  return paintButtons(draw, area, instrument);
}

bool suGuiwAudioInstList::paintButtons(qoDraw& draw, const qoRect& area, suInstFile* instrument) {
  qocGuiSkin* skin = qocGuiSkin::instance();
  // Without a skin there is nothing to draw the buttons with; that is not counted as a failure.
  if (!skin || !instrument) return true;
  int right = area.x + area.width - kButtonRightMargin;
  const int top = area.y + (area.height - kButtonHeight) / 2;
  for (const ButtonPlace& place : kButtonOrder) {
    if (!buttonShown(instrument, place.index)) continue;
    const int command = instrument->codes[place.index];
    // The instrument is compared as well as the command: two rows may carry the same code, and
    // only the pressed one may look pushed in.
    const bool pressed = instrument == pressInstrument && buttonPressed(command);
    skin->drawIcon(&draw, right - kButtonWidth, top, kButtonWidth, kButtonHeight, place.icon,
                   pressed ? 1 : 0, 0);
    right -= kButtonWidth + kButtonSpacing;
  }
  return true;
}

// Rows and headers stand where the layout put them, so what is drawn is
// what the hit test finds: stepping on by row and spacing after each row
// would put the second group's header after a spacing the layout leaves
// out, two pixels below its rows' hit area.
bool suGuiwAudioInstList::paint(qoDraw& draw) {
  draw.fillBox(0, 0, rect.width, rect.height, listBackground(), 0);
  const int width = visibleWidth();
  const struct {
    const std::vector<suInstFile*>* group;
    int top;
    const char* header;
  } groups[] = {{&workGroup, workTop, kWorkHeader}, {&systemGroup, systemTop, kSystemHeader}};
  for (const auto& entry : groups) {
    if (entry.group->empty()) continue;
    // From content to surface coordinates: a group top of 300 at scroll position 120 is drawn from
    // 180.
    int y = entry.top - scroll.position;
    paintHeader(draw, qoRect(0, y - kHeaderHeight, width, kHeaderHeight), qoStr(entry.header));
    for (suInstFile* instrument : *entry.group) {
      // Rows wholly outside the list are not drawn.
      if (y + kRowHeight > 0 && y < rect.height)
        paintRow(draw, qoRect(0, y, width, kRowHeight), instrument);
      // Stepped for skipped rows too, otherwise the rows after them would move up.
      y += kRowHeight + kRowSpacing;
    }
  }
  if (barShown()) {
    const COLORREF track = static_cast<COLORREF>(colorAddClamped(listBackground(), -40));
    scroll.drawVertical(draw, width, 0, kScrollBarWidth, rect.height, track,
                        listBackground());
  }
  return true;
}

// ---- Geometry

bool suGuiwAudioInstList::rowRect(const suInstFile* instrument, qoRect& out) const {
  // The result is in content coordinates; callers take off scroll.position themselves. Each group
  // numbers its rows from 0, so the index must be paired with the top of the group it was found
  // in.
  int index = workIndexOf(instrument);
  int top = workTop;
  if (index < 0) {
    index = systemIndexOf(instrument);
    top = systemTop;
  }
  if (index < 0) return false;
  out.set(0, top + index * (kRowHeight + kRowSpacing), visibleWidth(), kRowHeight);
  return true;
}

// 0 stands for no button, so a button whose code is 0 cannot be told from a miss.
int suGuiwAudioInstList::buttonAt(const qoPoint& point, const suInstFile* instrument) const {
  qoRect row;
  if (!instrument || !rowRect(instrument, row)) return 0;
  // Window coordinates of the row as it is drawn.
  const int left = rect.x + row.x;
  const int top = rect.y + row.y - scroll.position + (kRowHeight - kButtonHeight) / 2;
  // These steps must match paintButtons, or clicks would land beside the drawn buttons.
  int right = left + row.width - kButtonRightMargin;
  for (const ButtonPlace& place : kButtonOrder) {
    if (!buttonShown(instrument, place.index)) continue;
    if (qoRect(right - kButtonWidth, top, kButtonWidth, kButtonHeight).contains(point.x, point.y))
      return instrument->codes[place.index];
    right -= kButtonWidth + kButtonSpacing;
  }
  return 0;
}

// The gap between two rows is split between them: (y - top + spacing / 2)
// counts whole row pitches, so a row's own top line selects that row.
int suGuiwAudioInstList::rowIndexIn(int contentY, int top, int height, int count) const {
  if (contentY < top || contentY >= top + height) return -1;
  // Were rows 20 high with spacing 2, offset 20 would give 21 / 22 = 0 and offset 21 would give 22
  // / 22 = 1, one gap line for each row.
  const int index = (contentY - top + kRowSpacing / 2) / (kRowHeight + kRowSpacing);
  return index < count ? index : -1;
}

suInstFile* suGuiwAudioInstList::hitTest(const qoPoint& point) const {
  const int x = point.x - rect.x;
  // visibleWidth leaves out the scroll bar, so a point on the bar hits no row.
  if (x < 0 || x >= visibleWidth() || point.y < rect.y || point.y >= rect.y + rect.height)
    return nullptr;
  const int y = point.y - rect.y + scroll.position;
  // Headers lie above their group's top, and an empty group has height 0, so neither yields a row.
  int index = rowIndexIn(y, workTop, workHeight, workCount());
  if (index >= 0) return workGroup[index];
  index = rowIndexIn(y, systemTop, systemHeight, systemCount());
  return index >= 0 ? systemGroup[index] : nullptr;
}

int suGuiwAudioInstList::visibleWidth() const {
  return rect.width - (barShown() ? kScrollBarWidth : 0);
}

bool suGuiwAudioInstList::barShown() const {
  // The bar needs content taller than the page, so row widths change when a layout or resize
  // crosses that point.
  return scroll.total > 0 && scroll.total > scroll.page;
}

// The document offers one shown flag, the first button's (modifiedShown,
// which refreshStatus sets for a work instrument with changes); it keeps
// none for the other four, so they are never shown.
bool suGuiwAudioInstList::buttonShown(const suInstFile* instrument, int index) const {
  return instrument && index == 0 && instrument->modifiedShown != 0;
}

// ---- Buttons and the bar

bool suGuiwAudioInstList::buttonPressed(int command) const {
  // 0 is the mark for nothing pressed, so a button with code 0 does not look pressed.
  return command != 0 && command == pressedCommand;
}

bool suGuiwAudioInstList::sendCommand(qoWin* window, int command) {
  if (!window || !window->postCommand(static_cast<WPARAM>(command), 0)) {
    traceLog("E:%s:%d\n", kAudioInstListTag, __LINE__);
    return false;
  }
  return true;
}

bool suGuiwAudioInstList::scrollBarDrag(const qoPoint& point) {
  if (!barShown()) return false;
  // visibleWidth is also the bar's left edge, where paint draws it.
  const qoRect bar(rect.x + visibleWidth(), rect.y, kScrollBarWidth, rect.height);
  if (!bar.contains(point.x, point.y)) return false;
  return scroll.beginDrag(point.y);
}

// ---- Groups

bool suGuiwAudioInstList::clearGroups() {
  workGroup.clear();
  systemGroup.clear();
  return true;
}

int suGuiwAudioInstList::compareEntries(const suInstFile* a, const suInstFile* b) {
  const qoStr& left = a->header.name;
  const qoStr& right = b->header.name;
  const size_t common = static_cast<size_t>(std::min(left.length(), right.length()));
  // Names compare by bytes, not by locale: "ab" and "abc" agree over 2 bytes, and the length
  // difference of -1 puts "ab" first.
  int order = common ? std::memcmp(left.text(), right.text(), common) : 0;
  if (order == 0) order = left.length() - right.length();
  if (order != 0) return order;
  // Instruments of the same name stand by date, then by time, the smaller value first.
  if (a->id.date != b->id.date) return a->id.date < b->id.date ? -1 : 1;
  if (a->id.time != b->id.time) return a->id.time < b->id.time ? -1 : 1;
  return 0;
}

bool suGuiwAudioInstList::rebuild(suWs* workstation) {
  clearGroups();
  if (!workstation) {
    traceLog("E:%s:%d\n", kAudioInstListTag, __LINE__);
    // The emptied groups need a layout too, or the old tops, heights and scroll range would
    // remain.
    layoutGroups();
    return false;
  }
  const suOpenInstList& documents = workstation->openInstruments;
  for (int i = 0; i < documents.count(); ++i) {
    suInstFile* instrument = documents.at(i);
    if (!instrument) continue;
    if (instrument->state != kListedStateA && instrument->state != kListedStateB) continue;
    instrument->updateFlags();
    if (instrument->header.kind == suPresetStore::kindWork)
      workGroup.push_back(instrument);
    else if (instrument->header.kind == suPresetStore::kindInstalled)
      systemGroup.push_back(instrument);
  }
  const auto before = [](const suInstFile* a, const suInstFile* b) {
    return compareEntries(a, b) < 0;
  };
  // Entries that compare equal keep the order of the open documents, so they do not trade places
  // through the sort itself.
  std::stable_sort(workGroup.begin(), workGroup.end(), before);
  std::stable_sort(systemGroup.begin(), systemGroup.end(), before);
  return layoutGroups();
}

// An empty group takes no room: neither its header nor rows.
bool suGuiwAudioInstList::layoutGroups() {
  int y = 0;
  workTop = systemTop = 0;
  workHeight = rowsHeight(workGroup.size());
  if (!workGroup.empty()) {
    // A header's height goes in before its group's top is taken: the work rows start at
    // kHeaderHeight, and system rows below them at twice that plus workHeight.
    y += kHeaderHeight;
    workTop = y;
    y += workHeight;
  }
  systemHeight = rowsHeight(systemGroup.size());
  if (!systemGroup.empty()) {
    y += kHeaderHeight;
    systemTop = y;
    y += systemHeight;
  }
  contentHeight = y + 4;
  updateScrollRange();
  return updateScrollPage();
}

int suGuiwAudioInstList::workCount() const { return static_cast<int>(workGroup.size()); }

int suGuiwAudioInstList::systemCount() const { return static_cast<int>(systemGroup.size()); }

suInstFile* suGuiwAudioInstList::workEntryAt(int index) const {
  return groupEntryAt(workGroup, index);
}

suInstFile* suGuiwAudioInstList::systemEntryAt(int index) const {
  return groupEntryAt(systemGroup, index);
}

int suGuiwAudioInstList::workIndexOf(const suInstFile* instrument) const {
  return instrument ? groupIndexOf(workGroup, instrument) : -1;
}

int suGuiwAudioInstList::systemIndexOf(const suInstFile* instrument) const {
  return instrument ? groupIndexOf(systemGroup, instrument) : -1;
}

bool suGuiwAudioInstList::isListed(const suInstFile* instrument) const {
  return workIndexOf(instrument) >= 0 || systemIndexOf(instrument) >= 0;
}

// ---- Selection

suInstFile* suGuiwAudioInstList::selected() const { return selectedInstrument; }

bool suGuiwAudioInstList::select(suInstFile* instrument) {
  selectedInstrument = instrument;
  // An instrument in neither group can be selected as well; ensureVisible then leaves the scroll
  // position alone.
  return ensureVisible();
}

bool suGuiwAudioInstList::clearSelection() {
  selectedInstrument = nullptr;
  return true;
}

bool suGuiwAudioInstList::deselectIf(const suInstFile* instrument) {
  if (!instrument || instrument != selectedInstrument) return false;
  selectedInstrument = nullptr;
  return true;
}

// ---- Scrolling

bool suGuiwAudioInstList::updateScrollRange() {
  scroll.setTotal(contentHeight);
  // A list that became shorter could otherwise leave the position past its new end.
  return scroll.clampPosition();
}

bool suGuiwAudioInstList::updateScrollPage() { return scroll.setPage(rect.height); }

bool suGuiwAudioInstList::ensureVisible() {
  qoRect row;
  if (!selectedInstrument || !rowRect(selectedInstrument, row)) return true;
  const int visible = rect.height;
  // Scrolls by the least amount: a row at 300, 20 high, in a list of 200 at position 0 ends past
  // 200, so the position becomes 120. A row already in full view moves nothing.
  if (row.height < visible) {
    if (row.y < scroll.position)
      scroll.setPosition(row.y);
    else if (row.y + row.height > scroll.position + visible)
      scroll.setPosition(row.y + row.height - visible);
  } else {
    // A list no taller than a row shows the row from its top.
    scroll.setPosition(row.y);
  }
  return scroll.clampPosition();
}

// ---- Control hooks

int suGuiwAudioInstList::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const qoPoint point(event->x, event->y);
  if (scrollBarDrag(point)) {
    event->captureMouse();
    return kPressedBar;
  }
  suInstFile* instrument = hitTest(point);
  if (!instrument) {
    clearSelection();
    return kPressedOutside;
  }
  // The button is found where the row is drawn now, before the selection
  // may scroll it.
  const int command = buttonAt(point, instrument);
  select(instrument);
  if (command != 0) {
    pressInstrument = instrument;
    // pressCommand keeps the button that was pressed until the release; pressedCommand falls to 0
    // while the pointer is off it. Nothing is sent yet.
    pressCommand = pressedCommand = command;
    event->captureMouse();
  }
  return kPressedRow;
}

int suGuiwAudioInstList::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  const qoPoint point(event->x, event->y);
  if (scroll.dragging) {
    const int before = scroll.position;
    scroll.dragTo(rect.height, point.y);
    // The answer is 1 only when something drawn has changed: here the scroll position, below the
    // look of the pressed button.
    return scroll.position != before ? 1 : 0;
  }
  hoverInstrument = hitTest(point);
  hoverCommand = hoverInstrument ? buttonAt(point, hoverInstrument) : 0;
  if (!pressInstrument) return 0;
  const int before = pressedCommand;
  // Leaving the pressed button raises it and returning pushes it in again, so a release elsewhere
  // sends nothing.
  pressedCommand =
      hoverInstrument == pressInstrument && hoverCommand == pressCommand ? pressCommand : 0;
  return pressedCommand != before ? 1 : 0;
}

int suGuiwAudioInstList::onMouseUp(qoCtrlEvent* event) {
  if (!event) return 0;
  if (scroll.dragging) {
    scroll.endDrag();
    event->releaseMouse();
    return 1;
  }
  // A press on a row beside its buttons set no pressInstrument and captured no mouse, so there is
  // nothing to release.
  if (!pressInstrument) return 0;
  // A rebuild may have dropped the instrument since the press.
  if (pressedCommand != 0 && isListed(pressInstrument)) sendCommand(event->window, pressedCommand);
  pressInstrument = nullptr;
  pressCommand = pressedCommand = 0;
  hoverInstrument = nullptr;
  hoverCommand = 0;
  event->releaseMouse();
  return 1;
}

// Rows take their width from rect at each use, so a new size touches only the scroll page.
bool suGuiwAudioInstList::onLayout() { return updateScrollPage(); }

bool suGuiwAudioInstList::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || w < 1 || h < 1) return false;
  // The surface is kept between paints and made anew only for another size; its font is set again
  // each time it is made.
  if (surface.width() != w || surface.height() != h) {
    if (!surface.create(w, h)) {
      traceLog("E:%s:%d\n", kAudioInstListTag, __LINE__);
      return false;
    }
    surface.setFontFace(kListFont, kListFontSize, 0, 0, 1);
  }
  paint(surface);
  return draw->blitAll(x, y, &surface, 0, 100, 0);
}
