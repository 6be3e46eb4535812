#pragma once
// Base of the tone editor windows: a tool window that knows the instrument
// editor that opened it, the workstation, that editor's instrument
// document, the content holding the edited sound, the sound and the key it
// is edited for. It composes its title and, when its window goes, asks the
// opener to let go of it. Interface thread.

#include "guiWinTool.h"
#include "qoStr.h"

class suGuiwEd;
class suInstContent;
class suInstFile;
class suKeyNode;
class suWs;

class suGuiwEdTone : public guiWinTool {
public:
  // Tag "suGuiwEdTone", overlapped window style, the skin's tool-window
  // style, delete-on-destroy; nothing bound, key 69.
  suGuiwEdTone();
  ~suGuiwEdTone() override;

  // Stores the workstation. True.
  virtual bool setWorkstation(suWs* ws);
  // Takes the owner's workstation (setWorkstation) and instrument document
  // and stores the rest. False (logged) without an owner or for a key
  // outside 0..127.
  virtual bool setup(suGuiwEd* owner, suInstContent* content, suKeyNode* sound, int key);
  // The title is text, then " - " and suffix when suffix is not empty.
  virtual bool setTitleParts(const qoStr& text, const qoStr& suffix);
  // The owner releases this window (releaseHidden with this window as the
  // child that went), then the tool window's destruction.
  bool onDestroy() override;

  suGuiwEd* owner;           // not owned
  suWs* ws;                  // not owned
  suInstFile* instrument;    // the owner's document, not owned
  suInstContent* content;    // the content holding sound, not owned
  suKeyNode* sound;          // not owned; the key map's
  int key;                   // 0..127
};
