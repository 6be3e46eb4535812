#pragma once
// The pages of a module's effect blocks: the caption names the block's
// current effect type (a press opens the list of types) and below it lie
// the widgets of the type's controllers and of those every type shares.
// Choosing a type stores it in the block's type parameter, switches the
// type's parameters on with their defaults and sends the block's active
// parameters. The two pages differ only in how a type is named: by its
// MSB and LSB (stored as MSB * 128 + LSB) or by its number. Both bind at
// module level (the system window) or to one channel of one port (the
// channel window). Everything shown belongs to the module. Interface
// thread only.

#include <cstdint>

#include "midiPageCtrlMap.h"
#include "qoPtrList.h"
#include "qoRect.h"
#include "qoStr.h"

class mdefCellList;
class mdefDef;
class mdefVarMsbLsbControl;
class mdefVarMsbLsbType;
class mdefVarNoControl;
class mdefVarNoType;
class midiGuiCtrl;
class midiModule;
class midiModuleChannel;
class midiModulePort;
class midiParamValues;
class qoWin;

// The block's types named by MSB and LSB.
class midiPageEffectMsbLsb : public midiPageCtrlMap {
public:
  midiPageEffectMsbLsb();
  ~midiPageEffectMsbLsb() override;

  // ---- Type hooks
  // The row's type becomes current and goes into the type parameter (when
  // there is one); the module or channel applies the block with the
  // type's defaults, then readType and the window redraws. False, nothing
  // changed, for a row outside the list.
  bool typeChosen(qoWin* window, int row) override;
  // The current type's row; -1 without a type list or current type.
  int currentTypeRow() override;
  // "%03d %s" of the current type's number and name; "no effects" when
  // there is none.
  qoStr typeCaption() override;
  // The current type's parameter count; 0 without a type.
  int spareTypeQuery() override;
  // Stores the picked widget; true when there is one.
  bool setPicked(midiGuiCtrl* widget) override;
  // The current type's controllers; none without a type.
  const mdefCellList* typeControllers() override;
  // The block's own controllers; none without a block.
  const mdefCellList* commonControllers() override;

  // ---- Own operations
  // The type list again ("%03d %s", the row as value); the current type
  // stays only when it is still in the list, else the first one (none
  // for an empty list). The caption follows. True.
  virtual bool fillTypeList();
  // The type the type parameter holds becomes current (none when no type
  // has that value), the block's parameters are sent (only the active
  // ones go out) and the widgets are made again. False without a type
  // parameter: then the page keeps its type and sends nothing.
  virtual bool readType();
  // Module level: port 0's binding, no channel, the module's type
  // parameter. rect is the page's own rectangle, area (none: rect) the
  // one it lays out in; origin is kept for the owner.
  virtual bool bindSystem(const qoRect& rect, int origin, const qoRect* area, int captionWidth,
                          midiModule* module, const mdefVarMsbLsbControl* entry);
  // Channel level: the port's binding and its channel, whose type
  // parameter the page shows; a missing port or channel leaves them none.
  virtual bool bindChannel(const qoRect& rect, int origin, const qoRect* area, int captionWidth,
                           midiModule* module, int port, int channel, const mdefVarMsbLsbControl* entry);

  const mdefVarMsbLsbControl* effect;             // not owned
  const qoPtrList<mdefVarMsbLsbType*>* types;     // the block's; none without a set
  const mdefVarMsbLsbType* current;               // none: no type
  const mdefDef* definition;                      // the module's; not owned
  midiModulePort* port;                           // not owned
  midiModuleChannel* channelState;                // level 2; not owned
  midiParamValues* typeParam;                     // value 0 holds the type; not owned
  qoRect pageRect;
  int32_t origin;
};

// The block's types named by their number.
class midiPageEffectNumber : public midiPageCtrlMap {
public:
  midiPageEffectNumber();
  ~midiPageEffectNumber() override;

  // As midiPageEffectMsbLsb, the type parameter holding the number.
  bool typeChosen(qoWin* window, int row) override;
  int currentTypeRow() override;
  qoStr typeCaption() override;
  int spareTypeQuery() override;
  bool setPicked(midiGuiCtrl* widget) override;
  const mdefCellList* typeControllers() override;
  const mdefCellList* commonControllers() override;

  virtual bool fillTypeList();
  virtual bool readType();
  virtual bool bindSystem(const qoRect& rect, int origin, const qoRect* area, int captionWidth,
                          midiModule* module, const mdefVarNoControl* entry);
  virtual bool bindChannel(const qoRect& rect, int origin, const qoRect* area, int captionWidth,
                           midiModule* module, int port, int channel, const mdefVarNoControl* entry);

  const mdefVarNoControl* effect;
  const qoPtrList<mdefVarNoType*>* types;
  const mdefVarNoType* current;
  const mdefDef* definition;
  midiModulePort* port;
  midiModuleChannel* channelState;
  midiParamValues* typeParam;
  qoRect pageRect;
  int32_t origin;
};
