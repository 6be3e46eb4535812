/*
 * Keeps a stack of groups supplied by a builder, measures, places and paints it, and turns mouse
 * input into events for the group and child under the pointer. rebuild refills the group list and
 * recreates the part chips; layoutContent then sizes the groups and decides which parts are
 * enabled, and drawing and hit tests read those chips. A press or double click stores hitGroup and
 * hitItem, and later events use that pair until a captured release or a layout clears it. One
 * captured flag serves scroll drags, item drags and the open editor, so the handlers tell these
 * apart by editor.hwnd and scroll.dragging.
 */
#include "qoWinCtrFrame.h"

#include "qoArea.h"
#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoFrameChoice.h"
#include "qoFrameGroup.h"
#include "qoFrameItem.h"
#include "qoTextScan.h"

// The parts of the window, by chip id.
static const int kPartTabs = 0;
static const int kPartContent = 1;
static const int kPartScroll = 2;
static const int kPartSide = 3;

static const int kEditorId = 2;
static const int kDropListId = 1;
static const int kCodeHeightChanged = 4;
static const int kCodeRebuild = 5;
static const int kCodeEdited = 3;
static const int kKindChoice = 6;

// Event codes of qoFrameItem::dispatchPointer.
static const int kEventDoubleClick = 1;
static const int kEventPress = 2;
static const int kEventMove = 3;
static const int kEventRelease = 4;

qoFrameBuilder::~qoFrameBuilder() {}

// A group takes part in layout, drawing and hits.
static bool counts(qoFrameGroup* group) { return group->expanded && !group->suppressed; }

// Called before the frame's items may be freed: a builder's fill may delete
// the groups it gave last time, and every group's layout deletes the children
// it owns and makes new ones, so editedItem would point at a freed item that
// the next endItemEdit (a press, or the frame's destruction) writes into.
// An open edit is ended the way it is ended for a window destroyed
// mid-edit (onDestroy -> endItemEdit): the typed text is committed to the
// item while it still lives, the group is told (code 3), the editor closes
// and the mouse is let go. With the editor already closed (Enter keeps
// editedItem) only the pointer is dropped, so that a drag's capture stays.
static void endEditBeforeItemsGo(qoWinCtrFrame& frame) {
  if (frame.editor.hwnd) {
    frame.endItemEdit();
  } else {
    frame.editedItem = nullptr;
  }
}

// The enabled flag set here is what partVisible reads later. Callers hide a part by passing false
// with an all-zero rectangle. False comes back only when the chip does not exist.
static bool placePart(qoChipList& parts, int id, bool visible, int x, int y, int w, int h) {
  qoArea* part = parts.chipByIndex(id);
  if (!part) return false;
  part->position.set(x, y);
  part->size.set(w, h);
  part->enabled = visible ? 1 : 0;
  return true;
}

// Also false when the chip does not exist, so code that got true here may use chipByIndex for the
// same id without a null check.
static bool partVisible(qoChipList& parts, int id) {
  qoArea* part = parts.chipByIndex(id);
  return part && part->enabled;
}

qoWinCtrFrame::qoWinCtrFrame()
    : builder(nullptr),
      builderMode(1),
      tabsShown(false),
      minContentWidth(0),
      selectedTab(0),
      sideShown(false),
      sideMargin(0),
      sideFramed(false),
      headerHeight(0),
      sideWidth(0),
      scrollWidth(16),
      groupGap(1),
      contentWidth(0),
      contentHeight(0),
      captured(false),
      layoutBusy(false),
      reserved(0),
      hitGroup(nullptr),
      hitItem(nullptr),
      editedItem(nullptr) {
  className = "qoWinCtrFrame";
  // WS_CLIPCHILDREN keeps the frame's own painting from running over the child editor control.
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  exStyle = 0;
  storedSize.set(32, 200);
  tabSize.set(0, 0);
  sideCell.set(0, 0);
}

qoWinCtrFrame::~qoWinCtrFrame() {
  // The list is a top-level window: it would outlive the frame otherwise.
  dropList.destroyWindow();
  editor.destroyWindow();
}

bool qoWinCtrFrame::registerClass(HINSTANCE inst) {
  return registerClassWith(inst, windowProcAddress());
}

