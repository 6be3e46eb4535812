#pragma once
// The effect-set editor: a tool window over one position of an effect set
// (suFxSet). It shows the type of the unit there (or none), its preset, one
// parameter cell per parameter and the unit's own views, and saves and
// loads presets ("*.prs"). Every change goes into the set and the unit at
// once; a replaced unit leaves through the workstation's queue, never by
// this window. The notify target hears 501 (set, position) after a
// replacement and 502 (unit, 1 or parameter id) after a parameter change.
//
// The editor keeps the position it was opened with: an editor without a
// unit fills that position, not the set's first empty one. While it shows
// a unit, the unit's own position counts (a set reordered under the editor
// moves it along), and a unit that left the set makes the position 0,
// where nothing is replaced.
//
// The window deletes itself after its window is destroyed, leaving its
// window set first. Interface thread only; failures log
// "E:suGuiwFxSetEd:<line>".

#include <memory>
#include <vector>

#include "guiWinTool.h"
#include "qoCtrlType1.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoLock.h"
#include "qoRect.h"
#include "qoStr.h"
#include "qoWinDropList.h"

struct HWND__;
class suFx;
class suFxSet;
class suGuiwFxParamCell;
class suGuiwFxViewHolder;
class suGuiwModelGrid;
class suGuiwWinSet;
class suWs;

class suGuiwFxSetEd : public guiWinTool {
public:
  // Command numbers.
  static constexpr int kChoiceListId = 1556;
  static constexpr int kTypeListId = 1557;
  static constexpr int kPresetListId = 1558;
  static constexpr int kSaveId = 1559;
  // A parameter cell's command number is its parameter id plus this.
  static constexpr int kCellIdOffset = 1006;
  // The narrowest parameter area.
  static constexpr int kMinimumWidth = 485;
  static constexpr int kCellWidth = 80;

  // Delete-on-destroy, the skin's panel colours, the top row built.
  suGuiwFxSetEd();
  ~suGuiwFxSetEd() override;
  // The window's open over an owner stays beside the settings' open.
  using guiWinTool::open;

  // Stores every setting, takes the unit at position, fills the type list,
  // hands the unit the workstation and the notify target, titles the
  // window and fits it (when it exists). False without a set or
  // workstation.
  virtual bool open(HWND__* notifyTarget, suWs* ws, const qoStr& title, const qoStr& subtitle,
                    suFxSet* set, int position, int typeKey, int channelMode, bool offerNone,
                    bool creationFlag, bool keyboardShown);

  // ---- Sizes
  virtual int controlHeight() const;
  virtual int plainRowHeight() const;  // 2g + 56
  virtual int tallRowHeight() const;   // 2g + 76
  // The parameter area's width (never below 485) and height, walked as the
  // layout places the cells.
  virtual bool paramAreaSize(int& width, int& height);
  // The unit's own view for id, at the size it asks for; false without.
  virtual bool viewSize(int id, int& width, int& height);
  // The holder of the view of id at (x, y) of the parameter area; its
  // size. False without a view.
  virtual bool addView(int id, int x, int y, int& width, int& height);

  virtual bool deleteParamCells();
  virtual bool deleteViewHolders();

  // ---- The type, the preset and the choices
  virtual bool openTypeList();
  // The entry of the type list: a fresh unit of that type (none for "no
  // effect") replaces the one at the position; the window fits again.
  virtual bool typeChosen(int entry);
  // The new unit (null: none) in place of the old, which the workstation's
  // queue disposes of; 501 follows. False (the new unit deleted) at
  // position 0.
  virtual bool replaceEffect(suFx* fresh);
  // Where the editor acts: see the header.
  virtual int positionInSet() const;
  virtual bool notifySetChanged();
  virtual bool openPresetList();
  // A path entry loads that file; the empty one resets the parameters.
  virtual bool presetChosen(int entry);
  // The file into the unit, whole or not at all; the read-error box and
  // false on failure.
  virtual bool loadPreset(const qoStr& path);
  // applyParams, views refreshed, 502 (unit, 1), selectors shown.
  virtual bool afterPresetChange();
  // Save-as in the type's preset folder; "default" refused.
  virtual bool savePreset();
  // The entry of the open choice list written through its cell.
  virtual bool choiceChosen(int entry);

  // ---- Showing
  virtual bool updateTitle();
  virtual bool refreshSelectors();
  virtual bool updateEnabling();
  virtual bool repaint();
  // The window fitted and laid out again (when it exists).
  virtual bool refit();
  // The object whose editors a window set closes and retitles together;
  // none in the base.
  virtual const void* ownerKey() const;
  virtual bool setWindowSet(suGuiwWinSet* set);

  // ---- Tool window
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool onBeforeOpen() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  bool onDestroying() override;

  qoStr title, subtitle;
  qoRect paramArea;
  qoCtrlType1 typeLabel;
  qoCtrlType7 typeField;
  qoWinDropList typeList;
  qoCtrlType1 presetLabel;
  qoCtrlType7 presetField;
  qoWinDropList presetList;
  qoCtrlType3 saveButton;
  qoWinDropList choiceList;
  std::unique_ptr<suGuiwModelGrid> keyboard;
  int keyboardHeight;
  std::vector<std::unique_ptr<suGuiwFxParamCell>> cells;
  std::vector<std::unique_ptr<suGuiwFxViewHolder>> holders;
  suGuiwFxViewHolder* capturedHolder;  // in holders
  suGuiwFxParamCell* choiceCell;       // in cells
  HWND__* notifyTarget;
  suWs* workstation;
  suFxSet* effectSet;
  suFx* effect;  // the unit at the position; owned by the set
  int position;  // the position opened with
  int typeKey;
  int channelMode;
  bool offerNone;
  bool creationFlag;
  bool keyboardShown;
  int leftMargin;

protected:
  bool fail(int line) const;
  // The window set that holds this editor; null: none.
  suGuiwWinSet* windowSet;

private:
  // The walk of paramAreaSize and the layout: with place, cells and
  // holders are made at the cursor.
  bool walkParams(bool place, int& width, int& height);
  qoLock m_lock;
};
