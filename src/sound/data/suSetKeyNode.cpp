/*
 * Passes pitch changes, finishing and note starts on to the member list, so that several nodes act
 * as one; a copy first empties the list and then refills it.
 */
#include "suSetKeyNode.h"

#include <new>

suSetKeyNode::suSetKeyNode() { kind = 3; }

suSetKeyNode::~suSetKeyNode() {}

bool suSetKeyNode::copyFrom(const suKeyNode& other) {
  if (&other == this) return true;
  clear();
  copyBase(other);
  bool ok = true;
  const suSetKeyNode* source = dynamic_cast<const suSetKeyNode*>(&other);
  // A source of another kind gives only its base fields, and the set stays empty.
  if (source) ok = members.copyFrom(source->members);
  // finish stands first so that it runs even when copying the members failed.
  return finish() && ok;
}

suKeyNode* suSetKeyNode::clone() const {
  suSetKeyNode* copy = new (std::nothrow) suSetKeyNode();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool suSetKeyNode::setPitch(double hz) {
  suKeyNode::setPitch(hz);
  return members.setPitchAll(hz);
}

bool suSetKeyNode::scalePitch(double factor) {
  suKeyNode::scalePitch(factor);
  return members.scalePitchAll(factor);
}

bool suSetKeyNode::finish() { return members.finishAll(); }

bool suSetKeyNode::prepare(suToneVoice* request, const waveCurve*) {
  return members.prepareAll(request);
}

bool suSetKeyNode::clear() { return members.clear(); }