bool qoWinCtrFrame::onCreate() {
  qoWin::onCreate();
  recalcContent(true);
  return true;
}

// The edit ends before the base class handles the destruction, so the editor's text is read and
// handed to its item first.
bool qoWinCtrFrame::onDestroy() {
  endItemEdit();
  return qoWin::onDestroy();
}

bool qoWinCtrFrame::onClose() { return destroyWindow(); }

// Refreshes only the scroll page and does not measure the groups again. With tabs, a client height
// of 300 and a headerHeight of 34 give a page of 266.
bool qoWinCtrFrame::layout() {
  qoWin::layout();
  int header = tabIds.count() > 0 ? headerHeight : 0;
  scroll.setPage(clientSize.height - header);
  return true;
}

// Paints back to front: background, content edges, side strip, groups, scroll bar, tab strip. A
// later part covers whatever a group paints beneath it, so the order matters.
bool qoWinCtrFrame::onDraw(qoDrawView& view) {
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  qoDraw* target = view.target();
  if (!skin || !target) return true;
  qoDraw& d = *target;
  view.fill(skin->faceColour, 0);
  // Without chips nothing has been laid out yet, so the background is all there is to paint.
  if (parts.chips.count() == 0) return true;
  int clientHeight = view.height();
  COLORREF base = skin->baseColour;

  qoArea* content = parts.chipByIndex(kPartContent);
  // contentHeight is 0 when no group is expanded and unsuppressed, and the edge lines are then
  // left out. The right edge lies inside the content: at x 0 and width 200 it covers columns 198
  // and 199.
  if (contentHeight > 0 && content) {
    int left = content->position.x;
    int right = content->position.x + content->size.width - 2;
    d.fillBox(left, 0, 2, clientHeight, 0x0A0A0A, 2);
    if (partVisible(parts, kPartScroll)) {
      d.fillBox(right, 0, 2, clientHeight, (COLORREF)colorAddClamped(base, -40), 0);
    } else {
      d.fillBox(right, 0, 2, clientHeight, 0x0A0A0A, 2);
    }
  }

  if (partVisible(parts, kPartSide)) {
    qoArea* side = parts.chipByIndex(kPartSide);
    d.fillBox(side->position.x, side->position.y, side->size.width, side->size.height, base, 0);
    d.fillBox(side->position.x, side->position.y, 1, side->size.height, skin->highlightColour, 0);
    // Collapsed groups keep their cell, because a press on that cell is what expands them again.
    // Only suppressed groups are skipped, as in layoutSideStrip and groupAt.
    for (int i = 0; i < groups.count(); ++i) {
      if (!groups.get(i)->suppressed) groups.get(i)->drawIconCell(d, 0, 0);
    }
  }

  for (int i = 0; i < groups.count(); ++i) {
    if (counts(groups.get(i))) groups.get(i)->drawAll(d, 0, scroll.position);
  }

  if (partVisible(parts, kPartScroll)) {
    qoArea* bar = parts.chipByIndex(kPartScroll);
    scroll.drawVertical(d, bar->position.x, bar->position.y, bar->size.width, bar->size.height,
                        base, (COLORREF)colorAddClamped(base, 40));
    d.fillBox(bar->position.x - 1, bar->position.y, 1, bar->size.height, skin->shadowColour, 0);
  }

  if (partVisible(parts, kPartTabs)) {
    qoArea* strip = parts.chipByIndex(kPartTabs);
    int top = strip->position.y;
    int height = strip->size.height;
    d.fillBox(0, top, view.width(), height, base, 0);
    d.fillBox(0, top + height - 1, view.width(), 1, skin->highlightColour, 0);
    // tabAt divides by the same tabSize.width, so a change to the step between tabs here has to be
    // made there too.
    int x = strip->position.x;
    for (int i = 0; i < tabIds.count(); ++i) {
      drawTab(d, x, top, tabSize.width, tabSize.height, i);
      x += tabSize.width;
    }
  }
  return true;
}

