/*
 * Runs a tool window that edits one channel's player, with a header row of controls, a page of
 * parameter controls that wraps to the window's width, and a keyboard at the bottom. attach builds
 * header, page bar and main page in that order, and selecting the page lays out the window.
 * Presses go from controlsPointerDown to pressHeader or pressPage, while drop-list choices come
 * back through onCommand. One drop list, m_choices, serves both instruments and named values;
 * m_offered and m_remembered hold what its entries refer to. Drags keep pointers to controls, so
 * they end before the controls are deleted.
 */
#include "suGuiwMainParam.h"

#include <algorithm>
#include <new>

#include "muiMain.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType3.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "qowSkinButton.h"
#include "suGuiwInstField.h"
#include "suGuiwParamCtrl.h"
#include "suGuiwWinSet.h"
#include "suGuiwWinSetParam.h"
#include "suInstFile.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {

const char* const kSuGuiwMainParamTag = "suGuiwMainParam";
const char* const kSuGuiwMainParamFont = "ＭＳ Ｐゴシック";

// Falls back to one shared static style when no skin exists, so the result is not null and the
// caller owns nothing.
qoColorSet* suGuiwMainParamStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

// The main page: parameters in order, 0 a spacer, -1 a line break.
const int kSuGuiwMainParamPage[] = {11, 12, 13, 14, 17, 18, 19, 20, 0,  27, 31, -1, 25, 26, 28,
                                    29, 30, 32, 33, 34, 0,  35, 37, 0,  36, 38};

}  // namespace

suGuiwMainParam::suGuiwMainParam()
    : m_ws(nullptr),
      m_channel(nullptr),
      m_chooser(true),
      m_keyboardHeight(0),
      m_chButton(nullptr),
      m_field(nullptr),
      m_remembered(nullptr),
      m_set(nullptr) {
  className = kSuGuiwMainParamTag;
  exStyle = WS_EX_TOOLWINDOW;
  deleteOnDestroy = true;
  // A narrower window wraps the page at its own width.
  layoutFollowsClient = true;
  if (muiMain* host = muiMain::instance()) setIcon(host->iconResourceId());
  look = suGuiwMainParamStyle();
  m_measure.create(8, 8);
  m_keyboard.setOwner(look);
  m_pageBar.attachWithFont(look, kSuGuiwMainParamFont, 10);
  title = "AUDIO CH";
}

// onDestroying clears m_set, so the set is not told a second time about a window that went that
// way.
suGuiwMainParam::~suGuiwMainParam() {
  if (m_set) m_set->detach(this);
  // The drags point at the controls that go with the lists.
  controls.drags.clear();
  m_page.clear();
  clearLists();
}

bool suGuiwMainParam::fail(int line) const {
  traceLog("E:%s:%d\n", kSuGuiwMainParamTag, line);
  return false;
}

// A missing style and a zero or negative cell gap both give 4.
int suGuiwMainParam::gap() const {
  const int g = look ? look->layout.cellGap : 0;
  return g > 0 ? g : 4;
}

// The style's bar height.
int suGuiwMainParam::barHeight() const {
  const int t = look ? look->layout.valueC : 0;
  return t > 0 ? t : 22;
}

// The set is not owned. It is told through detach when the window goes, so it must outlive the
// window or be replaced by null here first.
bool suGuiwMainParam::setWindowSet(suGuiwWinSet* set) {
  m_set = set;
  return true;
}

// ---- Attaching and names

bool suGuiwMainParam::attach(suWs* ws, suVqsInst* channel, const qoStr& name, const qoStr& caption,
                             bool chooser) {
  // Channel, chooser flag and names are stored before buildHeader because the header's controls
  // read them, and the keyboard's height before selectPage because the layout uses it.
  m_ws = ws;
  m_channel = channel;
  m_chooser = chooser;
  setNames(name, caption);
  m_keyboardHeight = m_keyboard.preferredHeight(nullptr);
  m_keyboard.bindSource(ws, channel);
  m_pageRegion.set(0, 0, 0, 0);
  buildHeader();
  buildPageBar();
  // Forced, so the page is rebuilt for the new channel even when the bar already reports the main
  // page as selected.
  return selectPage(kMainPage, true);
}

