#pragma once
// The tool window "ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ" of a sampler editor: the variations of the
// instrument listed (suGuiwVarListView), added, duplicated and deleted
// with "追加", "複製", "削除", and, for the keyboard sampler, the gain and
// release panel beside the list for the selected variation's two key
// curves. Every edit changes the instrument in place and ends in
// markChanged, which hands it to the editor (change with rebuild). While
// the window is open it lights the editor's toggle button 1462. The
// editor owns the window, the instrument the variations. Interface thread
// only.

#include "guiWinTool.h"
#include "qoCtrlType16.h"
#include "suGuiwGainRelease.h"
#include "suGuiwVarListView.h"

class muiMain;
class qoColorSet;
class suGuiwEdSamp;
class suVarSet;
class suVarSetList;

class suGuiwVarList : public guiWinTool {
public:
  static constexpr int kAddId = 1530;
  static constexpr int kCopyId = 1531;
  static constexpr int kDeleteId = 1532;
  static constexpr int kListId = suGuiwVarListView::kViewId;            // 1533
  static constexpr int kGroupListId = suGuiwVarListView::kGroupListId;  // 1535
  static constexpr int kGainReleaseId = 1536;
  static constexpr int kButtonHeight = 30;
  static constexpr int kHeight = 290;
  static constexpr int kGainReleaseWidth = 600;

  // Title "ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ", a topmost tool window; no editor, list or panel.
  suGuiwVarList();
  ~suGuiwVarList() override;

  // The editor is told (change(rebuild, true)), the buttons follow the
  // selection and the window redraws. True.
  virtual bool markChanged(bool rebuild);
  // The list view's selected variation; null for none.
  virtual suVarSet* selectedVariation();
  // A new variation named uniqueName("var") after row, or at the end
  // without a variation at row; selected. False when there is no list or
  // it refuses the variation.
  virtual bool addVariation(int row);
  // A copy of the variation at row (its name too) right after it,
  // selected. False without one.
  virtual bool duplicateVariation(int row);
  // The editor's tracks lose the variation, which leaves the list and is
  // destroyed (through the workstation's queue when there is one); the row
  // above is selected (none for the first). No question. False without a
  // variation at row.
  virtual bool deleteVariation(int row);
  // Selects its row (none for null or a stranger), hands its curves to the
  // gain and release panel (two nulls for none), updates the buttons and
  // redraws. True.
  virtual bool selectVariation(suVarSet* variation);
  // selectVariation of the variation at row; none outside the list.
  virtual bool selectRow(int row);
  // Kept, not used. True.
  virtual bool setController(muiMain* host);
  // Stored (not owned); the gain and release panel shows for the editor's
  // keyboard sampler. True.
  virtual bool setEditor(suGuiwEdSamp* owner);
  // The colour set stored and given to the list view (id 1533), the three
  // buttons and the gain and release panel (id 1536, light graphs); the
  // first row selected. True.
  virtual bool create(qoColorSet* colours);
  // The list stored (not owned; may be null), given to the view, the
  // selection kept when its variation is still there. True.
  virtual bool setVariations(suVarSetList* list);
  // "追加" always, "複製" and "削除" with a selected variation. True.
  virtual bool updateButtons();

  // (list width + 2 gaps (+ 600 with the panel), 290).
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  // The first of panel (when shown), list and buttons under the pointer.
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  // The panel first; then the buttons, the list's reports, the panel's
  // report and the group choice.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // The panel first; then the name typed in the list (1533).
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // Lights the editor's 1462; the first variation selected when none is.
  bool onCreated() override;
  // Clears the editor's 1462.
  bool onDestroying() override;

  suGuiwVarListView listView;
  qoCtrlType16 buttons;
  suGuiwGainRelease gainRelease;
  bool showGainRelease;       // off; the keyboard sampler's editor sets it
  // Named apart from the tool window's edit box (editor).
  suGuiwEdSamp* samplerEditor;  // not owned
  suVarSetList* variations;   // not owned
  qoColorSet* colours;        // not owned
  muiMain* controller;        // not owned; not used
};