// For the drop list, lParam is the chosen index. It is applied to the choice before the group is
// told, so the group's hook can already read the new value. The target is the item of the last
// press; if a layout has cleared hitItem meanwhile, the choice is ignored.
bool qoWinCtrFrame::onCommand(WPARAM wParam, LPARAM lParam) {
  int code = HIWORD(wParam);
  if (LOWORD(wParam) == kDropListId && code == qoDropListChosen) {
    if (hitItem && hitItem->kind == kKindChoice) {
      qoFrameChoice* choice = dynamic_cast<qoFrameChoice*>(hitItem);
      if (choice) choice->setSelectedIndex((int)lParam);
    }
    if (hitGroup && hitItem) hitGroup->onChildChanged(hitItem->id, code, (int)lParam);
    redrawIfVisible();
    return true;
  }
  if (code == kCodeRebuild) return rebuild();
  return true;
}

// Commits as endItemEdit does but leaves editedItem set. The closed editor then tells
// endEditBeforeItemsGo that only the pointer has to be dropped.
bool qoWinCtrFrame::onEnterKey() {
  if (editor.hwnd && editedItem) {
    editedItem->setValueText(editor.currentText());
    if (editedItem->parent) editedItem->parent->onChildChanged(editedItem->id, kCodeEdited, 0);
  }
  editor.destroyWindow();
  releaseMouseOnce();
  redrawIfVisible();
  return true;
}

// The group and child under a content point, kept for the events that
// follow the press.
static void hitAt(qoPtrList<qoFrameGroup*>& groups, int x, int cy, qoFrameGroup*& group,
                  qoFrameItem*& item) {
  group = nullptr;
  item = nullptr;
  for (int i = 0; i < groups.count(); ++i) {
    qoFrameGroup* g = groups.get(i);
    // The first match in display order wins. childAt takes a point relative to the group's corner:
    // content row 55 in a group at row 40 becomes 15. When it answers null, the group alone is the
    // target.
    if (counts(g) && g->contains(x, cy)) {
      group = g;
      item = g->childAt(x - g->pos.x, cy - g->pos.y);
      return;
    }
  }
}

bool qoWinCtrFrame::onDoubleClick(int x, int y, int button, int modifiers) {
  if (editor.hwnd || captured) return false;
  qoArea* part = parts.chipAt(x, y);
  // Windows sends a double-click message in place of the second press, so toggling here as well
  // makes two quick clicks count as two toggles.
  if (part && part->id == kPartSide) return toggleGroup(groupAt(x, y));
  // Content coordinates, as for a press, so that the item sees the same
  // point whatever the scroll position.
  int cy = y + scroll.position;
  hitAt(groups, x, cy, hitGroup, hitItem);
  return mouseToGroup(kEventDoubleClick, x, cy, button, modifiers);
}

bool qoWinCtrFrame::onButtonDown(int x, int y, int button, int modifiers) {
  // Captured with an open editor means an edit is running: a press inside the editor's rectangle
  // is left alone, and one outside commits the edit and is used up by that. The right and bottom
  // edges are exclusive, so an editor at x 10 with width 100 covers 10 to 109. Captured without an
  // editor means a drag is running, and further presses are ignored.
  if (captured) {
    if (!editor.hwnd) return false;
    if (editor.storedPosition.x <= x && x < editor.storedPosition.x + editor.storedSize.width &&
        editor.storedPosition.y <= y && y < editor.storedPosition.y + editor.storedSize.height) {
      return false;
    }
    return endItemEdit();
  }
  qoArea* part = parts.chipAt(x, y);
  int id = part ? part->id : -1;
  if (id == kPartTabs) {
    int t = tabAt(x, y);
    if (t < 0) return true;
    // Set before rebuild, because a builder may ask selectedTabId which groups to give.
    selectedTab = t;
    rebuild();
    redrawIfVisible();
    return true;
  }
  if (id == kPartScroll) {
    scroll.beginDrag(y);
    // With the capture, moves and the release still arrive when the pointer leaves the window
    // during the drag.
    captureMouseOnce();
    redrawIfVisible();
    return true;
  }
  if (id == kPartSide) return toggleGroup(groupAt(x, y));
  // Reached for the content part and for points on no part. At scroll position 120, a press at
  // window row 30 is content row 150.
  int cy = y + scroll.position;
  hitAt(groups, x, cy, hitGroup, hitItem);
  return mouseToGroup(kEventPress, x, cy, button, modifiers);
}

