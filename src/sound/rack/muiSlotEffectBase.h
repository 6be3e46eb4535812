#pragma once
// The effect entries of the mixer: each stands for one place of one effect
// set of the built-in sound source (SND, AUX, MST) or of an instrument's
// inserts (INS). The rack makes them, numbers them and deletes them on
// every rebuild of their section. An entry draws the framed cell with the
// LED (lit while its unit's power is on) and its name; the pointer over it
// shows how to open the editor, the right button opens its menu. The
// four entry classes title the entry by group and entry number + 1, show
// their group's menu and open their group's editor through the installed
// effect windows (none installed: nothing opens).

#include "muiSlotItem.h"
#include "qoPopupMenu.h"
#include "qoStr.h"

class suFx;
class suFxSet;
class suVqsInst;
class suWs;

class muiSlotEffectBase : public muiSlotItem {
public:
  explicit muiSlotEffectBase(int kindNumber);
  ~muiSlotEffectBase() override;

  // LED width + name width + 15.
  int measureWidth(qoDraw* surface) override;
  // The framed cell (the pressed colours while the rack's pressed item),
  // the skin's LED drawing at x + 5, the name at x + LED width + 9.
  bool paint(qoDraw* target, int x, int y, int w, int h) override;
  // Nothing (the entry classes open the editor). True.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // Right button: showMenu. True.
  bool onMouseDown(int x, int y, int button, int modifiers) override;
  // name + " - ﾀﾞﾌﾞﾙｸﾘｯｸでｴﾃﾞｨﾀを開く". True.
  bool onMouseMove(int x, int y) override;
  // The rack's "slot-fx" picture; none without a rack.
  virtual qoBitmap* picture() const;
  // The entry number + 1 (the entry classes name their group).
  virtual qoStr title() const;
  // The unit's short name; the entry's own name without a unit.
  virtual qoStr name() const;
  // No menu here: false.
  virtual bool showMenu();
  // The unit's place in its set; 0 when the set does not hold it.
  virtual int number() const;
  // No editor here: false (the entry classes open their group's editor).
  virtual bool openEditor();

  int index = 0;              // position among its section's entries
  suFxSet* set = nullptr;     // the set the place belongs to (not owned)
  suFx* effect = nullptr;     // the unit in the place, or none (not owned)
  qoStr fallbackName;         // shown when the place holds no unit
  qoPopupMenu menu;

protected:
  // "<group> FX <entry number + 1>".
  qoStr numbered(const char* group) const;
  // "ｴﾃﾞｨﾀを開く" (command), a separator, "キャンセル", at the cursor over
  // the owner window; false without one.
  bool showShortMenu(int command);
  // The editor (base), adding before and after (base + 2, + 3), deleting
  // (+ 6), moving left and right (+ 4, + 5) and clearing the set (+ 9),
  // grouped by separators, then "キャンセル"; false without an owner window.
  bool showFullMenu(int base);
  // The editor windows are opened over the owner with the look rack's
  // workstation (none without a rack).
  suWs* workstation() const;
};

// The entry of one of the three send effects; its context is the place in
// the SND set that the rack gave it.
class muiSlotSnd : public muiSlotEffectBase {
public:
  static const int kOpenCommand = 528;
  muiSlotSnd() : muiSlotEffectBase(8) {}
  // "SND FX %d".
  qoStr title() const override;
  // openEditor.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // The editor command (528) and the cancel entry only.
  bool showMenu() override;
  // The installed editor windows open the send place; true.
  bool openEditor() override;

  int context = 0;  // the place in the SND set
};

// An entry of the AUX set.
class muiSlotAux : public muiSlotEffectBase {
public:
  static const int kMenuBase = 532;
  muiSlotAux() : muiSlotEffectBase(9) {}
  qoStr title() const override;
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  bool showMenu() override;
  // The effect's place in the set (0 once it left), with the window values
  // 0, 2, 0, 1; true.
  bool openEditor() override;
};

// An entry of the MST set.
class muiSlotMst : public muiSlotEffectBase {
public:
  static const int kMenuBase = 542;
  muiSlotMst() : muiSlotEffectBase(10) {}
  qoStr title() const override;
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  bool showMenu() override;
  // As AUX, with the window values 0, 2, 0, 0.
  bool openEditor() override;
};

// An entry of an instrument's inserts. The rack knows no score, so where a
// part's built-in sound setting would be named its player stands for it:
// the context is that player, whose 13-position insert set is `set`.
class muiSlotIns : public muiSlotEffectBase {
public:
  static const int kMenuBase = 552;
  muiSlotIns() : muiSlotEffectBase(11) {}
  qoStr title() const override;
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  bool showMenu() override;
  // The instrument and the effect's place in its inserts; true.
  bool openEditor() override;

  suVqsInst* context = nullptr;  // not owned; none
};
