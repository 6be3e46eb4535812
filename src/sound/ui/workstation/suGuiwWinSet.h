#pragma once
// The window-set family of the sound windows: a list of tool window
// objects of one kind, each found by the object it shows (its key). The set
// owns a window object until its window exists; a window that was created
// deletes itself through the deferred-deletion list after its window is
// destroyed, having asked its set to detach it. So taking a window out of
// the set with deletion destroys its window first when it has one, and
// deletes the object at once only when no window ever existed or the
// object does not delete itself. Interface thread only.

#include "qoPtrList.h"

class guiWinTool;
class qoWin;

class suGuiwWinSet {
public:
  suGuiwWinSet();
  suGuiwWinSet(const suGuiwWinSet&) = delete;
  suGuiwWinSet& operator=(const suGuiwWinSet&) = delete;
  // deleteAll.
  virtual ~suGuiwWinSet();

  // ---- The list
  int count() const;
  // Null outside the list.
  guiWinTool* at(int index) const;
  // -1 when absent.
  int indexOf(const guiWinTool* window) const;
  // Appends; false for null or a window the set holds already.
  virtual bool add(guiWinTool* window);
  // False for null, a window the set holds, or an index outside 0..count.
  virtual bool insertAt(int index, guiWinTool* window);
  // Out of the set and disposed of (see above); false outside the list.
  virtual bool removeAt(int index);
  virtual bool remove(guiWinTool* window);
  // Out of the set without deleting; false when the set does not hold it.
  virtual bool detach(guiWinTool* window);
  // Every window out of the set and disposed of, from the last. True.
  virtual bool deleteAll();

  // ---- Finding and opening
  // The first window whose key is the given one, else null.
  virtual guiWinTool* find(const void* key) const;
  // The window of the key (its window restored and brought to the front
  // when it exists), else a new one from create, added; null when create
  // makes none.
  virtual guiWinTool* findOrCreate(const void* key);
  // Creates the window of a window object of the set under parent (the
  // controller's main window when null); when that fails the object is
  // removed and deleted and the answer is false.
  virtual bool show(guiWinTool* window, qoWin* parent);
  // The window object leaves the set, its window is destroyed and the
  // object deleted (by the deletion queue when it deletes itself). False
  // when the set does not hold it.
  virtual bool closeWindow(guiWinTool* window);

protected:
  // The object a window shows; the base knows none (null).
  virtual const void* keyOf(const guiWinTool* window) const;
  // A new window object for the key, not yet in the set; the base makes
  // none.
  virtual guiWinTool* create(const void* key);
  // Destroys the window when it has one; deletes the object unless the
  // deletion queue holds it.
  static bool dispose(guiWinTool* window);

  qoPtrList<guiWinTool*> windows;
};