bool suGuiwMainParam::setNames(const qoStr& name, const qoStr& caption) {
  m_name = name;
  m_caption = caption;
  // Null during the first attach, where buildHeader runs later and gives the new button m_caption
  // itself.
  if (m_chButton) m_chButton->caption = caption;
  qoStr text("AUDIO CH");
  // The name Piano gives "AUDIO CH - Piano"; an empty name leaves no trailing dash.
  if (name.length() > 0) text = text + " - " + name;
  return setTitle(text);
}

// ---- Pages

bool suGuiwMainParam::buildPageBar() {
  m_pageBar.clear();
  if (!m_pageBar.addButton(kMainPage, "ﾒｲﾝﾊﾟﾗﾒｰﾀ", 0, qoCtrlBarItem::kLeft)) return fail(__LINE__);
  return m_pageBar.attachWithFont(look, kSuGuiwMainParamFont, 10);
}

int suGuiwMainParam::currentPage() { return m_pageBar.selectedId(); }

// Without force, choosing the page already shown changes nothing, so its controls and a drag on
// them survive. The build's result is not returned: a page that lacks some controls is still laid
// out and shown.
bool suGuiwMainParam::selectPage(int page, bool force) {
  if (force || page != m_pageBar.selectedId()) {
    m_pageBar.select(page);
    if (page == kMainPage) buildMainPage();
    onLayout();
  }
  return true;
}

bool suGuiwMainParam::selectPageAndFit(int page) {
  selectPage(page, false);
  // Before the window exists there is no frame to fit. The fit also runs when the page was already
  // selected.
  if (hwnd) fitFrame();
  return redrawIfVisible();
}

bool suGuiwMainParam::clearPage() {
  // A drag still running on a page control ends before the control goes.
  controls.drags.finishAll();
  // It may point at a control of this page. Once cleared, a choice arriving late from the drop
  // list fails in applyNamedValue and does not reach a deleted control.
  m_remembered = nullptr;
  m_page.clear();
  return true;
}

// The entry joins the page after its setup has succeeded. On failure the unique_ptr deletes the
// control and the page goes on without it.
bool suGuiwMainParam::addPageParam(int number) {
  pageEntry entry{pageEntry::control, 0, std::unique_ptr<suGuiwParamCtrl>(new (std::nothrow) suGuiwParamCtrl())};
  if (!entry.ctrl) return fail(__LINE__);
  entry.ctrl->setOwner(look);
  // A number added to the page table becomes a knob unless it is named here, as 27 and 31 are.
  const int kind = number == 27 || number == 31 ? suGuiwParamCtrl::kindLamp : suGuiwParamCtrl::kindKnob;
  if (!entry.ctrl->setup(kParamControl, number, m_channel, kind, m_names.targetName(number))) return false;
  m_page.push_back(std::move(entry));
  return true;
}

bool suGuiwMainParam::addLineBreak() {
  m_page.push_back(pageEntry{pageEntry::lineBreak, 0, nullptr});
  return true;
}

bool suGuiwMainParam::addSpacer() {
  m_page.push_back(pageEntry{pageEntry::spacer, kSpacerWidth, nullptr});
  return true;
}

bool suGuiwMainParam::buildMainPage() {
  clearPage();
  bool ok = true;
  // The add call stands left of && so that one failure does not keep the later entries from being
  // built.
  for (int item : kSuGuiwMainParamPage) {
    if (item == 0) ok = addSpacer() && ok;
    else if (item < 0) ok = addLineBreak() && ok;
    else ok = addPageParam(item) && ok;
  }
  return ok;
}

// Serves both measuring and placing, so pageHeight and onLayout break rows by the same rule. The
// result is the y below the last row plus a margin of 2 * g + 16, which is a height only when y
// starts at 0.
int suGuiwMainParam::layoutPage(int x, int y, int w, bool place) {
  const int g = gap();
  int cursor = x, row = 0;
  for (pageEntry& entry : m_page) {
    if (entry.type == pageEntry::lineBreak) {
      y += row + g;
      cursor = x;
      row = 0;
    } else if (entry.type == pageEntry::spacer) {
      // A spacer does not wrap by itself; it pushes the next control towards the edge and leaves
      // the row height alone.
      cursor += entry.width;
    } else if (entry.ctrl) {
      const int cw = entry.ctrl->preferredWidth(nullptr);
      const int ch = entry.ctrl->preferredHeight(nullptr);
      // Reaching the right edge exactly wraps too.
      if (cursor + cw >= x + w) {
        // With x = 0 and w = 180, two controls 60 wide end at 60 and 120; a third would end at 180
        // and so starts a new row. A control wider than w is still placed, at the left edge of a
        // row of its own.
        y += row + g;
        row = ch;
        cursor = x;
      }
      row = std::max(row, ch);
      if (place) entry.ctrl->setBounds(cursor, y, cw, ch);
      cursor += cw;
    }
  }
  return y + row + 2 * g + 16;
}