bool qoWinCtrFrame::onButtonUp(int x, int y, int button, int modifiers) {
  // A release without capture changes nothing, so hitItem survives a plain click and a drop list's
  // later answer can still find it.
  if (editor.hwnd || !captured) return false;
  if (scroll.dragging) {
    scroll.endDrag();
    releaseMouseOnce();
    redrawIfVisible();
    return true;
  }
  // The release goes out before the pair is cleared, since mouseToGroup needs hitGroup. The
  // capture is not let go here; an item that took it calls releaseMouseOnce itself.
  mouseToGroup(kEventRelease, x, y + scroll.position, button, modifiers);
  hitGroup = nullptr;
  hitItem = nullptr;
  return true;
}

// Moves matter only during a drag. While the editor is open the capture belongs to the edit, so
// they are dropped as well.
bool qoWinCtrFrame::onMouseMove(int x, int y, int modifiers) {
  if (editor.hwnd || !captured) return false;
  if (scroll.dragging) {
    qoArea* bar = parts.chipByIndex(kPartScroll);
    scroll.dragTo(bar ? bar->size.height : 0, y);
    redrawIfVisible();
    return true;
  }
  return mouseToGroup(kEventMove, x, y + scroll.position, 0, modifiers);
}

// The inverse of the shift made for a press: content row 150 at scroll position 120 gives window
// row 30. For a null item the outputs are left unwritten.
bool qoWinCtrFrame::itemRect(qoFrameItem* item, int& x, int& y, int& w, int& h) {
  if (!item) return false;
  x = item->requestedPos.x;
  y = item->requestedPos.y - scroll.position;
  w = item->requestedSize.width;
  h = item->requestedSize.height;
  return true;
}

bool qoWinCtrFrame::beginItemEdit(qoFrameItem* item, int x, int y, int w, int h) {
  if (!item) return false;
  // Placed and filled before the window check, so an editor that is already open is moved to the
  // new item and reused.
  editor.moveResize(x, y, w, h, true);
  editor.setTitle(item->valueText());
  if (!editor.hwnd) {
    if (!editor.createChild(instance, hwnd, kEditorId)) return false;
    editor.setFont("MS UI Gothic", 10, 0, 0);
  }
  // Stored only once the editor exists, so a failed creation leaves editedItem as it was.
  editedItem = item;
  editor.setFocus();
  SendMessageA(editor.hwnd, EM_SETSEL, 0, -1);
  // The capture brings a press outside the editor to this frame, where onButtonDown ends the edit.
  captureMouseOnce();
  return true;
}

bool qoWinCtrFrame::onTabStripLaidOut() { return true; }

// Stacks one cell per unsuppressed group, leaving no hole for a suppressed one. With the strip at
// row 0, a margin of 4 and cells 24 high, the cells start at rows 4, 32 and 60.
bool qoWinCtrFrame::layoutSideStrip() {
  qoArea* side = parts.chipByIndex(kPartSide);
  if (!side) return true;
  int x = side->position.x + sideMargin;
  int y = side->position.y + sideMargin;
  for (int i = 0; i < groups.count(); ++i) {
    qoFrameGroup* group = groups.get(i);
    if (group->suppressed) continue;
    group->iconRect.set(x, y, sideCell.width, sideCell.height);
    y += sideCell.height + sideMargin;
  }
  return true;
}

int qoWinCtrFrame::tabAt(int x, int) {
  if (!partVisible(parts, kPartTabs) || tabSize.width <= 0) return -1;
  int along = x - parts.chipByIndex(kPartTabs)->position.x;
  // Checked before dividing: the division truncates toward zero.
  if (along < 0) return -1;
  // With tabs 32 wide, a distance of 70 gives index 2, which becomes -1 when there are only two
  // tabs.
  int t = along / tabSize.width;
  return t < tabIds.count() ? t : -1;
}

// Takes plain window coordinates: the side strip does not scroll, so callers must not add the
// scroll position.
qoFrameGroup* qoWinCtrFrame::groupAt(int x, int y) {
  for (int i = 0; i < groups.count(); ++i) {
    qoFrameGroup* group = groups.get(i);
    if (!group->suppressed && group->iconContains(x, y)) return group;
  }
  return nullptr;
}

