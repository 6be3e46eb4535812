#pragma once
// A page of drawn controller widgets made from one controller set of the
// module definition: bound at module level its widgets drive the module's
// system controllers, bound to a port and channel that channel's. The
// widgets flow left to right in rows; a press on a widget's value box
// opens its list of named values. The set, module, port and channel
// belong to the module; the page only refers to them and is bound again
// whenever its window changes any of them. Interface thread only.

#include <cstdint>

#include "midiPageHost.h"
#include "midiStripGroup.h"
#include "midiWinDropList.h"
#include "qoPoint.h"
#include "qoRect.h"
#include "qoWinDropList.h"

class mdefCellList;
class mdefDef;
class midiModule;
class midiModuleChannel;
class midiModulePort;
class qoDraw;

class midiPageControllers : public midiPageHost {
public:
  // Binding levels.
  enum { kUnbound = 0, kSystem = 1, kChannel = 2 };
  // Commands the page's lists report with.
  enum { kCommandMenu = 594, kCommandChoice = 595 };
  // Items of the edit-mode menu.
  enum { kMenuNew = 591, kMenuDuplicate = 592, kMenuDelete = 593 };
  // Added below the last row of widgets.
  enum { kBottomSpace = 20 };

  midiPageControllers();
  ~midiPageControllers() override;

  // A press on a widget's value box with named values opens their list
  // (answer 2); in edit mode a press beside every widget opens the menu.
  int onMouseDown(qoCtrlEvent* event) override;
  // The widgets flowed in the page area; false before an area was given.
  bool layout() override;
  // 594 the menu's choice, 595 a named value's; nothing else is taken.
  bool onCommand(int source, unsigned command, int code) override;
  // The widgets; in edit mode a frame around each.
  bool draw(qoDraw* draw, int originX, int originY) override;

  // Destroys every widget; the current one is forgotten and its list closed.
  virtual bool clearWidgets();
  // The widgets of the bound controller set, one per entry, in order.
  virtual bool rebuild();
  // The group's widgets in rows from (x, y) within width; answers the
  // bottom of the last row plus kBottomSpace.
  virtual int layoutWidgets(midiStripGroup& widgets, int x, int y, int width);
  // True; adds nothing.
  virtual bool menuNew();
  // A copy of the current widget's entry 8 pixels right and down from the
  // widget; false without a current widget.
  virtual bool menuDuplicate();
  // The current widget's entry out of the set; false without one.
  virtual bool menuDelete();
  virtual bool spareOperation();
  // Module level: the module's definition and port 0, no channel.
  virtual bool bindSystem(const qoRect& rectangle, int origin, const qoRect* area,
                          midiModule* module, mdefCellList* set);
  // Channel level: the port with that index and its channel; a port the
  // module lacks leaves both none and its widgets send nothing.
  virtual bool bindChannel(const qoRect& rectangle, int origin, const qoRect* area,
                           midiModule* module, int port, int channel, mdefCellList* set);
  // The bottom layoutWidgets reaches from (0, 0); nothing is moved.
  virtual int measureHeight(int width);
  // The menu's row: 591 menuNew, 592 menuDuplicate, 593 menuDelete.
  virtual bool onMenuChosen(int item);
  // The current widget takes the value of the list's row, stores and
  // sends it; nothing without a current widget or outside the list.
  virtual bool onChoiceChosen(int item);

  // The gap between rows: the shared skin's margin.
  static int rowGap();

  midiWinDropList menu;      // the edit-mode menu
  qoWinDropList choiceList;  // a widget's named values
  midiStripGroup widgets;    // owned
  qoPoint menuPoint;
  int32_t pageOrigin;
  const qoRect* area;  // not owned; none until bound
  int32_t level;
  mdefDef* definition;        // not owned
  midiModule* module;         // not owned
  int32_t portIndex;
  int32_t channelIndex;
  mdefCellList* set;          // not owned
  midiModulePort* port;       // not owned
  midiModuleChannel* state;   // not owned
  midiGuiCtrl* current;       // not owned; the widget whose list is open
  uint8_t editing;
};