// An empty page has no margin either; preferredSize relies on the 0 to leave out the page's gap.
int suGuiwMainParam::pageHeight(int w) { return m_page.empty() ? 0 : layoutPage(0, 0, w, false); }

// Null for a number that is not on the page. The pointer holds until the page is cleared or
// rebuilt.
suGuiwParamCtrl* suGuiwMainParam::pageControl(int number) const {
  for (const pageEntry& entry : m_page)
    if (entry.ctrl && entry.ctrl->number() == number) return entry.ctrl.get();
  return nullptr;
}

// ---- The header

bool suGuiwMainParam::clearLists() {
  // Both point into m_header, so they are reset before the controls there are deleted.
  m_chButton = nullptr;
  m_field = nullptr;
  m_header.clear();
  m_labels.clear();
  return true;
}

// Takes over the control even when it fails, so a caller must not use or delete it after false.
// Null is accepted and reported as a failure, which lets callers pass on a failed allocation. The
// two lists grow together: label i belongs to control i, and onLayout counts on that.
bool suGuiwMainParam::addHeader(const qoStr& label, int labelWidth, qoCtrl* control) {
  std::unique_ptr<qoCtrl> owned(control);
  std::unique_ptr<qoCtrlType1> text(new (std::nothrow) qoCtrlType1());
  if (!owned || !text) return fail(__LINE__);
  text->attachText(look, label, 4);
  text->setBounds(0, 0, labelWidth, kHeaderLabelHeight);
  m_labels.push_back(std::move(text));
  m_header.push_back(std::move(owned));
  return true;
}

bool suGuiwMainParam::addHeaderParam(const qoStr& label, int number, int kind) {
  suGuiwParamCtrl* control = new (std::nothrow) suGuiwParamCtrl();
  if (!control) return fail(__LINE__);
  control->setOwner(look);
  // The label above is the control's name: none of its own.
  control->setup(kParamControl, number, m_channel, kind, qoStr(""));
  // The width set here lasts; onLayout replaces the height with the one from headerControlHeight.
  control->setBounds(0, 0, suGuiwParamCtrl::widthForKind(kind), control->preferredHeight(nullptr));
  return addHeader(label, 80, control);
}

// The order of the calls is the order on screen and the index that headerControl takes. The choose
// button shifts what follows it: the control after the instrument field's group, parameter 5, has
// index 3 without the chooser and 4 with it. Failures collect in ok while the remaining controls
// are still added.
bool suGuiwMainParam::buildHeader() {
  controls.drags.finishAll();
  clearLists();
  const int W = kFieldWidth;
  bool ok = true;

  qowSkinButton* ch = new (std::nothrow) qowSkinButton();
  if (ch) {
    ch->setOwner(look);
    ch->setId(kChannelButton);
    ch->caption = m_caption;
    ch->setBounds(0, 0, 50, headerControlHeight(kChannelButton));
  }
  ok = addHeader("CH", 50, ch) && ok;
  // Kept only after addHeader has taken the button, because a failed call has already deleted it.
  if (ok) m_chButton = ch;

  ok = addHeaderParam("ｹﾞｲﾝ", 4, suGuiwParamCtrl::kindKnob) && ok;

  suGuiwInstField* field = new (std::nothrow) suGuiwInstField();
  if (field) {
    field->setOwner(look);
    field->setId(kInstrumentField);
    field->bind(m_channel, m_chooser);
    field->setBounds(0, 0, W - 8, headerControlHeight(kInstrumentField));
  }
  if (addHeader("楽器", W, field)) m_field = field;
  else ok = false;

  if (m_chooser) {
    qoCtrlType3* choose = new (std::nothrow) qoCtrlType3("選択");
    if (choose) {
      choose->setOwner(look);
      choose->setId(kChooseButton);
      choose->setBounds(0, 0, 32, headerControlHeight(kChooseButton));
    }
    ok = addHeader("", 40, choose) && ok;
  }

  ok = addHeaderParam("ﾊﾟﾝﾎﾟｯﾄ", 5, suGuiwParamCtrl::kindKnob) && ok;
  // The volume slider's label is wider than the others.
  suGuiwParamCtrl* volume = new (std::nothrow) suGuiwParamCtrl();
  if (volume) {
    volume->setOwner(look);
    volume->setup(kParamControl, 6, m_channel, suGuiwParamCtrl::kindSlider, qoStr(""));
    volume->setBounds(0, 0, 172, volume->preferredHeight(nullptr));
  }
  ok = addHeader("音量", 200, volume) && ok;
  const char* const sends[4] = {"ﾘﾊﾞｰﾌﾞ", "ｺｰﾗｽ", "ﾃﾞｨﾚｲ", "AUX"};
  // i = 0 to 3 gives the parameter numbers 7 to 10, in the order of the labels.
  for (int i = 0; i < 4; ++i) ok = addHeaderParam(sends[i], 7 + i, suGuiwParamCtrl::kindKnob) && ok;
  return ok;
}