// The item gets the event first, relative to its own corner; the group gets it when there is no
// item or the item declines. The answer is true once a group was under the press, whether or not
// anyone used the event.
bool qoWinCtrFrame::mouseToGroup(int code, int x, int y, int button, int modifiers) {
  if (!hitGroup) return false;
  bool taken = false;
  if (hitItem) {
    taken = hitItem->dispatchPointer(code, x - hitItem->pos.x, y - hitItem->pos.y, button,
                                     modifiers);
  }
  // hitGroup may have been cleared by what the item did (a rebuild).
  if (!taken && hitGroup) {
    hitGroup->dispatchPointer(code, x - hitGroup->pos.x, y + headerHeight - hitGroup->pos.y,
                              button, modifiers);
  }
  redrawIfVisible();
  return true;
}

bool qoWinCtrFrame::drawTab(qoDraw& d, int x, int y, int w, int h, int index) {
  if (index < 0 || index >= tabIds.count()) return true;
  int id = tabIds.get(index);
  // The picture cell is picked by tab identifier, not by index: identifier 3 with w 32 starts at x
  // 96. For the selected tab the order is panel, picture, frame, so the picture covers the panel
  // and the frame stays on top.
  if (index == selectedTab) {
    d.roundPanelSmall(x + 1, y + 1, w - 2, h - 2, 0xFFFFFF, 0);
    d.blit(x, y, &tabPictures, w * id, 0, w, h, 105, 100, 0);
    d.roundFrame3dSmall(x + 1, y + 1, w - 2, h - 2, 0x646464, 0);
  } else {
    d.blit(x, y, &tabPictures, w * id, 0, w, h, 105, 100, 0x787878);
  }
  return true;
}

bool qoWinCtrFrame::toggleGroup(qoFrameGroup* group) {
  if (!group) return true;
  endEditBeforeItemsGo(*this);
  group->expanded = !group->expanded;
  // Compared after the layout to see whether the height moved. Expanding a group 60 high with a
  // gap of 1 normally adds 61, and the owner is then told by command; with an unchanged height a
  // redraw is enough.
  int before = contentHeight;
  layoutContent(clientSize.height);
  if (contentHeight == before) {
    redrawIfVisible();
  } else {
    postOwnCommand(kCodeHeightChanged, group->groupId);
  }
  return true;
}

bool qoWinCtrFrame::notifyGroup(qoFrameGroup* group) {
  if (group) postOwnCommand(1, group->groupId);
  return true;
}

// Both lists go together, so after a rebuild the side strip shows only if addSideGroup was called
// again before layoutContent runs.
bool qoWinCtrFrame::clearGroups() {
  groups.clear();
  sideGroups.clear();
  return true;
}

// This list only decides whether the side strip shows; its cells are laid out, drawn and hit
// through groups.
bool qoWinCtrFrame::addSideGroup(qoFrameGroup* group) {
  sideGroups.append(group);
  return true;
}

qoFrameGroup* qoWinCtrFrame::groupById(int id) {
  for (int i = 0; i < groups.count(); ++i) {
    if (groups.get(i)->groupId == id) return groups.get(i);
  }
  return nullptr;
}

// A null builder is allowed: fillGroups then adds nothing and the frame ends up without groups.
bool qoWinCtrFrame::setBuilder(qoFrameBuilder* fill, int mode) {
  builder = fill;
  builderMode = mode;
  rebuild();
  return true;
}

// Repeated calls take the capture once. The flag is set even without a window, in which case
// SetCapture is skipped.
bool qoWinCtrFrame::captureMouseOnce() {
  if (!captured) {
    captured = true;
    if (hwnd) SetCapture(hwnd);
  }
  return true;
}

// ReleaseCapture acts on whichever window of the thread holds the capture, so it is called only
// when the frame took it. That lets endItemEdit call this unconditionally.
bool qoWinCtrFrame::releaseMouseOnce() {
  if (captured) {
    ReleaseCapture();
    captured = false;
  }
  return true;
}

// Posted rather than run at once, so an item or group can ask for a rebuild from its own event
// handler and still exist when that handler returns. onCommand runs the rebuild later.
bool qoWinCtrFrame::postRebuild() {
  if (hwnd) {
    // The code sits in the high word: commandId 7 gives 0x00050007. The cast to 16 bits keeps a
    // negative commandId from spilling into the code.
    PostMessageA(hwnd, WM_COMMAND, (WPARAM)(uint16_t)commandId + ((WPARAM)kCodeRebuild << 16), 0);
  }
  return true;
}

