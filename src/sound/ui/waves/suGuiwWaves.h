#pragma once
// The tool window "波形リスト" of an audio instrument's current variation:
// its waves, bound by the owning editor whenever the variation changes.
// Interface thread only.

#include "guiWinTool.h"

class suGuiwEdAudio;
class suWaveItem;
class suWaveList;
class suWs;

class suGuiwWaves : public guiWinTool {
public:
  suGuiwWaves();
  ~suGuiwWaves() override;

  bool preferredSize(int& width, int& height) override;  // 1020 x 320
  bool onBeforeOpen() override;
  bool drawContent(qoDraw& draw) override;

  // The owning editor (not owned), set once by its constructor. True.
  virtual bool setEditor(suGuiwEdAudio* editor);
  // Stored (not owned). True.
  virtual bool setWorkstation(suWs* station);
  // Stores the list (not owned; null: none), titles the window and refills
  // the rows. True.
  virtual bool setWaveList(suWaveList* list);
  // cancelTool, setWaveList; no current wave without a list, else the
  // first when none is current; values refreshed and redrawn. True.
  virtual bool attachWaveList(suWaveList* list);
  // Ends the view's active edit tool, undoing it. True.
  virtual bool cancelTool();
  // Redraws the window when it exists. True.
  virtual bool refreshValues();
  // "波形リスト". True.
  virtual bool updateTitle();
  virtual suWaveItem* currentWave() const;

  suGuiwEdAudio* editor = nullptr;
  suWs* workstation = nullptr;
  suWaveList* waves = nullptr;
  int currentIndex = -1;  // the current wave's row; -1: none
};
