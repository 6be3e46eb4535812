#pragma once
// The workstation's window set of main-parameter windows ("AUDIO CH"): at
// most one window per channel player. Its windows are never deleted while
// the set lives: a window whose native window is destroyed leaves the open
// list for the recycle list, and the next request for any player takes it
// from there. The recycle list is unordered (taking one out moves the last
// into its place). Whatever the set still holds when it goes is deleted
// then. Interface thread only.

#include <vector>

#include "qoStr.h"
#include "suGuiwWinSet.h"

class qoWin;
class suGuiwMainParam;
class suVqsInst;
class suWs;

class suGuiwWinSetParam : public suGuiwWinSet {
public:
  suGuiwWinSetParam();
  // The open windows destroyed, then every window object deleted.
  ~suGuiwWinSetParam() override;

  // The first recycled window (the last one takes its place), else a new
  // one; neither is in the open list nor open. Null when none can be made.
  virtual suGuiwMainParam* obtainWindow();
  // The player's window: when its window exists it is restored and
  // activated; else attach(ws, player, player's channel name, title, flag)
  // and its window created under parent (the controller's main window when
  // null). Null for a null player or a failed creation (the window is then
  // removed and deleted). (openParams)
  virtual suGuiwMainParam* openParams(qoWin* parent, suWs* ws, suVqsInst* player, const qoStr& title,
                                      bool chooser);
  // The player's window, else null (findBySubject).
  virtual suGuiwMainParam* findWindow(const suVqsInst* player) const;
  // closeBySubject for every window, from the last. True.
  virtual bool closeAll();
  // Destroys the player's window (which then goes to the recycle list; one
  // never opened goes there at once). False when the player has none.
  virtual bool closeBySubject(const suVqsInst* player);
  // The player's window out of the open list into the recycle list. False
  // when the player has none.
  virtual bool recycleBySubject(const suVqsInst* player);
  // The channel windows keep their controls themselves: true.
  virtual bool resyncAll();
  // The player's windows take its current channel name again. True.
  virtual bool refreshTitleBySubject(const suVqsInst* player);
  // Every open window redraws when visible. True.
  virtual bool redrawAll();

  int recycledCount() const { return (int)m_recycled.size(); }
  suGuiwMainParam* recycledAt(int index) const;

  // The list operations keep each window's record of the set that holds
  // it; a window held by the set is not deleted when its window goes.
  bool insertAt(int index, guiWinTool* window) override;
  bool removeAt(int index) override;
  bool detach(guiWinTool* window) override;

protected:
  const void* keyOf(const guiWinTool* window) const override;
  guiWinTool* create(const void* key) override;

private:
  std::vector<suGuiwMainParam*> m_recycled;  // owned
};
