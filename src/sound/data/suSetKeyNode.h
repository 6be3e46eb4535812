#pragma once
// Kind 3: several nodes, each with its own layer descriptor; a note sounds
// all of them.

#include "suKeyNode.h"
#include "suKeyNodeList.h"

class suSetKeyNode : public suKeyNode {
public:
  suSetKeyNode();
  ~suSetKeyNode() override;

  bool copyFrom(const suKeyNode& other) override;
  suKeyNode* clone() const override;
  // Its own pitch limited, then every member's (each limits for itself).
  bool setPitch(double hz) override;
  bool scalePitch(double factor) override;
  bool finish() override;
  // Every member with its own layer reference; the argument's is unused.
  bool prepare(suToneVoice* request, const waveCurve* layerRef) override;

  // Deletes every member.
  virtual bool clear();

  suKeyNodeList members;
};
