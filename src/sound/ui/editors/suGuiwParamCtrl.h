#pragma once
// The control of one performance parameter (2 .. 38) of a channel's player
// (kind 57): an optional name label on top, the skinned element of its
// display kind (3 knob label dragged up and down, 4 slider, 5 push toggle,
// 6 lamp toggle, any other none) and, when named values were given, a
// field under the element that shows the current value's name. The value
// lives in the player's parameter set: reading clamps it into the range
// read at set-up, writing clamps it, stores it and has the player apply
// it. Changes are told to the window with the control's id and code 14
// (while dragging) or 15 (committed). The player is not owned. Interface
// thread only.

#include <memory>
#include <utility>
#include <vector>

#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoCtrlType7.h"
#include "qoStr.h"

class qoChoiceList;
class qoDragList;
class qoDragOp;
class suVqsInst;

class suGuiwParamCtrl : public qoCtrl {
public:
  static constexpr int kKind = 57;
  enum { kindKnob = 3, kindSlider = 4, kindToggle = 5, kindLamp = 6 };
  static constexpr int kLabelHeight = 16;
  static constexpr int kElementHeight = 40;
  static constexpr int kFieldHeight = 20;
  // What a press on the named-value field answers: the window opens the
  // choice list.
  static constexpr int kFieldPressed = 2;
  // Notification codes (lParam) of a value changing and a value set.
  static constexpr int kChanging = 14;
  static constexpr int kCommitted = 15;

  suGuiwParamCtrl();
  ~suGuiwParamCtrl() override;

  // Id, parameter, player and display kind; a name makes the label. The
  // range and the default come from the player's parameter set. False
  // (logged) for a parameter outside 2 .. 38. Without a player the range
  // is 0 .. 0 and the control takes no press.
  virtual bool setup(int id, int number, suVqsInst* player, int displayKind, const qoStr& name);
  // The style of the control and its parts.
  bool setOwner(qoColorSet* style) override;
  // One named value more; the field appears with the first.
  virtual bool addNamedValue(int value, const qoStr& text);
  int namedValueCount() const { return (int)m_named.size(); }
  // The list emptied, then one entry per named value (its value as the
  // entry's value), the current one selected. False without named values.
  virtual bool fillNamedValues(qoChoiceList& list) const;
  // The name of the current value; empty when none has it.
  virtual qoStr currentName();

  int minimum() override;
  int maximum() override;
  int defaultValue() override;
  // The parameter set's current value kept to the range; 0 without a
  // player.
  int value() override;
  // Kept to the range, stored and applied by the player; false without a
  // player.
  bool setValue(int value) override;
  // The current value written back and applied by the player, then the
  // score is marked changed. False without a player.
  virtual bool applyValue();

  // By display kind: 76, 172, 76, 76, else 80.
  int preferredWidth(qoDraw* draw) override;
  // 40; 56 with the name label; 20 more with named values.
  int preferredHeight(qoDraw* draw) override;
  static int widthForKind(int displayKind);
  // Label, element and field stacked in the rect.
  bool onLayout() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // kFieldPressed on the named-value field; 1 when the element took the
  // press (kinds 3 .. 6; 5 and 6 show it pressed); 0 otherwise or while
  // disabled.
  int onMouseDown(qoCtrlEvent* event) override;
  // Kind 4 while dragged: the value follows the pointer, code 14.
  int onMouseMove(qoCtrlEvent* event) override;
  // Kind 4: the drag ends, code 15. Kinds 5 and 6: shown released; a
  // release over the element switches between minimum and maximum; code 15.
  int onMouseUp(qoCtrlEvent* event) override;
  // The drag a press on the element starts in the list: kind 3 the value
  // drag with the step (maximum - minimum) / 128, kinds 4 to 6 a drag that
  // hands the moves and the release to the control. Null for other kinds.
  virtual qoDragOp* startDrag(qoDragList& drags, qoCtrlEvent* event);
  // The value drag of kind 3.
  int dragIntValue(qoCtrlEvent* event, int id) override;
  bool setDragInt(qoCtrlEvent* event, int id, int value) override;
  bool endDragInt(qoCtrlEvent* event, int id) override;

  int number() const { return m_number; }
  int displayKind() const { return m_kind; }
  suVqsInst* player() const { return m_player; }
  qoCtrl* element() const { return m_element.get(); }
  qoCtrlType1* nameLabel() const { return m_label.get(); }
  qoCtrlType7* valueField() const { return m_field.get(); }

private:
  bool fail(int line) const;
  int clamp(int value) const;
  // Posts the code to the window of the event; the score marked changed
  // with code 15.
  bool tell(qoCtrlEvent* event, int code);

  int m_number;
  suVqsInst* m_player;  // not owned
  int m_min;
  int m_max;
  int m_default;
  int m_kind;
  bool m_sliding;   // kind 4 between press and release
  bool m_pressed;   // kinds 5 and 6 between press and release
  std::unique_ptr<qoCtrlType1> m_label;
  std::unique_ptr<qoCtrlType7> m_field;
  std::unique_ptr<qoCtrl> m_element;
  std::vector<std::pair<int, qoStr>> m_named;
};
