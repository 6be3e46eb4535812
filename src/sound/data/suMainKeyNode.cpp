#include "suMainKeyNode.h"

#include <new>

suMainKeyNode::suMainKeyNode() { kind = 2; }

suMainKeyNode::~suMainKeyNode() {}

bool suMainKeyNode::copyFrom(const suKeyNode& other) {
  if (&other == this) return true;
  clearAll();
  copyBase(other);
  bool ok = true;
  const suMainKeyNode* source = dynamic_cast<const suMainKeyNode*>(&other);
  if (source) ok = baked.copyFrom(source->baked);
  return finish() && ok;
}

suKeyNode* suMainKeyNode::clone() const {
  suMainKeyNode* copy = new (std::nothrow) suMainKeyNode();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool suMainKeyNode::setPitch(double hz) {
  suKeyNode::setPitch(hz);
  return baked.setPitchAll(hz);
}

bool suMainKeyNode::scalePitch(double factor) {
  suKeyNode::scalePitch(factor);
  return baked.scalePitchAll(factor);
}

bool suMainKeyNode::bake(suBakeProgress*) {
  collectFlag = false;
  return baked.clear();
}

bool suMainKeyNode::finish() { return baked.finishAll(); }

bool suMainKeyNode::prepare(suToneVoice* request, const waveCurve*) {
  return baked.prepareAll(request);
}

int32_t suMainKeyNode::length() const { return baked.maxLength(); }

bool suMainKeyNode::clearAll() { return baked.clear(); }