qoCtrl* suGuiwMainParam::findHeaderControl(int id) {
  for (auto& control : m_header)
    if (control->id() == id) return control.get();
  return nullptr;
}

qoCtrl* suGuiwMainParam::headerControl(int i) const {
  return i >= 0 && i < (int)m_header.size() ? m_header[i].get() : nullptr;
}

qoCtrlType1* suGuiwMainParam::headerLabel(int i) const {
  return i >= 0 && i < (int)m_labels.size() ? m_labels[i].get() : nullptr;
}

// Used when the header is built and again by onLayout, so a height changed here also moves the
// control's vertical centring.
int suGuiwMainParam::headerControlHeight(int id) {
  switch (id) {
    case kChannelButton: return 36;
    case kInstrumentField: return 30;
    case kChooseButton: return 26;
    default: return 40;
  }
}

// ---- The instrument choice

bool suGuiwMainParam::openInstrumentChoice() {
  if (!m_channel || !m_ws || !m_field) return fail(__LINE__);
  qoChoiceList& list = m_choices.choices;
  m_ws->openInstruments.fillChoices(list, m_channel->instrument());
  // The shared list now shows instruments, so a control remembered from an earlier list of named
  // values no longer applies.
  m_remembered = nullptr;
  m_offered.clear();
  for (int i = 0; i < list.count(); ++i) {
    // Places count from 1: a value of 3 means openInstruments.at(2), and 0 or less gives an entry
    // without a document. m_offered[i] thus matches entry i of the list.
    const int place = list.valueAt(i).toInt();
    m_offered.push_back(place > 0 ? m_ws->openInstruments.at(place - 1) : nullptr);
  }
  const qoRect& r = m_field->rect;
  return m_choices.open(this, this, kInstrumentChosen, r.x, r.y, r.width, r.height, list.selectedIndex());
}

bool suGuiwMainParam::instrumentChosen(int entry) {
  if (!m_channel || !m_ws) return fail(__LINE__);
  qoChoiceList& list = m_choices.choices;
  // m_offered is emptied when a list of named values opens, so an instrument choice left over from
  // before ends here.
  if (entry < 0 || entry >= list.count() || entry >= (int)m_offered.size()) return fail(__LINE__);
  // The document the entry showed, found again: the workstation may have
  // closed one while the list was open, and the places after it moved.
  suInstFile* document = m_offered[entry];
  // The pointer is looked up, not followed, so a document closed meanwhile fails here. A null one
  // skips the search and goes to assignInstrument as it is.
  if (document && m_ws->openInstruments.indexOf(document) < 0) return fail(__LINE__);
  // The workstation's loadPlayer: the player takes the instrument while no
  // block reaches it, and joins again when it was rendered.
  const bool joined = m_ws->unregisterPlayer(m_channel);
  m_ws->assignInstrument(*m_channel, document);
  // A player that was not registered before stays out. A failed return is logged, but the
  // assignment stands and the views are still refreshed.
  if (joined && !m_ws->registerPlayer(m_channel)) fail(__LINE__);
  // qocMuiMain's soundSetupChanged is the controller's markModified.
  if (muiMain* host = muiMain::instance()) {
    host->refreshScoreViews();
    host->markModified();
  }
  return redrawIfVisible();
}

bool suGuiwMainParam::applyNamedValue(int entry) {
  suGuiwParamCtrl* control = m_remembered;
  // Cleared before the checks, so the control is used for one choice at most, even if that choice
  // fails.
  m_remembered = nullptr;
  if (!control) return fail(__LINE__);
  qoChoiceList& list = m_choices.choices;
  if (entry < 0 || entry >= list.count()) return fail(__LINE__);
  // The value stored with the entry is set, not its index: entry 0 with the value 5 sets 5.
  control->setValue(list.valueAt(entry).toInt());
  return control->applyValue();
}

