#pragma once
// The workstation's window sets of effect-set editors: each editor edits
// one position of an effect set (suFxSet) and is found by the unit there
// (its entry). The set owns its editors outright (they do not delete
// themselves): an editor it closes leaves the open list at once, so it can
// no longer be found, and waits in the closed list until a later acquire
// finds its window gone; the set's destructor deletes both lists. An
// editor whose window the user closed stays in the open list and is opened
// again by the next request for its entry.
//
// suGuiwWinSetFxPanel opens the plain editor (the rack's AUX and MST sets),
// suGuiwWinSetFx the part editor of a player's inserts (INS), and
// suGuiwWinSetFxB the send editor of a send place (SND). Interface thread
// only; failures log "E:suGuiwWinSetFxPanel:<line>".

#include <vector>

#include "qoPtrList.h"
#include "qoStr.h"
#include "suGuiwWinSet.h"

class qoWin;
class suFx;
class suFxSet;
class suGuiwFxSetEd;
class suVqsInst;
class suWs;

class suGuiwWinSetFxPanel : public suGuiwWinSet {
public:
  suGuiwWinSetFxPanel();
  // The open editors, then those still waiting in the closed list.
  ~suGuiwWinSetFxPanel() override;

  // purgeClosed; a null window is made by createWindow and added; a window
  // whose native window exists is restored and activated. The window (null
  // when none could be made).
  virtual suGuiwFxSetEd* acquire(suGuiwFxSetEd* window);
  // The editor of the unit at index of container: found or acquired,
  // configured (value1 the type key, value2 the channel mode, flag1 "no
  // effect" offered, flag2 the creation flag) and shown under parent. Null
  // for an empty position or a failed open.
  virtual suGuiwFxSetEd* openEntry(qoWin* parent, suWs* ws, const qoStr& title, suFxSet* container,
                                   int index, int value1, int value2, bool flag1, bool flag2);
  // Opens the window under parent (the controller's main window when
  // null); on failure the window is closed and the answer is null.
  virtual suGuiwFxSetEd* showWindow(qoWin* parent, suGuiwFxSetEd* window);
  // Deletes every closed editor whose window is gone, from the last. True.
  virtual bool purgeClosed();
  // Out of the open list, not deleted; null outside the list.
  virtual suGuiwFxSetEd* takeAt(int index);
  // The first open editor of the unit; null for a null unit or none.
  virtual suGuiwFxSetEd* findBySubject(const suFx* entry) const;
  // A new editor of the set's class, not yet open, owned by the set.
  virtual suGuiwFxSetEd* createWindow();
  // close for every open editor, from the last. True.
  virtual bool closeAll();
  // Closes every open editor that edits one of the sets.
  virtual bool closeForContainer(const std::vector<const suFxSet*>& holder);
  // Destroys the window, moves the editor from the open to the closed list
  // and forgets its unit. False for null or an editor not open here.
  virtual bool close(suGuiwFxSetEd* window);
  virtual bool closeBySubject(const suFx* entry);
  virtual bool refreshTitles();
  // Every open editor whose window is visible redraws. True.
  virtual bool redrawAll();

  int closedCount() const { return closed.count(); }

protected:
  const void* keyOf(const guiWinTool* window) const override;
  guiWinTool* create(const void* key) override;
  // The editor the set makes; the plain one here.
  virtual suGuiwFxSetEd* makeEditor();
  bool fail(int line) const;

  qoPtrList<guiWinTool*> closed;
};

// The editors of a player's inserts (the player stands for its part
// setting, whose effect sets they are).
class suGuiwWinSetFx : public suGuiwWinSetFxPanel {
public:
  suGuiwWinSetFx();
  ~suGuiwWinSetFx() override;

  // The editor of the unit at index of the player's inserts; null for an
  // empty position or a failed open.
  virtual suGuiwFxSetEd* openOwnerEntry(qoWin* parent, suWs* ws, const qoStr& title,
                                        suVqsInst* owner, int index);
  // Every open editor of the player closed, from the last. True.
  virtual bool closeAllForOwner(const suVqsInst* owner);
  virtual bool refreshTitlesForOwner(const suVqsInst* owner);

protected:
  suGuiwFxSetEd* makeEditor() override;
};

// The editors of the workstation's send places 1 to 3: one per place (the
// place stands for the owner), an empty place included.
class suGuiwWinSetFxB : public suGuiwWinSetFxPanel {
public:
  suGuiwWinSetFxB();
  ~suGuiwWinSetFxB() override;

  // The first open editor of the place, else null.
  virtual suGuiwFxSetEd* findByOwner(int place) const;
  // The place's editor, found or acquired, opened on the workstation's
  // send set and shown; null for a place outside 1..3 or a failed open.
  virtual suGuiwFxSetEd* openForOwner(qoWin* parent, suWs* ws, const qoStr& title, int place);

protected:
  suGuiwFxSetEd* makeEditor() override;
};
