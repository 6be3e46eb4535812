#pragma once
// The keyed node list of node sets and baked main nodes: pairs of an owned
// node and the layer descriptor it answers to (not owned; null allowed).

#include <cstdint>
#include <memory>
#include <vector>

class suKeyNode;
class suToneVoice;
class waveCurve;

class suKeyNodePair {
public:
  suKeyNodePair();
  // Takes node.
  suKeyNodePair(suKeyNode* node, const waveCurve* layerRef);
  virtual ~suKeyNodePair();

  // Deletes the node and drops the reference.
  virtual bool clear();
  // A clone of the other's node and the same reference.
  virtual bool copyFrom(const suKeyNodePair& other);
  virtual suKeyNodePair* clone() const;
  // 0 without a node.
  virtual int32_t nodeKind() const;
  virtual bool setPitch(double hz);
  virtual bool scalePitch(double factor);
  virtual int32_t length() const;
  virtual bool finish();

  suKeyNode* node;  // owned
  const waveCurve* layerRef;

private:
  suKeyNodePair(const suKeyNodePair&) = delete;
  suKeyNodePair& operator=(const suKeyNodePair&) = delete;
};

class suKeyNodeList {
public:
  suKeyNodeList();
  virtual ~suKeyNodeList();

  // Deletes every pair.
  virtual bool clear();
  virtual bool copyFrom(const suKeyNodeList& other);
  virtual suKeyNodeList* clone() const;
  // Takes node; answers the new pair, or null (node deleted) when out of
  // memory.
  virtual suKeyNodePair* add(suKeyNode* node, const waveCurve* layerRef);
  virtual bool setPitchAll(double hz);
  virtual bool scalePitchAll(double factor);
  // The longest node's length; 0 when empty.
  virtual int32_t maxLength() const;
  virtual bool finishAll();
  // Every pair with a node starts its voices with its own layer reference.
  virtual bool prepareAll(suToneVoice* request);

  int32_t count() const { return static_cast<int32_t>(m_pairs.size()); }
  // Null outside the list.
  suKeyNodePair* at(int32_t i) const;

private:
  suKeyNodeList(const suKeyNodeList&) = delete;
  suKeyNodeList& operator=(const suKeyNodeList&) = delete;

  std::vector<std::unique_ptr<suKeyNodePair>> m_pairs;
};
