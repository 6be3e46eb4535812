#pragma once
// The main pane of a tone editor window: a drawn panel bound to the edited
// sound with the editor's preview instrument and the lists of the content
// that holds the sound. It draws into the editor window and takes the
// window's pointer, key, command and edit events first. Interface thread.

#include "qoCtrlPanel.h"
#include "suGuiwToneNotify.h"

class qoCtrlEvent;
class qoDraw;
class qoWin;
class suFxEntryList;
class suGuiwEdTone;
class suKeyNode;
class suVqsInst;
class suWaveList;
class suWs;

class suGuiwToneLayers : public qoCtrlPanel, public suGuiwToneNotify {
public:
  suGuiwToneLayers();
  ~suGuiwToneLayers() override;

  // Stores it. True.
  virtual bool setWorkstation(suWs* ws);
  // Binds the pane (the preview instrument is only passed through, not
  // kept; the sound is edited at key). False (logged) without an editor or
  // sound, or for a key outside 0..127; nothing is bound then.
  virtual bool attach(suGuiwEdTone* editor, suVqsInst* preview, suWaveList* waves,
                      suFxEntryList* effects, int key, suKeyNode* sound);
  // Forgets the sound and the lists. True.
  virtual bool detach();
  // Shows the bound sound again and asks the editor window to redraw.
  // False without a sound.
  virtual bool refresh();
  // Background of the pane's rectangle in the editor's style.
  virtual bool draw(qoDraw& draw);
  // Each answers whether the pane took the event.
  virtual bool pointerDown(qoCtrlEvent* event);
  virtual bool pointerMove(qoCtrlEvent* event);
  virtual bool pointerUp(qoCtrlEvent* event);
  virtual bool command(qoWin* window, WPARAM wParam, LPARAM lParam);
  virtual bool keyDown(unsigned char key);
  virtual bool editedText(qoWin* window, int id, const qoStr& text);
  // Closes the pane's own sub-windows and lets go of the sound. True.
  virtual bool closeDown();

  // suGuiwToneNotify: what the pages and floating panels report.
  bool toneChanged() override;
  bool showValues() override;
  bool refreshLists() override;
  suTone* currentLayer() override;

  suGuiwEdTone* editor;    // not owned
  suWs* ws;                // not owned
  suWaveList* waves;       // the content's, not owned
  suFxEntryList* effects;  // the content's, not owned
  suKeyNode* sound;        // not owned
  int key;                 // 0..127, initially 69
};
