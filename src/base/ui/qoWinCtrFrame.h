#pragma once

#include <windows.h>

#include <cstdint>

#include "qoBitmap.h"
#include "qoChipList.h"
#include "qoPoint.h"
#include "qoPtrList.h"
#include "qoScrollBar.h"
#include "qoStr.h"
#include "qoWin.h"
#include "qoWinDropList.h"
#include "qoWinEdit.h"

class qoDraw;
class qoDrawView;
class qoFrameGroup;
class qoFrameItem;

// Whatever fills a control frame with its groups: appends them, in display
// order, to the list it is given. The frame neither owns nor deletes the
// builder or the groups.
class qoFrameBuilder {
public:
  virtual ~qoFrameBuilder();
  // mode: the frame's builderMode. The frame's selected tab (selectedTabId)
  // tells a builder of a tabbed frame which groups to give.
  virtual bool fillGroups(qoPtrList<qoFrameGroup*>& groups, int mode) = 0;
};

// A child window showing a vertical stack of drawn item groups (a property
// sheet): an optional strip of picture tabs on top that selects what the
// builder gives, a vertical scroll bar while the stack is taller than the
// window (never with tabs), and an optional side strip with one cell per
// group that collapses or expands it. It routes the mouse to the group and
// the item under it, and offers items an in-place text editor, the mouse
// capture and a drop-down list.
//
// Parts of the window (chips of `parts`, id = part): 0 tab strip,
// 1 content, 2 scroll bar, 3 side strip; a hidden part's chip is disabled.
// Content coordinates are window coordinates moved down by the scroll
// position.
//
// Commands posted to its own window: code 1 a group notified (lParam its
// groupId), 4 the content height changed on a collapse or expansion
// (lParam the groupId), 5 rebuild. Colours come from qoCtrlSkin::instance;
// without a skin nothing is painted. Interface thread only.
class qoWinCtrFrame : public qoWin {
public:
  qoWinCtrFrame();
  // Closes an open drop-down list and editor; groups are not deleted.
  ~qoWinCtrFrame() override;

  // As qoWin's, with the procedure that windowProcAddress answers.
  bool registerClass(HINSTANCE instance) override;
  bool onCreate() override;
  // Commits an open edit first.
  bool onDestroy() override;
  bool onClose() override;
  // The scroll page follows the client height (less the tab strip).
  bool layout() override;
  bool onDraw(qoDrawView& view) override;
  // The drop-down list's choice (id 1, code 201) and code 5 (rebuild).
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // Enter in the editor commits the text and closes the editor.
  bool onEnterKey() override;
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;

  // The item's requested rectangle in window coordinates; false for null.
  virtual bool itemRect(qoFrameItem* item, int& x, int& y, int& w, int& h);
  // Opens the editor over (x, y, w, h) with the item's value text selected
  // and takes the mouse; false for null or when it cannot be created.
  virtual bool beginItemEdit(qoFrameItem* item, int x, int y, int w, int h);
  // Called once the tab strip is placed; true.
  virtual bool onTabStripLaidOut();
  virtual bool layoutSideStrip();
  // Index of the tab under the point; -1 without a tab strip or off the tabs.
  virtual int tabAt(int x, int y);
  // The group whose side cell holds the point; null when none.
  virtual qoFrameGroup* groupAt(int x, int y);
  // Event code 1 double click, 2 press, 3 move, 4 release at a content
  // point; false without a group under the last press.
  virtual bool mouseToGroup(int code, int x, int y, int button, int modifiers);
  virtual bool drawTab(qoDraw& draw, int x, int y, int w, int h, int index);
  // Collapses or expands the group; null answers true. An open edit is
  // ended first, as for rebuild.
  virtual bool toggleGroup(qoFrameGroup* group);
  virtual bool notifyGroup(qoFrameGroup* group);
  virtual bool clearGroups();
  virtual bool addSideGroup(qoFrameGroup* group);
  virtual qoFrameGroup* groupById(int id);
  // Stores the builder (not owned) and rebuilds (ending an open edit).
  virtual bool setBuilder(qoFrameBuilder* fill, int mode);
  // Items call these two around a drag; `captured` tells whether one runs.
  virtual bool captureMouseOnce();
  virtual bool releaseMouseOnce();
  // Posts the rebuild command (code 5) to the frame's own window.
  virtual bool postRebuild();
  // Opens the drop-down list of a choice item below it; false for an item
  // that is no choice field or a list that does not open.
  virtual bool openDropList(qoFrameItem* item);
  // The editor at the item's corner moved by (dx, dy), w x h.
  virtual bool editItemAt(qoFrameItem* item, int dx, int dy, int w, int h);
  virtual bool editItem(qoFrameItem* item);
  // Commits the editor's text to the edited item, closes the editor and
  // lets the mouse go; true.
  virtual bool endItemEdit();
  virtual bool setLayoutModeAll(int mode);
  // Tab pictures: a strip of tabSize-wide cells, tab identifier n at
  // x = n * tabPixels. A file that cannot be read leaves them empty.
  virtual bool setTabStrip(int tabPixels, int minWidth, qoStr picturePath);
  // Cells of cellSize (+2 each way when framed) with margin around them.
  virtual bool setSideStrip(int cellSize, bool framed, int margin);
  // Groups again from the builder, then layoutContent (client height).
  // The builder may free the old groups and a group's layout frees its
  // children, so an open edit is ended first (committed, as when the window
  // is destroyed mid-edit); with the editor already closed the edited item
  // is only forgotten.
  virtual bool rebuild();
  // Measures and places the groups (through their own layout and
  // setBounds) and the parts; answers the content width (0, doing nothing,
  // before the first rebuild). Ends an open edit first, as rebuild does.
  virtual int layoutContent(int visibleHeight);
  // -1 when selectedTab is no valid index.
  virtual int selectedTabId();
  // Selects the first tab with that identifier (index 0 when none).
  virtual int selectTab(int id);
  virtual bool fillGroups(qoFrameBuilder* fill);

  qoFrameBuilder* builder;          // not owned
  int32_t builderMode;              // 1
  qoPtrList<qoFrameGroup*> groups;  // display order; not owned
  qoPtrList<qoFrameGroup*> sideGroups;  // the side strip shows while not empty
  bool tabsShown;                   // set by derived windows
  qoSize tabSize;
  int32_t minContentWidth;
  int32_t selectedTab;              // index into tabIds
  qoPtrList<int32_t> tabIds;        // appended to by other classes
  bool sideShown;                   // set by derived windows
  qoSize sideCell;
  int32_t sideMargin;
  bool sideFramed;
  int32_t headerHeight;             // tab height + 2 with tabs shown
  int32_t sideWidth;
  int32_t scrollWidth;              // 16
  int32_t groupGap;                 // 1, below each group
  int32_t contentWidth;
  int32_t contentHeight;            // counted groups with their gaps
  qoBitmap tabPictures;
  bool captured;                    // the frame holds the mouse capture
  bool layoutBusy;
  int32_t reserved;
  qoFrameGroup* hitGroup;           // took the last press
  qoFrameItem* hitItem;             // its child under the last press
  qoFrameItem* editedItem;
  qoWinDropList dropList;
  qoWinEdit editor;                 // control identifier 2
  qoScrollBar scroll;               // position = first visible content row
  qoChipList parts;
};
