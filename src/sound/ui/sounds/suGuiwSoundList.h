#pragma once

#include <cstdint>
#include <memory>

#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwKeyGrid.h"

class qoColorSet;
class qoDraw;
class qoWin;
class suGuiwEdAudio;
class suGuiwGainRelease;
class suInstContent;
class suKeyMap;
class suKeyNode;
class suKeyNoteItem;
class suWs;

// The sound list panel of the audio instrument editor: edits the first key
// map of the current variation (range, map method, the sounds on the keys,
// the gain and release-time curves) through a key grid, a command strip,
// an on/off switch and the embedded gain and release panel. Every change is
// reported to the owning editor (markModified; soundRemoved before a sound
// goes), which also opens the sound editor windows. Removed sounds are
// handed to the workstation's queue, never deleted here: the engine may be
// rendering them. The panel owns no instrument data. Interface thread only.
//
// (The landed pane base is qoCtrlPanel.)
class suGuiwSoundList : public qoCtrlPanel {
public:
  // Command numbers of the panel's controls and lists.
  static constexpr int kGainRelease = 1620;
  static constexpr int kEditSound = 1621;
  static constexpr int kCreate = 1622;
  static constexpr int kCopy = 1623;
  static constexpr int kPaste = 1624;
  static constexpr int kDelete = 1625;
  static constexpr int kClear = 1626;
  static constexpr int kWaveList = 1627;
  static constexpr int kEffectList = 1628;
  static constexpr int kEnabled = 1629;
  static constexpr int kMethodChosen = 1616;
  static constexpr int kLowKeyChosen = 1617;
  static constexpr int kHighKeyChosen = 1618;
  // The sound source's sound-creation report; refreshes everything and is
  // left for the other receivers too.
  static constexpr int kSoundCreated = 1408;
  static constexpr int kDefaultKey = 69;

  // Controls made and labelled, current key 69, no workstation, editor or
  // content.
  suGuiwSoundList();
  // Detaches the content and empties the sound clipboard first.
  ~suGuiwSoundList() override;

  // Tried in order: the map-method field, the gain and release panel, the
  // key grid (1 double click opens the sound editor), the three buttons and
  // the switch (followed until the release), the command strip, the two
  // key fields. 0 when nothing took the press.
  int onMouseDown(qoCtrlEvent* event) override;
  // Offered to the gain and release panel, the strip, then the pane's own
  // press tracking.
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // Places the controls inside the panel's rect; true.
  bool onLayout() override;
  // A committed text: handed to the gain and release panel.
  int onCommandText(int a, int b, qoStr text) override;
  // source: the editor window's command source; command: the command word
  // (number in the low 16 bits); code: the notification's parameter (a
  // list's chosen index, a panel's code). True when handled; 1408, 1626,
  // 1627 and 1628 are never handled here.
  bool onCommand(int source, unsigned command, int code) override;
  virtual bool updateCommandStates();
  // Draws the controls in their order, the gain and release panel last.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  virtual bool paint(qoDraw* draw);
  // Field texts, switch and frequency label; then updateCommandStates.
  virtual bool updateTexts();

  // window: the window the list opens under and reports to (the editor's).
  virtual bool openMapMethodList(qoWin* window);
  // index: the chosen entry of the method list.
  virtual bool setMapMethod(int index);
  virtual bool selectKey(int key);
  // The first key map of the content; null without one.
  virtual suKeyMap* keyMap();
  // The map's entry for the key; null without a map or outside 0..127.
  virtual suKeyNoteItem* keyEntry(int key);
  virtual bool refreshGrid();
  virtual bool createSound();
  virtual bool deleteSound();
  virtual bool copySound();
  virtual bool pasteSound();
  virtual bool editSound();
  virtual bool clearClipboard();
  virtual bool copyToClipboard();
  // window: owner of the progress window while the copy bakes.
  virtual bool pasteAtKey(qoWin* window);
  virtual bool openLowKeyList(qoWin* window);
  virtual bool openHighKeyList(qoWin* window);
  virtual bool setLowKey(int index);
  virtual bool setHighKey(int index);
  virtual bool refreshAll();
  virtual bool setWorkstation(suWs* workstation);
  // Takes the editor's workstation; content may be null (no variation).
  virtual bool attach(suGuiwEdAudio* editor, suInstContent* content);
  // Key 69 current again (after the sound data were cleared).
  virtual bool resetCurrentKey();
  virtual bool notifyModified();
  // The key the editor's keyboard plays, passed to the grid.
  virtual bool setSoundingKey(int key);
  virtual bool clearSoundingKey();

  // The panel colour set for every control and list; then lays them out
  // again. (The skin's second set, handed by the editor.)
  bool setOwner(qoColorSet* owner) override;

  int currentKey() const { return m_currentKey; }
  suInstContent* content() const { return m_content; }
  suGuiwEdAudio* editor() const { return m_editor; }
  suWs* workstation() const { return m_ws; }
  suGuiwGainRelease* gainRelease() const { return m_gainRelease.get(); }

  qoCtrlType1 rangeLabel;
  qoCtrlType7 lowKeyField;
  qoCtrlType7 highKeyField;
  qoCtrlType1 methodLabel;
  qoCtrlType7 methodField;
  qoCtrlType3 clearButton;
  qoCtrlType3 waveListButton;
  qoCtrlType3 effectListButton;
  qoWinDropList methodList;
  qoWinDropList noteList;
  suGuiwKeyGrid grid;
  qoCtrlType16 strip;
  qoCtrlType1 enabledLabel;
  qoCtrlType26 enabledSwitch;
  qoCtrlType1 frequencyLabel;

private:
  // The window that owns the question, progress and lists: the editor's.
  qoWin* editorWindow();
  bool disposeSound(suKeyNode* sound);

  suWs* m_ws;
  suGuiwEdAudio* m_editor;
  suInstContent* m_content;
  int32_t m_currentKey;
  std::unique_ptr<suGuiwGainRelease> m_gainRelease;
  // The origin the last draw used (window coordinates minus surface ones).
  int32_t m_paintOriginX = 0;
  int32_t m_paintOriginY = 0;
};