// ---- Redrawing

bool suGuiwMainParam::redrawOnRequest(int value) { return value == 2 ? redrawIfVisible() : false; }

// ---- The tool window's

bool suGuiwMainParam::preferredSize(int& width, int& height) {
  // Mirrors onLayout and must change with it. There the page is 4 * g narrower than the client and
  // starts barHeight() + 5 * g + 60 below its top, which is 102 for g = 4 and a bar of 22. The
  // height is then 102 + page + 4 + keyboard, and onLayout, taking keyboard and gap off the
  // bottom, is left with exactly page.
  const int g = gap();
  const int page = pageHeight(kDefaultWidth - 4 * g);
  width = kDefaultWidth;
  height = barHeight() + 5 * g + 60 + page + m_keyboardHeight + (page != 0 ? g : 0);
  return true;
}

// Bar and header are placed from the top and the keyboard from the bottom. Frame and page region
// get what remains, which can be negative in a very short window.
bool suGuiwMainParam::onLayout() {
  const int g = gap(), T = barHeight();
  const int x0 = clientRect.x + g, y0 = clientRect.y + g;
  const int w = clientRect.width - 2 * g;
  const int keyboardTop = clientRect.y + clientRect.height - m_keyboardHeight;
  m_bar.set(x0, y0, w, T);
  m_pageBar.setBounds(x0, y0, w, T);
  const int frameTop = y0 + T + g;
  m_frame.set(x0, frameTop, w, keyboardTop - frameTop);
  const int pageTop = frameTop + 3 * g + 60;
  m_pageRegion.set(x0 + g, pageTop, w - 2 * g, keyboardTop - g - pageTop);

  int cursor = x0 + g;
  const int labelTop = y0 + T + 2 * g;
  for (size_t i = 0; i < m_header.size(); ++i) {
    qoCtrlType1* label = m_labels[i].get();
    qoCtrl* control = m_header[i].get();
    const int labelWidth = label->rect.width;
    label->setBounds(cursor, labelTop, labelWidth, kHeaderLabelHeight);
    const int h = headerControlHeight(control->id());
    control->setBounds(cursor, labelTop + kHeaderLabelHeight + (kHeaderBand - h) / 2, control->rect.width, h);
    // Columns advance by the label's width, not the control's: labels of 50 and 80 with g = 4 put
    // the third column 138 to the right of the first. A control must therefore fit its label's
    // width.
    cursor += labelWidth + g;
  }
  layoutPage(m_pageRegion.x, m_pageRegion.y, m_pageRegion.width, true);
  m_keyboard.setBounds(clientRect.x, keyboardTop, clientRect.width, m_keyboardHeight);
  return true;
}

bool suGuiwMainParam::drawContent(qoDraw& draw) {
  for (auto& label : m_labels) label->draw(&draw, 0, 0);
  for (auto& control : m_header) control->draw(&draw, 0, 0);
  for (pageEntry& entry : m_page)
    if (entry.ctrl) entry.ctrl->draw(&draw, 0, 0);
  // A frame without area, as in a very short window, draws nothing. The strips lie just inside the
  // rectangle, hence the - 1 at the bottom and right.
  if (look && m_frame.width > 0 && m_frame.height > 0) {
    const COLORREF c = look->colour(qoColorSet::kSoundDarkShade);
    const qoRect& f = m_frame;
    draw.fillBox(f.x, f.y, f.width, 1, c, 0);
    draw.fillBox(f.x, f.y + f.height - 1, f.width, 1, c, 0);
    draw.fillBox(f.x, f.y, 1, f.height, c, 0);
    draw.fillBox(f.x + f.width - 1, f.y, 1, f.height, c, 0);
  }
  m_pageBar.draw(&draw, 0, 0);
  m_keyboard.draw(&draw, 0, 0);
  return true;
}

int suGuiwMainParam::pressHeader(qoCtrlEvent* event, qoCtrl* control) {
  if (control->id() == kChooseButton) return trackPointer(event, control) ? 1 : 0;
  if (control == m_field) {
    // Without the chooser flag the field only shows.
    if (!m_chooser) return 0;
    openInstrumentChoice();
    return 1;
  }
  // kind tells the control's class, and the cast below depends on this check.
  if (control->kind == suGuiwParamCtrl::kKind)
    return pressPage(event, static_cast<suGuiwParamCtrl*>(control));
  return control->onMouseDown(event);
}

