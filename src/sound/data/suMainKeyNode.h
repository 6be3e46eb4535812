#pragma once
// Kind 2: a synthesized sound that is rendered ahead of time (baked) into
// sampled nodes, kept in `baked` keyed by the layer descriptor their voices
// answer to. A note is served by the baked nodes only, so a node that has
// not been baked sounds nothing. Old files also put sampled nodes straight
// into `baked`.
//
// Its tones, tone groups and voice set-up are not held yet: baking renders
// nothing and empties `baked`, the notices have no tone to pass to, and
// `size` counts no work.

#include "suKeyNode.h"
#include "suKeyNodeList.h"

class suMainKeyNode : public suKeyNode {
public:
  suMainKeyNode();
  ~suMainKeyNode() override;

  // clearAll, the base fields, a copy of every baked node under the same
  // key, then finish.
  bool copyFrom(const suKeyNode& other) override;
  suKeyNode* clone() const override;
  // Its own pitch limited, then every baked node's (each limits for itself).
  bool setPitch(double hz) override;
  // Its own pitch, then every baked node's; not limited.
  bool scalePitch(double factor) override;
  // Clears the collect flag and drops the previous baked nodes before
  // rendering. Deletes samples that voices read in place: only while no
  // voice made from this node sounds.
  bool bake(suBakeProgress* progress) override;
  // Every baked node's finish.
  bool finish() override;
  // Every baked node starts its voices with its own key as layer
  // reference; the argument is not used.
  bool prepare(suToneVoice* request, const waveCurve* layerRef) override;
  // The longest baked node; 0 before baking.
  int32_t length() const override;

  // Empties `baked` (deleting the nodes). True.
  virtual bool clearAll();

  suKeyNodeList baked;
};
