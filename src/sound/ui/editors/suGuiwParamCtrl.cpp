/*
 * Shows and edits one performance parameter of a player through a skinned element, an optional
 * label and an optional named-value field. setup must run first: it picks the element and reads
 * the range that later clamping uses. The current value is not kept here; value() reads it from
 * the player and setValue() writes it back. Slider and switch presses hold a flag from onMouseDown
 * to onMouseUp, knob drags use the integer drag methods, and tell() reports both to the window.
 */
#include "suGuiwParamCtrl.h"

#include <new>

#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoDragList.h"
#include "qoTrace.h"
#include "qowSkinImageLabel.h"
#include "qowSkinSlider.h"
#include "qowSkinToggle.h"
#include "suVqsInst.h"

namespace {
const char* const kSuGuiwParamCtrlTag = "suGuiwParamCtrl";
const int kSuGuiwParamCtrlFirst = 2;
const int kSuGuiwParamCtrlLast = 38;
}  // namespace

suGuiwParamCtrl::suGuiwParamCtrl()
    : m_number(0),
      m_player(nullptr),
      m_min(0),
      m_max(0),
      m_default(0),
      m_kind(0),
      m_sliding(false),
      m_pressed(false) {
  // kind is the control's type number; m_kind is the display kind and stays 0, a kind without an
  // element, until setup.
  kind = kKind;
}

suGuiwParamCtrl::~suGuiwParamCtrl() {}

bool suGuiwParamCtrl::fail(int line) const {
  traceLog("E:%s:%d\n", kSuGuiwParamCtrlTag, line);
  return false;
}

// The number is checked before any change, so a refused one leaves the control as it was. The
// range is read once here, so a different player needs another setup.
bool suGuiwParamCtrl::setup(int id, int number, suVqsInst* player, int displayKind, const qoStr& name) {
  if (number < kSuGuiwParamCtrlFirst || number > kSuGuiwParamCtrlLast) return fail(__LINE__);
  setId(id);
  m_number = number;
  m_player = player;
  m_kind = displayKind;
  // The parameter set's range and default: the player's channel values
  // 2, 3 and 1 (see suGuiwModelGrid).
  m_min = player ? player->channelValue2(number) : 0;
  m_max = player ? player->channelValue3(number) : 0;
  m_default = player ? player->channelValue1(number) : 0;
  m_element.reset();
  // qowSkinToggleB is the landed lamp toggle qowSkinRadioLamp (kind 44).
  switch (displayKind) {
    case kindKnob: m_element.reset(new (std::nothrow) qowSkinImageLabel()); break;
    case kindSlider: m_element.reset(new (std::nothrow) qowSkinSlider()); break;
    case kindToggle: m_element.reset(new (std::nothrow) qowSkinToggle()); break;
    case kindLamp: m_element.reset(new (std::nothrow) qowSkinRadioLamp()); break;
    default: break;
  }
  // An unknown display kind also leaves m_element null; this tells a kind that has no element from
  // an allocation that failed.
  const bool wanted = displayKind >= kindKnob && displayKind <= kindLamp;
  if (wanted && !m_element) return fail(__LINE__);
  if (name.length() > 0) {
    m_label.reset(new (std::nothrow) qoCtrlType1());
    if (!m_label) return fail(__LINE__);
    m_label->attachText(owner, name, 4);
  } else {
    m_label.reset();
  }
  // The style may have been set before these parts existed, so it is handed on again to reach the
  // new element.
  if (owner) setOwner(owner);
  return true;
}

bool suGuiwParamCtrl::setOwner(qoColorSet* style) {
  qoCtrl::setOwner(style);
  if (m_label) m_label->setOwner(style);
  if (m_field) m_field->setOwner(style);
  if (m_element && style) m_element->setOwner(style);
  return true;
}