// Serves the header's parameter controls as well as those of the page, so m_remembered can point
// into either list.
int suGuiwMainParam::pressPage(qoCtrlEvent* event, suGuiwParamCtrl* control) {
  const int code = control->onMouseDown(event);
  if (code == suGuiwParamCtrl::kFieldPressed) {
    qoChoiceList& list = m_choices.choices;
    // A control that has no named values to offer opens no list, and the press counts as not
    // taken.
    if (!control->fillNamedValues(list)) return 0;
    m_remembered = control;
    m_offered.clear();
    const qoRect& r = control->valueField()->rect;
    m_choices.open(this, this, kNamedValueChosen, r.x, r.y, r.width, r.height, list.selectedIndex());
    return code;
  }
  if (code != 0 && !control->startDrag(controls.drags, event)) {
    // No drag to carry the release: the pressed look goes now.
    control->onMouseUp(nullptr);
  }
  return code;
}

int suGuiwMainParam::controlsPointerDown(qoCtrlEvent* event) {
  if (!event) return 0;
  const int x = event->x, y = event->y;
  // The bar may decline a press inside its bounds and the search then goes on, whereas the
  // keyboard's answer is final, even when it is 0.
  if (m_pageBar.hitTest(x, y) && m_pageBar.onMouseDown(event) != 0) return 1;
  if (m_keyboard.hitTest(x, y)) return m_keyboard.onMouseDown(event);
  for (auto& control : m_header)
    if (control->hitTest(x, y)) return pressHeader(event, control.get());
  for (pageEntry& entry : m_page)
    if (entry.ctrl && entry.ctrl->hitTest(x, y)) return pressPage(event, entry.ctrl.get());
  return 0;
}

int suGuiwMainParam::offerToChildren(qoCtrlEvent* event) {
  if (!event) return 0;
  // Neither the bar nor the keyboard is hit-tested here, so both can hear of a pointer that has
  // left them.
  if (m_pageBar.onMouseMove(event) != 0) return 1;
  if (m_keyboard.onMouseMove(event) != 0) return 1;
  return guiWinTool::offerToChildren(event);
}

int suGuiwMainParam::controlsPointerUp(qoCtrlEvent* event) {
  if (!event) return 0;
  if (m_pageBar.onMouseUp(event) != 0) return 1;
  if (m_keyboard.onMouseUp(event) != 0) return 1;
  return guiWinTool::controlsPointerUp(event);
}

int suGuiwMainParam::controlsWheel(int steps) { return m_pageBar.scrollTo(steps) != 0 ? 1 : 0; }

bool suGuiwMainParam::onCommand(WPARAM wParam, LPARAM lParam) {
  // Drop lists put qoDropListChosen in the high word and the entry in lParam; the button ids act
  // when lParam is 1. Other combinations leave the switch and go to the base class.
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case kNamedValueChosen:
      if (code != qoDropListChosen) break;
      applyNamedValue((int)lParam);
      return redrawIfVisible();
    case kInstrumentChosen:
      if (code != qoDropListChosen) break;
      instrumentChosen((int)lParam);
      return true;
    case kMainPage:
      if (lParam != 1) break;
      return selectPageAndFit(kMainPage);
    case kChooseButton:
      if (lParam != 1) break;
      // suWs::openInstrumentChooser is the landed openInInstrumentList.
      if (!m_ws || !m_channel || !m_ws->openInInstrumentList(m_channel)) fail(__LINE__);
      return true;
    default: break;
  }
  return guiWinTool::onCommand(wParam, lParam);
}

bool suGuiwMainParam::onDestroying() {
  // The list reports its choice to this window, so it is destroyed before its receiver goes.
  if (m_choices.hwnd) m_choices.destroyWindow();
  // Keys still held end on the player before the window goes.
  m_keyboard.bindSource(nullptr, nullptr);
  // A main-parameter set keeps the window for the next channel; any other
  // set lets it go to the deletion queue.
  suGuiwWinSetParam* params = dynamic_cast<suGuiwWinSetParam*>(m_set);
  if (!params || !params->recycleBySubject(m_channel)) {
    if (m_set) m_set->detach(this);
    deleteOnDestroy = true;
  }
  // Cleared on both paths: the destructor then does not detach again, and a recycled window has no
  // set until setWindowSet names one.
  m_set = nullptr;
  return guiWinTool::onDestroying();
}
