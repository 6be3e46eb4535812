#pragma once
// The MIDI system window of a module: titled "MIDI システム - " and the
// module's short name, it lists the system pages the definition declares
// (controller pages, effect blocks by MSB/LSB or by number; rows 100 and
// up) and shows one of them at a time below the list. The pages are
// members bound to the entry shown; the module, its definition and the
// entries belong to the module, which outlives the window (the installed
// module windows destroy it with the module's entry). Interface thread
// only.

#include <cstdint>

#include "guiWinTool.h"
#include "midiPageControllers.h"
#include "midiPageEffect.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoRect.h"
#include "qoStr.h"
#include "suGuiwTabs.h"

class mdefControlBase;
class midiModule;

class midiWinSystem : public guiWinTool {
public:
  // Rows of the page list are 100 + the entry's index; commands up to 199
  // choose a page.
  static const int kFirstPage = 100;
  static const int kLastPageCommand = 199;
  static const int kWidth = 860;
  // The caption of an effect page's type list.
  static const int kEffectCaptionWidth = 200;

  // The shared skin's dark style (an empty one of its own without a
  // skin) for the list and the pages; WS_EX_TOOLWINDOW.
  midiWinSystem();
  ~midiWinSystem() override;

  // ---- The tool window's
  // measure.
  bool preferredSize(int& width, int& height) override;
  // layoutAll.
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  // Presses, moves, releases and keys go to the page list (and so to the
  // page it shows).
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsKeyDown(unsigned char key) override;
  bool controlsKeyUp(unsigned char key) override;
  // handleCommand; redraws when taken.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;

  // ---- Own operations
  // Stores the module, forgets the current entry, creates the window over
  // owner without showing it (once), titles it, fills the page list with
  // one row per system page of the definition and selects row 100 with
  // force. False without entries (the window stays hidden) or when the
  // window cannot be made; the caller shows it on true.
  virtual bool open(midiModule* module, qoWin& owner);
  // Without force the current row changes nothing (true). Rows outside
  // 100 .. 99 + entries answer false and keep the page. Otherwise the
  // entry becomes current and its page is bound and shown: kind 1 the
  // controller page, 2 the MSB/LSB effect page, 3 the numbered one; an
  // entry of another kind is current with no page shown.
  virtual bool selectPage(int id, bool force);
  // selectPage without force, then the window fits its page again.
  virtual bool select(int id);
  // 100..199 select; everything else goes to the page list.
  virtual bool handleCommand(int identifier, intptr_t value);
  // Width 860; page list band + the current page's height for the width
  // less four margins + six margins.
  virtual bool measure(int* width, int* height);
  // The frame strips, then the page list one margin from the left, right
  // and top edges, filling the rest; the shown page lies in the list's
  // page area.
  virtual bool layoutAll();
  // By the current entry's kind, what its page needs for the width; 0
  // without a current entry or page.
  virtual int currentPageHeight(int width);
  virtual int listHeight();
  // "MIDI システム - " and the short name.
  static qoStr caption(const midiModule* module);

  suGuiwTabs pageList;
  // The window's frame around the list: top, left, right, bottom strips.
  qoCtrl frames[4];
  midiPageControllers controllerPage;
  midiPageEffectMsbLsb msbLsbPage;
  midiPageEffectNumber numberPage;
  qoColorSet* colours;            // the skin's or m_ownColours; not owned
  midiModule* module;             // not owned; none until opened
  mdefControlBase* currentEntry;  // the definition's; none
  qoCtrl* shownPage;              // the member page shown; none
  qoRect pageArea;                // where the list places its page

private:
  int margin() const;
  qoCtrl* bindPage(mdefControlBase* entry);
  qoColorSet m_ownColours;
};
