#pragma once
// The module panel: the channel page (every channel of the module's ports
// as a row of live strip cells) above a keyboard that plays the module's
// selected channel. It also holds the definition's pages (information,
// group, key, virtual instrument and tone lists), binding the lists to
// the module without showing them; the information page is held but
// never attached. A host window shows it through the module's panel
// operations: attach, build, layout, then the host's input and commands.
// The module and its channels belong to the module; the panel refers to
// them and lets go of them before the module's port list changes (the
// installed module windows tell it). Interface thread only.

#include <cstdint>

#include "midiCtrlKeyboard.h"
#include "midiPageChannels.h"
#include "midiPageGr1List.h"
#include "midiPageGr2List.h"
#include "midiPageInfo.h"
#include "midiPageKeyList.h"
#include "midiPageToneList.h"
#include "midiPageVirtualInst.h"
#include "qoColorSet.h"
#include "qoCtrlGroup.h"
#include "qoCtrlPanel.h"
#include "qoRect.h"
#include "qoStr.h"

class midiModule;
class qoWin;

class midiModulePanel : public qoCtrlPanel {
public:
  static const int kWidth = 900;
  static const int kHeight = 538;

  // The keyboard and the pages take the shared skin's dark style (an
  // empty one of the panel's own without a skin).
  midiModulePanel();
  ~midiModulePanel() override;

  // The press goes to the channel page when it lies on it, then to the
  // keyboard's group; 1 when one took it.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // The channel page, then the keyboard's group.
  bool onKeyDown(uint8_t key) override;
  bool onKeyUp(uint8_t key) override;
  // layoutPanel.
  bool onLayout() override;
  // The background, the channel page and the keyboard.
  bool draw(qoDraw* draw, int originX, int originY) override;

  // ---- Own operations
  // A press, move or release by the event's kind.
  virtual int mouseEvent(qoCtrlEvent* event);
  // The button activity of the channel page's visible rows.
  virtual bool tick();
  // The host's window command (wParam, lParam) goes to the channel page;
  // with a text, an in-place edit's result (identifier, value, text).
  virtual bool forwardCommand(int first, int second, qoStr text);
  // The channel page's answer to the query (first, second), 1 or 0; the
  // third value is the host's and is not read.
  virtual int forwardQuery(int first, int second, int third);
  virtual bool forwardNotify(int value);
  // The host's font ("ＭＳ Ｐゴシック" 10 points) and the panel's background
  // (the skin's light shade); the channel page and the keyboard have no
  // window controls of their own to make. False without a host.
  virtual bool build(qoWin* host);
  // The panel takes its host's client area (without a host window its
  // own rectangle, or the default size); margin = the skin's margin; page
  // area = the panel less the margin on each side and the keyboard's
  // height at the bottom.
  virtual bool layoutRects();
  // False without a module; else layoutRects, the channel page fills the
  // page area and the keyboard the strip below it.
  virtual bool layoutPanel();
  // Stores the values and the module, reads the keyboard's height, hands
  // the module to the group, tone and virtual instrument lists, the
  // channel page (with the
  // second value) and the key list page (no list until one is shown),
  // applies the module's selection and resets the keyboard.
  virtual bool attach(int first, int second, midiModule* module);
  virtual bool defaultSize(int* width, int* height);

  // ---- What the module tells the panel
  // The keyboard plays that channel; the channel page marks its row.
  virtual bool selectionChanged(int port, int channel);
  // The keyboard shows no sounding key.
  virtual bool silenced();
  // The module is being emptied: the keyboard shows nothing and the key
  // list page lets go of its keys.
  virtual bool resetKeyboard();
  // The module is about to change its ports: the table's rows and the
  // keyboard let go of its channels now.
  virtual bool portsChanging();
  // After the change: the table is built again, the keyboard bound to the
  // selection.
  virtual bool portsChanged();
  // The channel's row is drawn again.
  virtual bool refreshChannel(int port, int channel);
  // The key list page shows the program's keys (none: no list).
  virtual bool showKeyList(qoStr programName, mdefKeyList* keys);
  // The key list page lets go of the list when it shows it; false when
  // it showed another.
  virtual bool keyListGoing(const mdefKeyList* keys);

  qoCtrlGroup keyboardGroup;  // holds the keyboard
  midiCtrlKeyboard keyboard;
  midiPageInfo infoPage;
  midiPageChannels channelPage;
  midiPageGr1List group1Page;
  midiPageGr2List group2Page;
  midiPageKeyList keyListPage;
  midiPageVirtualInst instrumentPage;
  midiPageToneList tonePage;
  qoColorSet* skin;    // not owned
  midiModule* module;  // not owned
  int32_t firstValue;
  int32_t secondValue;
  int32_t keyboardHeight;
  int32_t margin;
  qoRect pageArea;
  qoRect keyboardArea;
  COLORREF background;
  qoWin* host;  // the window the panel was built in; not owned

private:
  qoColorSet m_ownColours;
};
