#pragma once
// The base of the pages that show a block of module controllers as
// widgets: a caption naming the block's current type (a press opens the
// list of types), the widgets of the current type's controllers, and
// below them, framed, the widgets of the controllers every type shares.
// The effect pages derive from it and fill the type hooks; the base has
// no type of its own. Widgets only refer to module data, which outlives
// the page. Interface thread only.

#include <cstdint>

#include "midiPageHost.h"
#include "midiStripGroup.h"
#include "midiWinDropList.h"
#include "qoCtrlType7.h"
#include "qoPopupMenu.h"
#include "qoPtrList.h"
#include "qoRect.h"
#include "qoStr.h"
#include "qoWinDropList.h"

class mdefCellList;
class mdefSegMap;
class mdefSegment;
class midiModule;
class qoDraw;
class qoWin;

class midiPageCtrlMap : public midiPageHost {
public:
  // Command numbers the page's lists report with.
  enum { kCommandMenu = 601, kCommandType = 602, kCommandName = 603 };
  // Values of the reserved editing menu's entries.
  enum { kMenuAddMapped = 597, kMenuAddCommon = 598 };
  // Binding levels.
  enum { kLevelModule = 1, kLevelChannel = 2 };
  // Added below the type widgets when there are any.
  static const int kTypeGap = 20;

  midiPageCtrlMap();
  // Destroys every widget.
  ~midiPageCtrlMap() override;

  // ---- Panel overrides
  // The picked widget is forgotten first; with the editing display on a
  // right press opens the editing menu (601). Then a press on the caption
  // opens the type list (602) and answers 1, a press on a widget is the
  // widget's (answer 2 opens its value-name list, 603), elsewhere 0.
  int onMouseDown(qoCtrlEvent* event) override;
  // False, nothing placed, until a deriving page has set the area.
  bool layout() override;
  // layout, so a new rectangle lays the page out.
  bool arrange() override;
  // Edited texts are not the page's; true.
  int onCommandText(int a, int b, qoStr text) override;
  // LOWORD(command) 602 typeChosen, 603 nameChosen, 601 menuCommand with
  // code; other ids go to the panel's group.
  bool onCommand(int source, unsigned command, int code) override;
  // The caption, the frame when there are common widgets, every widget.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // The caption's text from typeCaption.
  virtual bool refresh();

  // ---- Own operations
  // The page's rectangle, from now on laid out; answers layout.
  virtual bool setPageArea(const qoRect& r);
  // The editing menu's row: 597 menuAction1, 598 menuAction2; false for
  // a row outside the menu.
  virtual bool menuCommand(int index);
  // The picked widget takes the list item's value, sends it and marks the
  // document modified; nothing (false) without a picked widget.
  virtual bool nameChosen(int index);
  // Reserved editing actions: nothing; true.
  virtual bool menuAction1();
  virtual bool menuAction2();
  virtual bool menuAction3();
  // Reserved: the picked widget's controller out of the lists; false.
  virtual bool removePicked();
  // The widget gets the rectangle's size at (0, 0).
  virtual bool placeWidget(midiGuiCtrl* widget, const qoRect& r);
  // Destroys every widget, forgets the picked one and closes its list.
  virtual bool clearWidgets();
  // Widgets for typeControllers, then framed ones for commonControllers.
  virtual bool buildWidgets();
  // Places the widgets in rows from (x, y); answers the bottom.
  virtual int flowWidgets(const qoPtrList<midiGuiCtrl*>& widgets, int x, int y, int width);
  // The bottom flowWidgets would reach from (0, 0); nothing moved.
  virtual int flowHeight(const qoPtrList<midiGuiCtrl*>& widgets, int width);
  // The height layout gives the page at that width.
  virtual int pageHeight(int width);
  // Hooks the effect pages fill; the base's defaults are a page without a
  // type.
  // The caption shows typeCaption and the window redraws.
  virtual bool typeChosen(qoWin* window, int row);
  virtual int currentTypeRow();    // 0
  virtual qoStr typeCaption();     // ""
  // The definition's first segment of the level (system or channel); none
  // for other levels or without a module.
  virtual const mdefSegment* firstEntryOfLevel();
  virtual int spareTypeQuery();    // 0
  virtual bool setPicked(midiGuiCtrl* widget);  // false
  virtual const mdefCellList* typeControllers();    // none
  virtual const mdefCellList* commonControllers();  // none

  // The shared skin's margin and caption height (4 and 20 without a skin).
  static int skinMargin();
  static int skinCaptionHeight();

  midiWinDropList menuList;  // the reserved editing menu
  midiStripGroup strip;      // owns every widget of the page
  qoRect frame;              // the common widgets' area, set by layout
  qoCtrlType7 caption;
  qoWinDropList typeList;
  qoWinDropList nameList;
  int32_t captionWidth;  // 200
  int32_t level;         // kLevelModule, kLevelChannel; 0 unbound
  const mdefSegMap* nameMap;  // not owned
  midiModule* module;         // not owned
  int32_t portIndex;
  int32_t channel;
  bool hasArea;  // a deriving page has set the page's area
  qoPtrList<midiGuiCtrl*> typeWidgets;    // not owning: the strip owns them
  qoPtrList<midiGuiCtrl*> commonWidgets;  // likewise
  midiGuiCtrl* picked;  // the widget whose value-name list is open; none
  qoPopupMenu menu;
  uint8_t editDisplay;  // 0; nothing turns it on
};
