/*
 * Holds a group of key nodes, each paired with the layer descriptor it is played with, and applies
 * one operation to all of them. A pair owns its node but only borrows layerRef, which must stay
 * valid as long as prepareAll may pass it on. Pairs without a node are allowed: they report
 * success, have length 0 and are passed over when a note starts.
 */
#include "suKeyNodeList.h"

#include <algorithm>
#include <new>

#include "suKeyNode.h"

suKeyNodePair::suKeyNodePair() : node(nullptr), layerRef(nullptr) {}

suKeyNodePair::suKeyNodePair(suKeyNode* n, const waveCurve* ref) : node(n), layerRef(ref) {}

suKeyNodePair::~suKeyNodePair() { delete node; }

bool suKeyNodePair::clear() {
  delete node;
  node = nullptr;
  layerRef = nullptr;
  return true;
}

// The node is cloned, while both pairs afterwards share the same layerRef. If the clone fails, the
// pair is left without a node and the result is false.
bool suKeyNodePair::copyFrom(const suKeyNodePair& other) {
  if (&other == this) return true;
  clear();
  if (other.node) node = other.node->clone();
  layerRef = other.layerRef;
  return other.node == nullptr || node != nullptr;
}

suKeyNodePair* suKeyNodePair::clone() const {
  suKeyNodePair* copy = new (std::nothrow) suKeyNodePair();
  if (copy) copy->copyFrom(*this);
  return copy;
}

int32_t suKeyNodePair::nodeKind() const { return node ? node->kind : 0; }
bool suKeyNodePair::setPitch(double hz) { return !node || node->setPitch(hz); }
bool suKeyNodePair::scalePitch(double factor) { return !node || node->scalePitch(factor); }
int32_t suKeyNodePair::length() const { return node ? node->length() : 0; }
bool suKeyNodePair::finish() { return !node || node->finish(); }

suKeyNodeList::suKeyNodeList() {}

suKeyNodeList::~suKeyNodeList() {}

bool suKeyNodeList::clear() {
  m_pairs.clear();
  return true;
}

bool suKeyNodeList::copyFrom(const suKeyNodeList& other) {
  if (&other == this) return true;
  clear();
  bool ok = true;
  for (const std::unique_ptr<suKeyNodePair>& pair : other.m_pairs) {
    std::unique_ptr<suKeyNodePair> copy(pair->clone());
    if (!copy) {
      ok = false;
      continue;
    }
    m_pairs.push_back(std::move(copy));
  }
  return ok;
}

suKeyNodeList* suKeyNodeList::clone() const {
  suKeyNodeList* copy = new (std::nothrow) suKeyNodeList();
  if (copy) copy->copyFrom(*this);
  return copy;
}

// Takes the node over at once: it is deleted if no pair can be allocated. The returned pointer
// stays good while more nodes are added, because the pair itself does not move, only the
// unique_ptr to it.
suKeyNodePair* suKeyNodeList::add(suKeyNode* node, const waveCurve* layerRef) {
  std::unique_ptr<suKeyNodePair> pair(new (std::nothrow) suKeyNodePair(node, layerRef));
  if (!pair) {
    delete node;
    return nullptr;
  }
  m_pairs.push_back(std::move(pair));
  return m_pairs.back().get();
}

bool suKeyNodeList::setPitchAll(double hz) {
  for (std::unique_ptr<suKeyNodePair>& pair : m_pairs) pair->setPitch(hz);
  return true;
}

// Keeps the intervals between the nodes, unlike setPitchAll: 220 and 440 Hz scaled by 1.5 become
// 330 and 660.
bool suKeyNodeList::scalePitchAll(double factor) {
  for (std::unique_ptr<suKeyNodePair>& pair : m_pairs) pair->scalePitch(factor);
  return true;
}

int32_t suKeyNodeList::maxLength() const {
  int32_t longest = 0;
  for (const std::unique_ptr<suKeyNodePair>& pair : m_pairs) longest = std::max(longest, pair->length());
  return longest;
}

bool suKeyNodeList::finishAll() {
  for (std::unique_ptr<suKeyNodePair>& pair : m_pairs) pair->finish();
  return true;
}

// A refusal does not stop the round, so the remaining nodes still get the request; the result is
// true only if no node refused, and therefore also for an empty list.
bool suKeyNodeList::prepareAll(suToneVoice* request) {
  bool ok = true;
  for (std::unique_ptr<suKeyNodePair>& pair : m_pairs) {
    if (pair->node && !pair->node->prepare(request, pair->layerRef)) ok = false;
  }
  return ok;
}

suKeyNodePair* suKeyNodeList::at(int32_t i) const {
  if (i < 0 || i >= count()) return nullptr;
  return m_pairs[static_cast<size_t>(i)].get();
}
