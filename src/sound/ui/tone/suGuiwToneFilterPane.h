#pragma once

#include "suGuiwFrameGraph.h"
#include "suGuiwToneFramePanel.h"

// The pane that stands under the frame row while no frame is current: a
// frame graph (id 1925) filling the whole pane, over the edit state's
// frequency window, where the user drags the filter bands and scrolls the
// axis every frame panel shares. Reports other than its axis move are left
// to the owner. Interface thread only.
class suGuiwToneFilterPane : public suGuiwToneFramePanel {
public:
  static constexpr int kGraphId = 1925;

  // The graph with the colour set and id 1925; nothing bound.
  suGuiwToneFilterPane();
  ~suGuiwToneFilterPane() override;

  // The graph fills the pane.
  bool onLayout() override;
  // A press inside the graph is the graph's. The answer is the graph's, so
  // the holder follows the press and hands the release back to it.
  int onMouseDown(qoCtrlEvent* event) override;

  using suGuiwToneFramePanel::show;
  // Stores the owner value, then syncAxis, showValues and layout. True.
  virtual bool show(int ownerValue);

  suGuiwFrameGraph graph;
};