bool suGuiwParamCtrl::addNamedValue(int value, const qoStr& text) {
  if (!m_field) {
    m_field.reset(new (std::nothrow) qoCtrlType7());
    if (!m_field) return fail(__LINE__);
    m_field->setOwner(owner);
  }
  m_named.emplace_back(value, text);
  return true;
}

// Being const, this cannot call value() and repeats its clamped read. Without a player the current
// value counts as 0, so an entry of value 0 is marked.
bool suGuiwParamCtrl::fillNamedValues(qoChoiceList& list) const {
  list.clear();
  if (m_named.empty()) return false;
  const int current = m_player ? clamp(m_player->controller(m_number)) : 0;
  for (const auto& entry : m_named)
    list.add(entry.second, qoStr(entry.first), entry.first == current ? 1 : 0);
  return true;
}

// When two entries share the value, the one added first gives the name.
qoStr suGuiwParamCtrl::currentName() {
  const int current = value();
  for (const auto& entry : m_named)
    if (entry.first == current) return entry.second;
  return qoStr("");
}

int suGuiwParamCtrl::clamp(int v) const {
  if (v < m_min) return m_min;
  if (v > m_max) return m_max;
  return v;
}

int suGuiwParamCtrl::minimum() { return m_min; }

int suGuiwParamCtrl::maximum() { return m_max; }

int suGuiwParamCtrl::defaultValue() { return m_default; }

int suGuiwParamCtrl::value() { return m_player ? clamp(m_player->controller(m_number)) : 0; }

bool suGuiwParamCtrl::setValue(int v) {
  if (!m_player) return fail(__LINE__);
  const int kept = clamp(v);
  // The value shows at once; the render applies it to the voices at its
  // next block on its own thread (as the keyboard's switch does).
  if (!m_player->channel.setController(m_number, kept)) return fail(__LINE__);
  return m_player->postController(0, m_number, kept);
}

// value() is already clamped, so writing it back also pulls a stored value outside the range to
// the nearer end. This path does not pass through tell(), so it marks the score itself.
bool suGuiwParamCtrl::applyValue() {
  if (!m_player) return fail(__LINE__);
  const bool ok = setValue(value());
  // qocMuiMain::soundSetupChanged is the controller's markModified.
  if (muiMain* host = muiMain::instance()) host->markModified();
  return ok;
}

int suGuiwParamCtrl::widthForKind(int displayKind) {
  switch (displayKind) {
    case kindKnob: return 76;
    case kindSlider: return 172;
    case kindToggle: return 76;
    case kindLamp: return 76;
    default: return 80;
  }
}

int suGuiwParamCtrl::preferredWidth(qoDraw*) { return widthForKind(m_kind); }

int suGuiwParamCtrl::preferredHeight(qoDraw*) {
  int h = kElementHeight;
  if (m_label) h += kLabelHeight;
  if (m_field) h += kFieldHeight;
  return h;
}

// y moves past the element's band even without an element, so the stack matches preferredHeight.
// With a label and rect.y 100, the label starts at 100, the element at 116 and the field at 156,
// ending at 176.
bool suGuiwParamCtrl::onLayout() {
  int y = rect.y;
  if (m_label) {
    m_label->setBounds(rect.x, y, rect.width, kLabelHeight);
    y += kLabelHeight;
  }
  if (m_element) m_element->setBounds(rect.x, y, rect.width, kElementHeight);
  y += kElementHeight;
  if (m_field) m_field->setBounds(rect.x, y, rect.width, kFieldHeight);
  return true;
}

