#pragma once
// The variation panel of a normal part ("バリエーションの設定"): a floating
// tool window over the main window, kept by the part it edits (made through
// qocGuiwPartPanels). It edits the part's variation list in place: each
// variation's link conditions (name, note head, accent) and the sound it
// plays (an instrument setting of the current sound mode and one of that
// instrument's own variations). Every change marks the document modified
// at once; there is no cancel. Interface thread only.

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType7.h"
#include "qoFontMetrics.h"
#include "qoPopupMenu.h"
#include "qoPtrList.h"
#include "qoWinDropList.h"
#include "qocGuiwVarListGrid.h"
#include "qocPartPanel.h"

class qoaMain;
class qocPartNormal;
class qocPartSound;
class qocVariation;
class qocVariationList;

class qocGuiwVarList : public guiWinTool, public qocPartPanel {
public:
  // Command numbers of the menu entries and controls.
  static constexpr int kAddAbove = 5535;
  static constexpr int kAddBelow = 5536;
  static constexpr int kDuplicate = 5537;
  static constexpr int kDelete = 5538;
  static constexpr int kDeleteAll = 5539;
  static constexpr int kGrid = 5540;
  static constexpr int kName = 5541;
  static constexpr int kHead = 5542;
  static constexpr int kAccent = 5543;
  static constexpr int kInstrument = 5545;
  static constexpr int kSourceVariation = 5546;
  static constexpr int kCancel = 9999;

  qocGuiwVarList();
  ~qocGuiwVarList() override;
  // The grid's columns plus 20 and 390 wide, 198 plus five margins high.
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  // The part whose variations the panel edits: a normal part is attached
  // with the skin's panel style; any other part or none unbinds. True.
  bool bindPart(qocPart* part) override;
  // The application object whose panel state the panel follows. True.
  virtual bool bindState(qoaMain* app);
  // Opens over the owner (the main window); false without an owner, without
  // a part or when the window cannot be made.
  bool openUnder(qoWin* owner) override;
  bool isOpen() const override;
  // After the part changed its variations: the rows, the part's name and
  // the values again, redrawn. True.
  bool refreshPanel() override;

  // The style (none: the panel's own colours), the part, its list and its
  // name; the grid keeps a selection still in the list, else selects the
  // first variation. False without a part.
  virtual bool attach(qoColorSet* style, qocPartNormal* part);
  // Takes the part's name and renews the window title. True.
  virtual bool setPartName(qocPart* part);
  // "バリエーションの設定", then " - " and the part's name when it has one.
  virtual bool applyTitle();
  // The controls show the selected variation; then updateEnabled.
  virtual bool refreshValues();
  virtual bool updateEnabled();
  virtual bool refresh();

  virtual bool fillHeadChoices(qoWinDropList& list);
  virtual bool fillAccentChoices(qoWinDropList& list);
  // "OFF" (0), then the score's instrument settings of the current sound
  // mode (position + 1), which also fill `instruments`.
  virtual bool fillInstrumentChoices(qoWinDropList& list);
  // The selected variation's instrument's variations; empty without one.
  virtual bool fillSourceVariationChoices(qoWinDropList& list);
  virtual bool chooseHead(int position);
  virtual bool chooseAccent(int position);
  // 0 ("OFF") or a key past the list clears the sound of the current mode;
  // then the variation resolves its source variation again.
  virtual bool chooseInstrument(int position);
  virtual bool chooseSourceVariation(int position);
  // Position in `instruments` + 1; 0 when absent.
  virtual int instrumentKey(const qocPartSound* setting);
  virtual bool showContextMenu();
  // Rows again, the variation selected, markChanged.
  virtual bool reselect(qocVariation* variation);
  // A new variation above or below the row's; appended when the row has
  // none.
  virtual bool addVariation(int row, bool below);
  virtual bool duplicateVariation(int row);
  // After the question; the performance builder forgets it before it goes.
  virtual bool deleteVariation(int row);
  virtual bool deleteAllVariations();
  // The document marked modified, the values shown again.
  virtual bool markChanged();
  // The notice for a selected variation without any link condition; empty
  // otherwise.
  virtual qoStr hintText();
  virtual qocVariation* selectedVariation();
  // The current sound mode (1 MIDI modules, 2 built-in source).
  static int soundMode();

  qocPart* part;                   // not owned
  qocVariationList* variations;    // the part's; not owned
  qoaMain* app;                    // not owned
  qoStr partName;
  qoColorSet colours;              // the look without a style
  qoPopupMenu menu;
  qoFontMetrics metrics;
  qoPtrList<qocPartSound*> instruments;  // not owned

  qocGuiwVarListGrid grid;
  qoCtrlType1 nameLabel;
  qoCtrlType20 nameField;
  qoCtrlType1 headLabel;
  qoCtrlType7 headField;
  qoWinDropList headList;
  qoCtrlType1 accentLabel;
  qoCtrlType7 accentField;
  qoWinDropList accentList;
  qoCtrlType1 instrumentLabel;
  qoCtrlType7 instrumentField;
  qoWinDropList instrumentList;
  qoCtrlType1 sourceLabel;
  qoCtrlType7 sourceField;
  qoWinDropList sourceList;
  qoCtrlType1 hintLabel;
};
