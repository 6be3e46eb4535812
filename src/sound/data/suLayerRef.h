#pragma once
// One entry of a layer as the tone editor's list and graph views see it:
// a partial of the group's own list (node), a partial of its band set's
// generated list (node2) or a layer value. Setters write every bound entry
// that has the property; getters answer from the first bound one in the
// order node, node2, value, else a default (empty text, 0, none, false).
// A value that is not a finite number changes no entry (the setters answer
// true): a partial would store a NaN frequency as it is.
// The reference owns none of them; the caller keeps them alive while it is
// bound. Interface thread.

#include <cstdint>

#include "qoStr.h"

class suLayerValue;
class suPartial;
class suPartialDesc;
class suPartialRandomiser;
class suToneTremolo;
class suToneVibrato;

class suLayerRef {
public:
  // Bound to nothing.
  suLayerRef();
  // Bound to a partial (as node), or to nothing for null.
  explicit suLayerRef(suPartial* node);
  // Bound to a layer value, or to nothing for null.
  explicit suLayerRef(suLayerValue* value);
  virtual ~suLayerRef();
  suLayerRef(const suLayerRef&) = delete;
  suLayerRef& operator=(const suLayerRef&) = delete;

  // All four pointers cleared. True.
  virtual bool reset();
  // The other's four pointers. True.
  virtual bool copyFrom(const suLayerRef& other);
  // A new reference bound to the same entries; null (logged) without memory.
  virtual suLayerRef* clone() const;
  // The first bound entry's record (suPartial::describe or
  // suLayerValue::makeNode); the caller owns it. Null when nothing is bound.
  virtual suPartialDesc* makeNode(double x) const;
  virtual bool setName(const qoStr& text);
  virtual qoStr name() const;
  // A partial stores any frequency; a layer value limits it.
  virtual bool setFrequency(double hz);
  virtual double frequency() const;
  virtual bool setFrequencyProduct(double a, double b);
  virtual double frequencyRatio(double x) const;
  virtual bool setLevel(double x);
  virtual double level() const;
  // True when a partial is bound (a layer value is no node).
  virtual bool nodeQuery() const;
  // The properties below belong to partials only; a layer value alone
  // answers the default and its setters change nothing.
  virtual bool setWidth(double hz);
  virtual double width() const;
  virtual bool setTremolo(suToneTremolo* setting);
  virtual suToneTremolo* tremolo() const;
  virtual bool setVibrato(suToneVibrato* setting);
  virtual suToneVibrato* vibrato() const;
  // suPartial::setKind, which also sets the level to 1.0.
  virtual bool setNodeKind(int32_t n);
  virtual int32_t nodeKind() const;
  // The bound partial's randomiser; null without one.
  virtual suPartialRandomiser* nodeData() const;
  // Layer values only. True.
  virtual bool setScaled(uint8_t flag);

  suPartial* node;      // a partial of the group's own list
  suPartial* node2;     // a partial of the band set's generated list
  suLayerValue* value;  // a value of the group's band set
  void* extra;          // kept for the editor: only cleared and copied
};
