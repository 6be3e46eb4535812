#pragma once
// Base of the tone editor windows: a tool window that knows the instrument
// editor that opened it, the workstation, that editor's instrument
// document, the variation holding the edited tone, the tone and the key it
// is edited for. It composes its title, reports edits to the instrument
// and, when its window goes, tells the opener once. Interface thread.
//
// Slot order of the operations it adds is part of the contract: the panes
// reach the window through them.

#include "guiWinTool.h"
#include "qoStr.h"

class suGuiwEd;
class suInstContent;
class suInstFile;
class suMainKeyNode;
class suWs;

class suGuiwEdTone : public guiWinTool {
public:
  // Tag "suGuiwEdTone", the host's icon, style 0x02CF0000, laid out again
  // on every size change, the skin's tool-window style, nothing bound,
  // key 69, delete-on-destroy.
  suGuiwEdTone();
  ~suGuiwEdTone() override;

  // 1. Stores the workstation. True.
  virtual bool setWorkstation(suWs* ws);
  // 2. Takes the owner's workstation (setWorkstation) and instrument
  // document and stores the rest. False (logged) without an owner or for a
  // key outside 0..127.
  //
  // In this model each sound layer (suTone) holds its own tremolo and
  // vibrato lists, so no tone-wide record carries them: the record handed
  // over here is the variation holding the tone, whose waves and effect
  // sets the layers' generators refer to; the layer pane reaches the
  // tremolo and vibrato lists through the layer it shows.
  virtual bool setup(suGuiwEd* owner, suInstContent* content, suMainKeyNode* tone, int key);
  // 3. False without an instrument document (nothing changes). Else the
  // document's modified flag takes flag and the host refreshes what shows
  // the instrument's sounds (muiMain::instrumentChanged: the score's sound
  // settings and the main window follow). True.
  virtual bool markChanged(bool flag);
  // 4. The instrument editor that opened this window; null before setup.
  virtual suGuiwEd* owner() const;
  // 5. The title is text, then " - " and suffix when suffix is not empty.
  virtual bool setTitleParts(const qoStr& text, const qoStr& suffix);
  // 6. The window's refresh (qoWin::refresh; the panes' refresh in a
  // composing window). True.
  virtual bool refreshAll();
  // 7. True while the window exists.
  virtual bool isOpen() const;
  // 8. Nothing. True.
  virtual bool spareToneHook();

  // The frame of this window's own style (a sizing frame) around the
  // content size, so the client area is the size preferredSize asks for.
  bool addFrame(qoSize& size) override;
  // The opener is told first (releaseHidden with this window as the child
  // that went), then the tool window's destruction. Closing is the tool
  // window's closeWindow, which destroys the window.
  bool onDestroy() override;

  suGuiwEd* opener;          // not owned; see owner()
  suWs* ws;                  // not owned
  suInstFile* instrument;    // the owner's document, not owned
  suInstContent* content;    // the variation holding the tone, not owned
  suMainKeyNode* sound;      // the tone, not owned; the key map's
  int key;                   // 0..127
};