// The list gets the item's choices with the current value preselected. Its answer comes back as a
// command with kDropListId, and onCommand applies it to hitItem.
bool qoWinCtrFrame::openDropList(qoFrameItem* item) {
  qoFrameChoice* choice = item && item->kind == kKindChoice ? dynamic_cast<qoFrameChoice*>(item)
                                                            : nullptr;
  if (!choice) return false;
  dropList.choices.assign(choice->choices);
  dropList.choices.selectByValue(choice->valueText());
  int x = 0, y = 0, w = 0, h = 0;
  itemRect(item, x, y, w, h);
  return dropList.openAtPoint(this, this, kDropListId, x, y, w, h);
}

bool qoWinCtrFrame::editItemAt(qoFrameItem* item, int dx, int dy, int w, int h) {
  int x = 0, y = 0, iw = 0, ih = 0;
  if (!itemRect(item, x, y, iw, ih)) return false;
  return beginItemEdit(item, x + dx, y + dy, w, h);
}

bool qoWinCtrFrame::editItem(qoFrameItem* item) {
  int x = 0, y = 0, w = 0, h = 0;
  if (!itemRect(item, x, y, w, h)) return false;
  return beginItemEdit(item, x, y, w, h);
}

bool qoWinCtrFrame::endItemEdit() {
  // Taken off before the change hook runs: a hook that rebuilds the frame
  // then finds no edit to end a second time.
  qoFrameItem* item = editedItem;
  editedItem = nullptr;
  if (editor.hwnd && item) {
    // The item holds the new value before its group hears of the change, so the hook can read it.
    item->setValueText(editor.currentText());
    if (item->parent) item->parent->onChildChanged(item->id, kCodeEdited, 0);
  }
  // These run even when no edit is open, so calling this during a drag lets go of that drag's
  // capture. Code that must spare a drag goes through endEditBeforeItemsGo.
  editor.destroyWindow();
  releaseMouseOnce();
  redrawIfVisible();
  return true;
}

bool qoWinCtrFrame::setLayoutModeAll(int mode) {
  for (int i = 0; i < groups.count(); ++i) groups.get(i)->setLayoutMode(mode);
  return true;
}

// tabsShown has to be set before this call, because headerHeight is worked out here: 32-pixel tabs
// give 34, or 0 while tabs are off.
bool qoWinCtrFrame::setTabStrip(int tabPixels, int minWidth, qoStr picturePath) {
  tabPictures.loadFile(picturePath);
  minContentWidth = minWidth;
  tabSize.set(tabPixels, tabPixels);
  headerHeight = tabsShown ? tabPixels + 2 : 0;
  return true;
}

// sideShown has to be set before this call. A framed cell of 24 becomes 26, and with a margin of 4
// on both sides sideWidth is 34.
bool qoWinCtrFrame::setSideStrip(int cellSize, bool framed, int margin) {
  sideMargin = margin;
  sideFramed = framed;
  int side = framed ? cellSize + 2 : cellSize;
  sideCell.set(side, side);
  sideWidth = sideShown ? sideCell.width + 2 * margin : 0;
  return true;
}

bool qoWinCtrFrame::rebuild() {
  endEditBeforeItemsGo(*this);
  // Emptied before the builder runs, because builders append and the old groups would otherwise
  // stay in the stack.
  clearGroups();
  fillGroups(builder);
  // layoutContent does nothing while there are no chips, so all four are made, with empty
  // rectangles, before it is called.
  parts.clear();
  for (int id = kPartTabs; id <= kPartSide; ++id) parts.addChip(id, 0, 0, 0, 0);
  layoutContent(clientSize.height);
  return true;
}

