#pragma once
// The mixer slot bar: the main window's one-row strip (child 21) that shows
// the sound rack as slot items (section labels, module slots, effect
// entries, audio devices, the part item and the add items), hands every
// mouse event to the item under the pointer and carries out the numbered
// commands the items, their menus and drop lists post to it. The items
// belong to the rack; the bar only places them. Interface thread only.

#include "qoPtrList.h"
#include "qoWin.h"

class muiSlotItem;
class muiSlotMidi;
class muiSlotEffectBase;
class suFx;
class suFxSet;
class suRack;
class suVqsInst;

class muiWinSlotBar : public qoWin {
public:
  // The commands of the items, their menus and drop lists (low word of
  // WM_COMMAND; the high word is the bar's control identifier).
  enum {
    kEffectSetChanged = 501,
    kEngineNotice = 502,
    kEditLabel = 505,
    kOpenPortMenu = 506,
    kChoosePortDevice = 507,
    kChooseAudioOut = 508,
    kChooseAudioIn = 509,
    kAudioOutSettings = 510,
    kAudioInSettings = 511,
    kOpenEditor = 512,
    kCloseEditor = 513,
    kOpenSystemEditor = 514,
    kCloseSystemEditor = 515,
    kAddModule = 523,
    kRemoveModule = 524,
    kSndOpen = 528,
    kSndInitialise = 531,
    kAuxBase = 532,  // open; +1 add, +2/+3 insert, +4/+5 move, +6 delete, +9 clear
    kMstBase = 542,
    kInsBase = 552,
  };
  // The heap records that the effect editors post with 501 and 502; the
  // bar frees them.
  struct effectSetNotice {
    suFxSet* set;
    int value;
  };
  struct engineNotice {
    void* object;
    int code;
  };

  muiWinSlotBar();
  ~muiWinSlotBar() override;

  // ---- Window
  bool registerClass(HINSTANCE instance) override;
  // The base's, then the bar becomes the rack's owner window. True.
  bool onCreate() override;
  bool onDraw(qoDrawView& view) override;
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;
  // WM_CAPTURECHANGED while an item holds the mouse: another window took
  // it, so the item hears onCaptureLost (a sound test must not sound on).
  bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // ---- Operations, in the order the commands reach them
  // The captured item, else the first placed item containing the point
  // (client coordinates, shifted by the scroll position); none.
  virtual muiSlotItem* itemAt(int x, int y);
  // 501 and 502: the record is freed on every path.
  virtual bool onEffectSetChanged(effectSetNotice* notice);
  virtual bool onEngineNotice(engineNotice* notice);
  // 505.
  virtual bool editModuleLabel(muiSlotMidi* slot);
  // 512 to 515: the slot's answer; false for none.
  virtual bool moduleOpenEditor(muiSlotMidi* slot);
  virtual bool moduleCloseEditor(muiSlotMidi* slot);
  virtual bool moduleOpenSystemEditor(muiSlotMidi* slot);
  virtual bool moduleCloseSystemEditor(muiSlotMidi* slot);
  // The rack's refreshModuleSlots, then the main window's refresh. True.
  virtual bool refreshModuleDisplay(muiSlotMidi* slot);
  // An automatic label follows the module's short name again. True.
  virtual bool renameModuleSlot(muiSlotMidi* slot);
  // "追加できるエフェクトは %d 個までです。"; false.
  virtual bool showEffectLimit(int count);
  // "エフェクトセットをクリアしますか？" / "エフェクトセットを初期化しますか？";
  // true for Yes.
  virtual bool confirmClearSet();
  virtual bool confirmInitialiseSet();
  // 523 and 524.
  virtual bool addMidiModule();
  virtual bool removeMidiModule(muiSlotMidi* slot);
  // ---- SND (528, 531)
  virtual muiSlotEffectBase* currentSndEntry();
  virtual int currentSndNumber();
  virtual bool openSndEntry();
  virtual bool initialiseSndSet();
  // ---- AUX (532 to 541)
  virtual muiSlotEffectBase* currentAuxEntry();
  virtual int currentAuxNumber();
  virtual bool openAuxEntry();
  // direction -1 left, +1 right.
  virtual bool moveAuxEffect(int direction);
  virtual bool addAuxEffect();
  // where 0 before, 1 after.
  virtual bool insertAuxEffect(int where);
  virtual bool deleteAuxEffect();
  virtual bool clearAuxSet();
  // ---- MST (542 to 551)
  virtual muiSlotEffectBase* currentMstEntry();
  virtual int currentMstNumber();
  virtual bool openMstEntry();
  virtual bool moveMstEffect(int direction);
  virtual bool addMstEffect();
  virtual bool insertMstEffect(int where);
  virtual bool deleteMstEffect();
  virtual bool clearMstSet();
  // ---- INS (552 to 561)
  virtual muiSlotEffectBase* currentInsEntry();
  // The built-in part's player whose inserts the current INS entry shows
  // (the rack knows no score: the player stands for the part's setting).
  virtual suVqsInst* currentInsInstrument();
  virtual int currentInsNumber();
  virtual bool openInsEntry();
  virtual bool moveInsEffect(int direction);
  virtual bool addInsEffect();
  virtual bool insertInsEffect(int where);
  virtual bool deleteInsEffect();
  virtual bool clearInsSet();
  // ---- Arranging
  // Places the rack's items in one row; the height the bar needs: 0 while
  // the rack is inactive, else 25. The argument is not used.
  virtual int arrangeItems(int unused);
  // arrangeItems, then a redraw.
  virtual void rearrangeItems();
  // The main window asks this when it lays out its panes.
  virtual int preferredHeight(int width);

  // ---- Choosing a module to add
  // The selection dialog over the bar after the definitions are read
  // again; confirmed with a definition, that definition's module (a file
  // that does not read shows its box and gives none), confirmed without
  // one, a module of an empty definition. The caller owns it; none when
  // cancelled.
  virtual muiSlotMidi* chooseModule();
  // ---- end of choosing a module to add

  // The rack the bar shows: the program-wide one unless a test sets one.
  virtual suRack* rack() const;
  suRack* shownRack = nullptr;  // not owned; none: the program-wide rack

  COLORREF background;
  qoPtrList<muiSlotItem*> placedItems;  // not owned
  qoPtrList<muiSlotItem*> moduleSlots;  // not owned
  // Set and cleared by the item's captureMouse and releaseMouse; not
  // owned; none.
  muiSlotItem* capturedItem = nullptr;
};
