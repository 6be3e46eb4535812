#pragma once
// The marker sub-window of a tone editor ("ﾏｰｶｰ"): a floating tool window
// that opens without taking the activation, beside the pointer. Bound to
// its tone editor window; it closes with it. Interface thread.

#include "guiWinTool.h"

class qoWin;
class suGuiwEdTone;
class suLayerMultiEdit;
class suGuiwToneLayers;
class suWs;

class suGuiwToneHarmonics : public guiWinTool {
public:
  suGuiwToneHarmonics();
  ~suGuiwToneHarmonics() override;

  // Stores it. True.
  virtual bool setWorkstation(suWs* ws);
  // Stores the editor window and takes its layer pane. False (logged)
  // without an editor.
  virtual bool attachEditor(suGuiwEdTone* editor, suGuiwToneLayers* layers);
  // Destroys the window when it exists. True.
  virtual bool close();
  // 160 wide, nine rows of the style high.
  bool preferredSize(int& width, int& height) override;

  // ---- the calls the layer graph makes (its link to this panel); empty
  // until the panel itself fills them in.
  // The selected markers this panel edits; null for none.
  virtual bool setSelection(suLayerMultiEdit* selection);
  virtual bool showValues();
  // setSelection, showValues, then open over the owner at (x, y) (screen).
  virtual bool openWith(qoWin* owner, int x, int y, suLayerMultiEdit* selection);
  // ---- end of the layer graph's calls

  suWs* ws;                  // not owned
  suGuiwEdTone* editor;      // not owned
  suGuiwToneLayers* layers;  // the editor's, not owned
};
