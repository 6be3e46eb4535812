#pragma once
// The fundamental, noise and formant sub-window of a tone editor
// ("ﾌｫﾙﾏﾝﾄ"): a floating tool window that opens without taking the
// activation, beside the pointer. Bound to its tone editor window; it
// closes with it. Interface thread.

#include "guiWinTool.h"

class suGuiwEdTone;
class suGuiwToneLayers;
class suWs;

class suGuiwToneFormant : public guiWinTool {
public:
  suGuiwToneFormant();
  ~suGuiwToneFormant() override;

  // Stores it. True.
  virtual bool setWorkstation(suWs* ws);
  // Stores the editor window and takes its layer pane. False (logged)
  // without an editor.
  virtual bool attachEditor(suGuiwEdTone* editor, suGuiwToneLayers* layers);
  // Destroys the window when it exists. True.
  virtual bool close();
  // 200 wide, ten rows of the style high.
  bool preferredSize(int& width, int& height) override;

  suWs* ws;                  // not owned
  suGuiwEdTone* editor;      // not owned
  suGuiwToneLayers* layers;  // the editor's, not owned
};
