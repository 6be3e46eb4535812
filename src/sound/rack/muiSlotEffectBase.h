#pragma once
// The effect entries of the mixer: each stands for one place of one effect
// set of the built-in sound source (SND, AUX, MST) or of an instrument's
// inserts (INS). The rack makes them, numbers them and deletes them on
// every rebuild of their section. An entry draws the framed cell with the
// LED (lit while its unit's power is on) and its name; the pointer over it
// shows how to open the editor, the right button opens its menu.

#include <cstdio>

#include "muiSlotItem.h"
#include "qoPopupMenu.h"
#include "qoStr.h"

class suFx;
class suFxSet;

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

  int index = 0;              // position among its section's entries
  suFxSet* set = nullptr;     // the set the place belongs to (not owned)
  suFx* effect = nullptr;     // the unit in the place, or none (not owned)
  qoStr fallbackName;         // shown when the place holds no unit
  int context = 0;            // SND: the place; INS: the instrument's
  qoPopupMenu menu;

protected:
  qoStr numbered(const char* group) const {
    char text[32];
    std::snprintf(text, sizeof text, "%s FX %d", group, index + 1);
    return qoStr(text);
  }
};

class muiSlotSnd : public muiSlotEffectBase {
public:
  muiSlotSnd() : muiSlotEffectBase(8) {}
  qoStr title() const override { return numbered("SND"); }
};

class muiSlotAux : public muiSlotEffectBase {
public:
  muiSlotAux() : muiSlotEffectBase(9) {}
  qoStr title() const override { return numbered("AUX"); }
};

class muiSlotMst : public muiSlotEffectBase {
public:
  muiSlotMst() : muiSlotEffectBase(10) {}
  qoStr title() const override { return numbered("MST"); }
};

class muiSlotIns : public muiSlotEffectBase {
public:
  muiSlotIns() : muiSlotEffectBase(11) {}
  qoStr title() const override { return numbered("INS"); }
};
