#pragma once
// The sound editor window "サウンドエディタ": the tone editor window of one
// kind-2 sound of an audio instrument. The layer pane fills it above a
// keyboard strip that plays a private preview instrument loaded from the
// instrument document; the marker and formant sub-windows belong to it.
// Kept by its editor's suGuiwWinSetSound. Interface thread.

#include <memory>

#include "suGuiwEdTone.h"

class qoCtrlEvent;
class qoDraw;
class suGuiwModelGrid;
class suGuiwToneFormant;
class suGuiwToneHarmonics;
class suGuiwToneLayers;
class suVqsInst;

class suGuiwEdSound : public suGuiwEdTone {
public:
  // The keyboard grid's command number.
  static constexpr int kGridCommand = 1513;

  suGuiwEdSound();
  ~suGuiwEdSound() override;

  // 1170 x 580.
  bool preferredSize(int& width, int& height) override;
  // The layer pane takes the client area but the bottom strip, the grid
  // the strip along the whole bottom edge.
  bool onLayout() override;
  // The layer pane refreshes, then updateEnabling.
  virtual bool refreshValues();
  // Nothing to enable here. True.
  virtual bool updateEnabling();
  // Base background, layer pane, keyboard grid.
  bool drawContent(qoDraw& draw) override;
  // Layer pane first, then the grid (a press only when on it), then the
  // base.
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool onPointerMove(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  // Layer pane first, then the base.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  bool controlsKeyDown(unsigned char key) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // Display name - noteNumberText(key) - "サウンドエディタ".
  bool updateTitle() override;
  // The base's step: no pane of this window holds a wave tool yet, and
  // nothing of the sound is registered with the engine's sources.
  bool onDestroying() override;
  // Sub-windows close, the layer pane closes down, the preview instrument
  // leaves the workstation's players, then the base (owner released).
  bool onDestroy() override;
  // Stored, and passed to the layer pane and both sub-windows.
  bool setWorkstation(suWs* ws) override;
  // The base's setup, the grid's command, bindPreview, the panes bound,
  // the title. False (logged) when the base refuses or the preview cannot
  // be bound.
  bool setup(suGuiwEd* owner, suInstContent* content, suMainKeyNode* tone, int key) override;
  // The grid takes the style and gives the strip height; the preview
  // instrument joins the workstation's players and loads the document;
  // the grid plays it. A preview already joined leaves first, so it is
  // never reloaded while rendered and never left in another workstation.
  // False (logged) without a workstation.
  virtual bool bindPreview();
  // The layer pane refreshes, then refreshValues.
  bool refresh() override;
  // A lost pointer capture reaches the layer pane (its held play buttons).
  bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) override;

  suGuiwToneLayers& layers() { return *m_layers; }
  suGuiwToneHarmonics& harmonics() { return *m_harmonics; }
  suGuiwToneFormant& formant() { return *m_formant; }
  suGuiwModelGrid& grid() { return *m_grid; }
  suVqsInst& preview() { return *m_preview; }
  int stripHeight() const { return m_stripHeight; }

private:
  // The grid lets go of the preview, which leaves the players of the
  // workstation it joined and its document. True.
  bool leavePlayers();

  std::unique_ptr<suGuiwToneLayers> m_layers;
  std::unique_ptr<suGuiwToneHarmonics> m_harmonics;
  std::unique_ptr<suGuiwToneFormant> m_formant;
  std::unique_ptr<suGuiwModelGrid> m_grid;
  std::unique_ptr<suVqsInst> m_preview;
  int m_stripHeight;  // pixels; the grid's own height
  suWs* m_joinedWs;  // the workstation rendering the preview, or null
};
