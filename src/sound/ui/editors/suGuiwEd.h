#pragma once
// The common base of the built-in sound source's instrument editor windows:
// a tool window that knows the workstation and the one instrument document
// it edits. The workstation's editor set (suGuiwWinSetEd) makes and opens
// it; a close while keepOnClose answers true only hides it (the document's
// editorHidden flag set), and each child window that goes away is reported
// through releaseHidden, which closes a hidden editor once nothing keeps it.
// When its window is destroyed it leaves the editor set and queues itself
// for deferred deletion: the set never deletes an editor whose window
// existed. Failures log "E:suGuiwEd:<line>" and answer false. Interface
// thread only.

#include <cstdint>

#include "guiWinTool.h"
#include "qoStr.h"

class suInstFile;
class suGuiwWinSetEd;
class suPerfItemList;
class suVarSetList;
class suWs;

class suGuiwEd : public guiWinTool {
public:
  // Class "suGuiwEd", the controller's editor icon, the skin's second
  // style (dark), delete-on-destroy.
  suGuiwEd();
  ~suGuiwEd() override;

  // Stores it; true.
  virtual bool setWorkstation(suWs* ws);
  // The sampler editors keep the instrument's two records; the base keeps
  // nothing. True.
  virtual bool bindSamplerData(suPerfItemList* items, suVarSetList* sets);
  // setWorkstation(ws), the instrument stored; mainWindow is for the
  // derived editors. True.
  virtual bool attach(qoWin* mainWindow, suWs* ws, suInstFile* instrument);
  // Window hidden; the instrument's editorHidden set and its status
  // recomputed; the sound panel refreshed. True.
  virtual bool hideEditor();
  // Title "title - subtitle", or the title alone for an empty subtitle;
  // what setting the title answers.
  virtual bool setCaption(const qoStr& title, const qoStr& subtitle);
  // The tool window's refresh chain (beforeOpen). True.
  bool refresh() override;
  // Whether the window exists; derived editors update their panels.
  virtual bool updateView();
  // True.
  virtual bool acceptValue(int value);
  // False; a derived editor answers true while its own child windows are
  // open, so that a close only hides it.
  virtual bool keepOnClose();
  // One of the editor's child windows (or what it showed) went away: with
  // nothing keeping the editor, a hidden one closes, and editorHidden is
  // cleared. Ignored while the editor's own window is going. True.
  virtual bool releaseHidden(void* child);
  // An item of the instrument is about to change or go away. True.
  virtual bool applyValue(void* item);
  // First step of the window's destruction. True.
  bool onDestroying() override;

  // The tool window's creation step; true.
  bool onCreate() override;
  // The tool window's destruction (onDestroying first), then the
  // workstation's editor set detaches this editor (once).
  bool onDestroy() override;
  // keepOnClose: hideEditor and the close is refused (false); else the
  // tool window's close step.
  bool onClose() override;
  // Destroys the window when it exists; true either way.
  bool closeWindow() override;
  // Marks the editor as going before the window (and the windows it owns,
  // which go first) is destroyed.
  bool destroyWindow() override;

  // Whether the window is being destroyed (from closeWindow or onDestroy
  // on) or is gone after having existed.
  bool isGoing() const { return m_going; }

  suWs* workstation;       // not owned
  suInstFile* instrument;  // not owned; the editor set's key

private:
  // The editor set keeps m_set while it holds the editor, so that the
  // editor leaves the set that holds it even when the workstation does not
  // lead to that set (none given, or its windows uninstalled).
  friend class suGuiwWinSetEd;

  bool m_going;
  bool m_detached;
  suGuiwWinSetEd* m_set;  // the set that holds this editor, else null
};
