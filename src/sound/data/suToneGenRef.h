#pragma once
// The tone editor's handle on the generator of one frame: a spectrum
// generator, a noise generator or a formant (suToneLayerSet), at most one of
// them at a time, none owned. Every property of the three kinds is offered
// here: a setter writes the bound generator when its kind has the
// property, a getter reads it (first bound in the order spectrum, noise,
// formant) or answers a default. The layers of every kind are its partial
// groups; a group's explicit partials are its node list and its band set is
// its value list. Slot order of the virtual operations is part of the
// contract. Interface thread.

#include <cstdint>

#include "qoStr.h"

class suBandItem;
class suBandSet;
class suLayerValue;
class suNoiseGen;
class suPartial;
class suPartialDesc;
class suPartialGroup;
class suPartialGroupList;
class suPartialGen;
class suToneLayerSet;
class suWaveItem;

class suToneGenRef {
public:
  // Nothing bound, no kind name.
  suToneGenRef();
  virtual ~suToneGenRef();
  suToneGenRef(const suToneGenRef&) = delete;
  suToneGenRef& operator=(const suToneGenRef&) = delete;

  // Nothing bound, kind name emptied. True.
  virtual bool unbindAll();
  // unbindAll, then the generator is bound and the kind name set to
  // "ﾌｨﾙﾀ", "ﾉｲｽﾞ" or "ｽﾍﾟｸﾄﾙ". A null generator leaves nothing bound and
  // no kind name (a frame of another kind). True.
  virtual bool bindFilter(suToneLayerSet* filter);
  virtual bool bindNoise(suNoiseGen* noise);
  virtual bool bindSpectrum(suPartialGen* spectrum);
  // unbindAll.
  virtual bool unbind();
  // unbind when the generator is the one bound; else false, unchanged.
  virtual bool unbindFilter(const suToneLayerSet* filter);
  virtual bool unbindNoise(const suNoiseGen* noise);
  virtual bool unbindSpectrum(const suPartialGen* spectrum);
  virtual bool isBound() const;
  // The spectrum or noise generator's auxFlag; a formant has none. True.
  virtual bool setGenFlag(uint8_t flag);
  // Every layer's partials and band items x factor (+ hz); the list's
  // answer (false, unchanged, for a value that is not finite). True
  // unbound.
  virtual bool layersOp1(double factor);
  virtual bool layersOp2(double hz);
  // A new partial of layer index filled from source, by the bound
  // generator; null unbound or without the layer.
  virtual suPartial* addNode(int index, const suPartialDesc& source);
  // A new layer value appended to layer index's band set: the source's
  // flag, frequency (base x factor), level, auxValue as offset and label,
  // through the value's setters. Null (nothing added) without the layer.
  virtual suLayerValue* addLayerValue(int index, const suPartialDesc& source);
  // Layer index's partials retuned from b to a, its answer; false without
  // the layer.
  virtual bool nodeListOp(int index, double a, double b);
  // Layer index's band items scaled from b to a, its answer; false
  // without the layer.
  virtual bool valueListOp(int index, double a, double b);
  // Null without the layer.
  virtual suBandSet* valueListOf(int index) const;
  // Every enabled layer's band set takes baseFrequency as its fundamental
  // and generates for it. False unbound.
  virtual bool retune();
  // Some enabled layer has an enabled partial; false unbound.
  virtual bool layersQuery() const;
  // Every band set evaluates its generated levels again (a generator
  // whose bands changed is marked for rendering). False unbound.
  virtual bool refreshValues();
  // The layers by name. False unbound.
  virtual bool sortLayers();
  // Null unbound or outside the layers.
  virtual suPartialGroup* layerAt(int index) const;
  virtual suPartialGroupList* layerList() const;
  // node is one of layer index's explicit partials (value one of its band
  // items); false without the layer.
  virtual bool hasNode(int index, const suPartial* node) const;
  virtual bool hasValue(int index, const suBandItem* value) const;
  // The noise generator's or the formant's two filter partials; null for
  // a spectrum generator and unbound.
  virtual suPartial* node1() const;
  virtual suPartial* node2() const;
  // Selection 1 of every kind; 0 unbound. True.
  virtual bool setSelection1(int32_t id);
  virtual int32_t selection1() const;
  // Selection 2 of a spectrum generator or formant; a noise generator has
  // none (nothing changes, 0). True.
  virtual bool setSelection2(int32_t id);
  virtual int32_t selection2() const;
  // The noise generator's reference wave; null without one.
  virtual suWaveItem* noiseSource() const;
  // The noise generator takes the wave; its region stays only when the
  // wave holds it. True.
  virtual bool setNoiseSource(suWaveItem* wave);
  // The region's mark number (from 1), 0 for the whole wave and without a
  // noise generator or wave.
  virtual int noiseEntryIndex() const;
  // The region becomes mark number n of the wave (none for 0 or a number
  // the wave has no mark for). True.
  virtual bool setNoiseEntryIndex(int n);
  // The region's mark name, "波形全体" for the whole wave, empty without a
  // noise generator or wave.
  virtual qoStr noiseEntryName() const;
  // The noise generator's keepAttack; 0 without one. True.
  virtual bool setNoiseFlag(uint8_t flag);
  virtual uint8_t noiseFlag() const;
  // The generators' group value, the formant's value; 0.0 unbound. A value
  // that is not finite: false (logged), unchanged.
  virtual bool setGenValue(double x);
  virtual double genValue() const;
  // Layer index's aux1; false / 0 without the layer.
  virtual bool setLayerByte(int index, uint8_t v);
  virtual uint8_t layerByte(int index) const;
  // The curve of the randomiser that layer index's band set gives its
  // generated partials; false without the layer or for a value that is
  // not finite.
  virtual bool setLayerCurve(int index, double x);
  // The fundamental of layer index's last generation; 440.0 without it.
  virtual double layerFrequency(int index) const;
  // Layer index's stretch base (gain 1) and exponent (gain 2); the setters
  // answer false without the layer or for a value that is not finite, the
  // getters 1.0 without the layer.
  virtual bool setLayerGain1(int index, double x);
  virtual double layerGain1(int index) const;
  virtual bool setLayerGain2(int index, double x);
  virtual double layerGain2(int index) const;
  // The enabled flag of node1 (node2); 0 without them. True.
  virtual bool setNode1Flag(uint8_t flag);
  virtual uint8_t node1Flag() const;
  virtual bool setNode2Flag(uint8_t flag);
  virtual uint8_t node2Flag() const;
  // The spectrum or noise generator's gain step (limited by setGain); 0
  // without one. True.
  virtual bool setGenInt(int32_t n);
  virtual int32_t genInt() const;
  // The spectrum generator's randomPhase; 0 without one. True.
  virtual bool setSpectrumByte(uint8_t b);
  virtual uint8_t spectrumByte() const;
  // The spectrum or noise generator's enabled flag; 0 without one. True.
  virtual bool setGenByte(uint8_t b);
  virtual uint8_t genByte() const;
  // The bound generator's base frequency; 440.0 unbound.
  virtual double baseFrequency() const;
  // A noise generator or a formant is bound.
  virtual bool hasNodes() const;
  // A spectrum generator or a formant is bound.
  virtual bool hasSelection2() const;

  const qoStr& kindName() const { return m_kindName; }
  suPartialGen* spectrum() const { return m_spectrum; }
  suNoiseGen* noise() const { return m_noise; }
  suToneLayerSet* filter() const { return m_filter; }

private:
  qoStr m_kindName;
  suPartialGen* m_spectrum;
  suNoiseGen* m_noise;
  suToneLayerSet* m_filter;
};
