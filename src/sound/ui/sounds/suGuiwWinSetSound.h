#pragma once
// The sound editor windows of one audio instrument editor, at most one per
// sound. The set owns a window object until its window exists; a created
// window deletes itself after its window is destroyed, once its editor has
// taken it out of the set (detach). Interface thread.

#include "qoPtrList.h"

class suGuiwEd;
class suGuiwEdSound;
class suInstContent;
class suKeyNode;

class suGuiwWinSetSound {
public:
  suGuiwWinSetSound();
  suGuiwWinSetSound(const suGuiwWinSetSound&) = delete;
  suGuiwWinSetSound& operator=(const suGuiwWinSetSound&) = delete;
  // deleteAll.
  virtual ~suGuiwWinSetSound();

  // Every window object goes and the set is empty: one without a window is
  // deleted, one with a window has its window destroyed without reporting
  // to its editor (it then deletes itself). True.
  virtual bool deleteAll();
  // The list; add appends, at answers null outside it, indexOf -1 when
  // absent. insertAt and add answer false (logged) for null and for a
  // window the set holds already.
  virtual bool insertAt(int index, suGuiwEdSound* window);
  virtual bool add(suGuiwEdSound* window);
  virtual suGuiwEdSound* at(int index) const;
  virtual int indexOf(const suGuiwEdSound* window) const;
  // The window bound to sound; null when none.
  virtual suGuiwEdSound* find(const suKeyNode* sound) const;
  // Out of the set and deleted (as deleteAll). False when not in it.
  virtual bool removeAt(int index);
  virtual bool remove(suGuiwEdSound* window);
  // The window of sound, activated (restored when minimised) when it
  // exists, else set up for (editor, content, sound, key) and created as a
  // tool window of the main window. Null for a sound of a kind other than
  // 2 and when the creation fails (nothing is kept then).
  virtual suGuiwEdSound* open(suGuiwEd* editor, suInstContent* content, suKeyNode* sound, int key);
  // Closes the window of every sound that content holds (from the end).
  virtual bool closeForContent(const suInstContent* content);
  // Closes every window (from the end).
  virtual bool closeAll();
  // Closes the window of sound, if any. False when none.
  virtual bool close(const suKeyNode* sound);
  // Takes the window of sound out of the set without deleting it; null
  // when none.
  virtual suGuiwEdSound* detach(const suKeyNode* sound);
  // Every window: layer pane refresh, then its refreshValues.
  virtual bool refreshAll();
  // Every window composes its title again.
  virtual bool retitleAll();
  // Every window that exists redraws.
  virtual bool redrawAll();
  // Every window refreshes; value is not used.
  virtual bool refreshAll(int value);

  int count() const { return m_windows.count(); }

private:
  qoPtrList<suGuiwEdSound*> m_windows;  // see above for who deletes
};
