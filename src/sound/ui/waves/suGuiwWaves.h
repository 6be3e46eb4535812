#pragma once
// The tool window "波形リスト" of an audio instrument's current variation:
// its waves, bound by the owning editor whenever the variation changes.
// Interface thread only.

#include "suGuiwNameList.h"

class suGuiwEdAudio;
class suWaveItem;
class suWaveList;

class suGuiwWaves : public suGuiwNameList {
public:
  suGuiwWaves();
  ~suGuiwWaves() override;

  bool preferredSize(int& width, int& height) override;  // 1020 x 320
  bool onBeforeOpen() override;

  // The owning editor (not owned), set once by its constructor. True.
  virtual bool setEditor(suGuiwEdAudio* editor);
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
  virtual suWaveItem* currentWave() const;

  suGuiwEdAudio* editor = nullptr;
  suWaveList* waves = nullptr;
  // currentIndex: the current wave's row; -1: none

protected:
  int rowCount() const override;
  qoStr rowName(int row) const override;
};
