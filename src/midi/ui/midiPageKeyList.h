#pragma once
// The key list page of a module panel: one key list of the definition (a
// program's named keys) in a list view above the panel's keyboard.
// Selecting a key plays it on the keyboard at velocity 100 (released with
// the press), marks it alone, scrolls the keyboard to it and shows
// "ｷｰ：%03d" in the label; a key played on the keyboard shows its number
// there too, also when the keyboard's host routes the press to it
// directly (the page listens to its clicks). In edit mode a button row adds ("追加"), duplicates ("複製")
// and deletes ("削除") keys and the cells can be edited in place (650).
// The key list and the keyboard belong to others: the page only refers to
// them. Interface thread only.

#include <cstdint>

#include "midiCtrlIconCaption.h"
#include "midiKeyClickListener.h"
#include "midiKeyNameList.h"
#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoStr.h"

class mdefKey;
class mdefKeyList;
class midiCtrlKeyboard;
class midiModulePanel;
class qoDraw;

class midiPageKeyList : public qoCtrlPanel {
public:
  // Posted to the host window when the header's icon is pressed.
  static constexpr int kHeaderPressed = 401;
  // The list view's in-place edit identifier.
  static constexpr int kEditDone = 650;
  static constexpr int kAddButton = 651;
  static constexpr int kDeleteButton = 652;
  static constexpr int kDuplicateButton = 653;
  static constexpr int kPlayVelocity = 100;
  // Layout, in pixels.
  static constexpr int kInset = 4;
  static constexpr int kHeaderHeight = 20;
  static constexpr int kListTop = 30;
  static constexpr int kBandHeight = 30;
  static constexpr int kButtonWidth = 60;
  static constexpr int kLabelWidth = 100;
  static constexpr int kLabelIndentEditing = 200;

  // Skin style, header, list view and label; no panel, list or keyboard;
  // edit mode off.
  midiPageKeyList();
  // Releases a key the page still sounds and stops listening to the
  // keyboard, which must outlive the page or be set to none first.
  ~midiPageKeyList() override;

  // The header (posts 401), the list view (a row press selects and plays
  // its key), the keyboard (the label follows the key played), then the
  // buttons in edit mode. 0 when nothing took the press.
  int onMouseDown(qoCtrlEvent* event) override;
  // The list view, then the keyboard, then the base.
  int onMouseMove(qoCtrlEvent* event) override;
  // As moves; the key a selection played is released first.
  int onMouseUp(qoCtrlEvent* event) override;
  // See the source: header, keyboard along the bottom, button band, list.
  bool onLayout() override;
  // Wheel steps go to the list view.
  int scrollTo(int v) override;
  // 650: the list view takes the edited text, then the label and the
  // keyboard follow the selected key. Others go to the base.
  int onCommandText(int a, int b, qoStr text) override;
  // Header, frame, list view, buttons, label and the keyboard.
  bool draw(qoDraw* draw, int originX, int originY) override;

  // "追加" enabled; "削除" and "複製" only with a row (>= 0).
  virtual bool updateButtons(int row);
  // A key "新規"/"NEW" on the list's proposed note inserted at the row,
  // then the list sorted and the new key selected. False without a list.
  virtual bool addKey(int row);
  // The key at the row goes; the key now at the row is selected. False
  // outside the list.
  virtual bool deleteKey(int row);
  // A copy of the row's key at row + 1, not sorted, selected. False (and
  // nothing changes) without a key at the row.
  virtual bool duplicateKey(int row);
  // The keyboard scrolls to the selected key's note; false without one.
  virtual bool showOnKeyboard();
  // With a selected key: "ｷｰ：%03d" of its note and the keyboard marks it
  // alone; without one the label is emptied.
  virtual bool showSelectedKey();
  // Keeps panel and key list (neither owned; either may be none), hands
  // the list to the view and captions the header "ｷｰﾘｽﾄ - name".
  virtual bool attach(qoStr name, midiModulePanel* panel, mdefKeyList* keys);
  // The panel's keyboard, which the page plays, marks, places and listens
  // to (not owned; none forgets it).
  virtual bool setKeyboard(midiCtrlKeyboard* keyboard);
  // Edit mode: the buttons exist and the cells can be edited; off
  // removes the buttons.
  virtual bool setEditing(bool on);
  // The selected key; none without one.
  virtual mdefKey* selectedKey();

  midiCtrlIconCaption header;
  midiKeyNameList list;
  qoCtrlType16 buttons;
  qoCtrlType1 keyLabel;
  midiModulePanel* panel;      // not owned
  mdefKeyList* keys;           // not owned
  uint8_t editing;
  midiCtrlKeyboard* keyboard;  // the panel's; not owned

private:
  // Tells the page of every key click of its keyboard.
  class Clicks : public midiKeyClickListener {
  public:
    explicit Clicks(midiPageKeyList* page) : page(page) {}
    bool onKeyClick(qoCtrlEvent* event, midiCtrlKeyboard* keyboard, int note) override;
    midiPageKeyList* page;
  };
  // "ｷｰ：%03d" of the note in the label.
  bool showNote(int note);
  // After an add, delete or duplicate: the view shows the list again with
  // the key selected, then buttons, label and keyboard follow.
  bool afterChange(const mdefKey* key);
  // The note a list selection played, until the press is let go; -1.
  int m_soundingNote;
  Clicks m_clicks;
};