// Works in two passes over the groups: the first measures them and finds the widest, the second
// places them all at that common width. The parts are then set side by side from the left:
// content, scroll bar, side strip.
int qoWinCtrFrame::layoutContent(int visibleHeight) {
  // With no tabs the first line gives -1 and the second raises it to 0, so selectedTab is not
  // negative afterwards. It may still be no valid index, which selectedTabId checks.
  if (selectedTab >= tabIds.count()) selectedTab = tabIds.count() - 1;
  if (selectedTab < 0) selectedTab = 0;
  if (parts.chips.count() == 0) return 0;

  // A group's layout deletes the children it owns and makes new ones: the
  // item under the last press, and the edited one, may be gone.
  endEditBeforeItemsGo(*this);
  layoutBusy = true;
  hitGroup = nullptr;
  hitItem = nullptr;
  contentHeight = 0;
  contentWidth = minContentWidth;
  // Each group starts from the minimum width and may widen itself in its layout. With a minimum of
  // 150 and groups answering 150 and 210, all are placed 210 wide.
  for (int i = 0; i < groups.count(); ++i) groups.get(i)->extentWidth = contentWidth;
  // Measuring and placing are the group's own (virtual) operations, so a
  // group kind that overrides them is asked.
  for (int i = 0; i < groups.count(); ++i) {
    qoFrameGroup* group = groups.get(i);
    if (!counts(group)) continue;
    group->layout();
    if (group->extentWidth > contentWidth) contentWidth = group->extentWidth;
    // The gap is added after the last group too: heights 50 and 30 with a gap of 1 make 82.
    contentHeight += group->extentHeight + groupGap;
  }
  for (int i = 0; i < groups.count(); ++i) groups.get(i)->setOwnerFrame(this);

  bool tabs = tabIds.count() > 0;
  int y = 0;
  if (tabsShown && tabs) {
    placePart(parts, kPartTabs, true, 0, 0, contentWidth, headerHeight);
    y = headerHeight;
    onTabStripLaidOut();
  } else {
    placePart(parts, kPartTabs, false, 0, 0, 0, 0);
  }
  for (int i = 0; i < groups.count(); ++i) {
    qoFrameGroup* group = groups.get(i);
    if (!counts(group)) continue;
    group->setBounds(0, y, contentWidth, group->extentHeight);
    y += group->extentHeight + groupGap;
  }

  // Scrolling starts only when the stack is strictly taller than the window: 420 in 300 gives
  // total 420 and page 300.
  if (!tabsShown && visibleHeight < contentHeight) {
    scroll.setTotal(contentHeight);
    scroll.setPage(visibleHeight);
  } else {
    // The zero total hides the scroll bar below, and the zero position keeps drawing and hit tests
    // from staying shifted by an earlier scroll.
    scroll.total = 0;
    scroll.page = 0;
    scroll.position = 0;
  }

  if (tabs && contentWidth < minContentWidth) contentWidth = minContentWidth;
  int x = 0;
  placePart(parts, kPartContent, true, 0, headerHeight, contentWidth, visibleHeight);
  x += contentWidth;
  if (scroll.total != 0 && scrollWidth > 0) {
    placePart(parts, kPartScroll, true, x, headerHeight, scrollWidth, visibleHeight);
    x += scrollWidth;
    // Widened only after the groups and the content part have been placed, so the answer covers
    // the whole window: 210 of content, 16 of scroll bar and a 34 wide side strip give 260.
    contentWidth += scrollWidth;
  } else {
    placePart(parts, kPartScroll, false, 0, 0, 0, 0);
  }
  if (sideShown && sideGroups.count() > 0) {
    placePart(parts, kPartSide, true, x, 0, sideWidth, visibleHeight);
    contentWidth += sideWidth;
    layoutSideStrip();
  } else {
    placePart(parts, kPartSide, false, 0, 0, 0, 0);
  }
  layoutBusy = false;
  return contentWidth;
}

int qoWinCtrFrame::selectedTabId() {
  if (selectedTab < 0 || selectedTab >= tabIds.count()) return -1;
  return tabIds.get(selectedTab);
}

// Changes only the index; the groups on show stay the same until the next rebuild. Answers -1 when
// there are no tabs at all.
int qoWinCtrFrame::selectTab(int id) {
  selectedTab = 0;
  for (int i = 0; i < tabIds.count(); ++i) {
    if (tabIds.get(i) == id) {
      selectedTab = i;
      break;
    }
  }
  return selectedTabId();
}

bool qoWinCtrFrame::fillGroups(qoFrameBuilder* fill) {
  if (fill) fill->fillGroups(groups, builderMode);
  return true;
}