bool suGuiwParamCtrl::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) return false;
  // The parts keep window coordinates: the origin that moves them to x, y.
  const int originX = rect.x - x, originY = rect.y - y;
  // A control at rect.x 200 drawn at x 50 has originX 150, so a part at 200 lands on 50.
  if (m_label) m_label->draw(draw, originX, originY);
  if (m_field) {
    // The text is refreshed at each draw because the player's value can change without this
    // control being told, for example by the keyboard's switch.
    m_field->setText(currentName());
    m_field->draw(draw, originX, originY);
  }
  if (!m_element) return true;
  const int v = value();
  switch (m_kind) {
    case kindKnob: {
      const qoRect& r = m_element->rect;
      return static_cast<qowSkinImageLabel*>(m_element.get())
          ->drawWithValue(draw, r.x - originX, r.y - originY, r.width, r.height, m_min, m_max, v);
    }
    case kindSlider:
      return static_cast<qowSkinSlider*>(m_element.get())->drawAtOrigin(draw, originX, originY, m_min, m_max, v);
    case kindToggle:
    case kindLamp:
      return static_cast<qowSkinToggle*>(m_element.get())->drawAtOrigin(draw, originX, originY, m_min, m_max, v);
    default: return true;
  }
}

int suGuiwParamCtrl::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled || !m_player) return 0;
  // The field is tested before the element, so it also answers for display kinds that have no
  // element.
  if (m_field && m_field->rect.contains(event->x, event->y)) return kFieldPressed;
  if (!m_element || !m_element->rect.contains(event->x, event->y)) return 0;
  switch (m_kind) {
    case kindKnob: return 1;
    case kindSlider:
      m_sliding = true;
      return 1;
    case kindToggle:
    case kindLamp:
      m_pressed = true;
      m_element->setValue(1);  // the pressed look
      return 1;
    default: return 0;
  }
}

int suGuiwParamCtrl::onMouseMove(qoCtrlEvent* event) {
  if (!event || !m_sliding || !m_element) return 0;
  // m_sliding is set only for kindSlider, which makes this cast valid.
  qowSkinSlider* slider = static_cast<qowSkinSlider*>(m_element.get());
  setValue(slider->valueFromPointer(event->x, m_element->rect, m_min, m_max));
  tell(event, kChanging);
  return 1;
}

// With a range of 0 to 127, a switch released at 127 goes to 0, and one at 0 or 64 goes to 127; a
// release outside the element keeps the value.
int suGuiwParamCtrl::onMouseUp(qoCtrlEvent* event) {
  if (m_sliding) {
    m_sliding = false;
    tell(event, kCommitted);
    return 1;
  }
  if (!m_pressed) return 0;
  m_pressed = false;
  if (m_element) m_element->setValue(0);
  // A switch whose press changed nothing could never be set: a release
  // over it turns it over between its two ends.
  if (event && m_element && m_element->rect.contains(event->x, event->y))
    setValue(value() == m_max ? m_min : m_max);
  tell(event, kCommitted);
  return 1;
}

qoDragOp* suGuiwParamCtrl::startDrag(qoDragList& drags, qoCtrlEvent* event) {
  if (!event) return nullptr;
  switch (m_kind) {
    // The list's integer drag steps (maximum - minimum) / 128 per pixel.
    case kindKnob: return drags.startInt(event, this, 0, m_min, m_max, 1.0);
    case kindSlider:
    case kindToggle:
    case kindLamp: return drags.startForward(event, this);
    default: return nullptr;
  }
}

int suGuiwParamCtrl::dragIntValue(qoCtrlEvent*, int) { return value(); }

// Each step is stored in the player at once, but the score is marked changed only by the commit in
// endDragInt.
bool suGuiwParamCtrl::setDragInt(qoCtrlEvent* event, int, int v) {
  const bool ok = setValue(v);
  tell(event, kChanging);
  return ok;
}

bool suGuiwParamCtrl::endDragInt(qoCtrlEvent* event, int) { return tell(event, kCommitted); }

// The mark does not depend on the event, so a commit with a null event still marks the score,
// though the answer is false.
bool suGuiwParamCtrl::tell(qoCtrlEvent* event, int code) {
  // A value set by the user is a changed sound setting of the score.
  if (code == kCommitted) {
    if (muiMain* host = muiMain::instance()) host->markModified();
  }
  return event && event->notify((WPARAM)elementId, (LPARAM)code);
}
