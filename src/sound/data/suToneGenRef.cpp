/*
 * Gives one common interface to whichever generator or filter is bound: a spectrum, a noise or a
 * filter. Each bind clears the previous binding first, so at most one of the three pointers is
 * set, and the order in which methods test them does not matter. Layer operations go through
 * layerList and layerAt, which find the bound object's group list. Where the bound kind lacks a
 * setting, its setter does nothing and its getter gives a fixed default. The bound object is not
 * owned, so it must be unbound before it is destroyed.
 */
#include "suToneGenRef.h"

#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suBandSet.h"
#include "suLayerValue.h"
#include "suNoiseGen.h"
#include "suPartial.h"
#include "suPartialDesc.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suPartialGen.h"
#include "suToneLayerSet.h"

suToneGenRef::suToneGenRef() : m_spectrum(nullptr), m_noise(nullptr), m_filter(nullptr) {}

// Deletes none of the bound objects.
suToneGenRef::~suToneGenRef() {}

bool suToneGenRef::unbindAll() {
  m_spectrum = nullptr;
  m_noise = nullptr;
  m_filter = nullptr;
  // The name goes with the pointers, so an unbound reference has no kind name left over.
  m_kindName = qoStr();
  return true;
}

bool suToneGenRef::bindFilter(suToneLayerSet* filter) {
  // Clearing comes before the null test, so binding null is the same as unbinding and still
  // returns true.
  unbindAll();
  if (!filter) return true;
  m_filter = filter;
  m_kindName = qoStr("ﾌｨﾙﾀ");
  return true;
}

bool suToneGenRef::bindNoise(suNoiseGen* noise) {
  unbindAll();
  if (!noise) return true;
  m_noise = noise;
  m_kindName = qoStr("ﾉｲｽﾞ");
  return true;
}

bool suToneGenRef::bindSpectrum(suPartialGen* spectrum) {
  unbindAll();
  if (!spectrum) return true;
  m_spectrum = spectrum;
  m_kindName = qoStr("ｽﾍﾟｸﾄﾙ");
  return true;
}

bool suToneGenRef::unbind() { return unbindAll(); }

bool suToneGenRef::unbindFilter(const suToneLayerSet* filter) {
  // The pointer must be the bound one, so a call about some other filter leaves the binding alone.
  // Null is refused by itself, as it would otherwise match an unbound reference.
  if (!filter || filter != m_filter) return false;
  return unbind();
}

bool suToneGenRef::unbindNoise(const suNoiseGen* noise) {
  if (!noise || noise != m_noise) return false;
  return unbind();
}

bool suToneGenRef::unbindSpectrum(const suPartialGen* spectrum) {
  if (!spectrum || spectrum != m_spectrum) return false;
  return unbind();
}

bool suToneGenRef::isBound() const { return m_spectrum || m_noise || m_filter; }

// A filter is not touched, yet the result is still true; the result does not tell whether a flag
// was stored.
bool suToneGenRef::setGenFlag(uint8_t flag) {
  if (m_spectrum) m_spectrum->auxFlag = flag;
  if (m_noise) m_noise->auxFlag = flag;
  return true;
}

bool suToneGenRef::layersOp1(double factor) {
  // A filter gets the call itself, while for the generators it goes straight to their layer list.
  // With nothing bound the answer is true, unlike retune, which gives false.
  if (m_filter) return m_filter->layerOp1(factor);
  suPartialGroupList* list = layerList();
  return list ? list->scalePitch(factor) : true;
}

bool suToneGenRef::layersOp2(double hz) {
  if (m_filter) return m_filter->layerOp2(hz);
  suPartialGroupList* list = layerList();
  return list ? list->shiftFrequencies(hz) : true;
}

// The bound object places the new node itself, so the index is handed on without passing through
// layerAt. Null when nothing is bound.
suPartial* suToneGenRef::addNode(int index, const suPartialDesc& source) {
  if (m_spectrum) return m_spectrum->addPartialFrom(index, source);
  if (m_noise) return m_noise->addPartialFrom(index, source);
  return m_filter ? m_filter->addNode(index, source) : nullptr;
}

suLayerValue* suToneGenRef::addLayerValue(int index, const suPartialDesc& source) {
  // The layer is looked up before anything is allocated, so a missing one leaves nothing to free.
  suPartialGroup* layer = layerAt(index);
  if (!layer) {
    traceLog("E:%s:%d\n", "suToneGenRef", __LINE__);
    return nullptr;
  }
  suLayerValue* value = new (std::nothrow) suLayerValue();
  if (!value) {
    traceLog("E:%s:%d\n", "suToneGenRef", __LINE__);
    return nullptr;
  }
  value->enabled = source.enabled;
  // The value gets the absolute frequency worked out by source, so it doesn't depend on the layer
  // it lands in.
  value->setFrequency(source.absoluteFrequency());
  value->setLevel(source.level);
  value->setOffset(source.auxValue);
  value->label = source.label;
  // The value is filled in completely before this point, because append hands it over to the band
  // set. On success the returned pointer is a view of something the set owns.
  if (!layer->bands.append(value)) {
    // The band set deleted the value.
    traceLog("E:%s:%d\n", "suToneGenRef", __LINE__);
    return nullptr;
  }
  return value;
}

// False can mean a missing layer as well as a refusal by the partials themselves.
bool suToneGenRef::nodeListOp(int index, double a, double b) {
  suPartialGroup* layer = layerAt(index);
  return layer ? layer->partials.retune(a, b) : false;
}

bool suToneGenRef::valueListOp(int index, double a, double b) {
  suPartialGroup* layer = layerAt(index);
  return layer ? layer->bands.scaleFrequencies(a, b) : false;
}

// Points into the layer, so it must not be kept beyond the layer's life or a new binding.
suBandSet* suToneGenRef::valueListOf(int index) const {
  suPartialGroup* layer = layerAt(index);
  return layer ? &layer->bands : nullptr;
}

bool suToneGenRef::retune() {
  suPartialGroupList* list = layerList();
  if (!list) return false;
  // One base frequency, taken from the bound object, serves all the layers of this pass.
  const double hz = baseFrequency();
  for (int i = 0; i < list->count(); ++i) {
    suPartialGroup* layer = list->at(i);
    // Disabled layers keep their fundamental and bands from before, so enabling one later calls
    // for another retune.
    if (!layer->enabled) continue;
    layer->bands.setFundamental(hz);
    // False only tells that nothing was generated (no items, generation
    // off): the set is then empty.
    layer->bands.generate(hz);
  }
  return true;
}

bool suToneGenRef::layersQuery() const {
  const suPartialGroupList* list = layerList();
  return list ? list->anyEnabledPartial() : false;
}

bool suToneGenRef::refreshValues() {
  // Through the generators, which must render again when a level moved.
  if (m_spectrum) return m_spectrum->evaluateBands();
  if (m_noise) return m_noise->evaluateBands();
  if (!m_filter) return false;
  m_filter->layers().evaluateBands();
  return true;
}

bool suToneGenRef::sortLayers() {
  suPartialGroupList* list = layerList();
  return list ? list->sortByName() : false;
}

// Null stands both for nothing bound and for a layer the list does not give; the callers here test
// for it before use.
suPartialGroup* suToneGenRef::layerAt(int index) const {
  const suPartialGroupList* list = layerList();
  return list ? list->at(index) : nullptr;
}

// The single place that maps the binding to its layers; a further kind of bound object would have
// to be added here for the layer methods to reach it.
suPartialGroupList* suToneGenRef::layerList() const {
  if (m_spectrum) return &m_spectrum->groups;
  if (m_noise) return &m_noise->groups;
  if (m_filter) return &m_filter->layers();
  return nullptr;
}

bool suToneGenRef::hasNode(int index, const suPartial* node) const {
  const suPartialGroup* layer = layerAt(index);
  // Null is refused before the search, so it is never reported as a member.
  return layer && node && layer->partials.indexOf(node) >= 0;
}

bool suToneGenRef::hasValue(int index, const suBandItem* value) const {
  const suPartialGroup* layer = layerAt(index);
  return layer && value && layer->bands.indexOf(value) >= 0;
}

// A spectrum has no such node and gives null, just like an unbound reference; hasNodes tells
// beforehand whether there is one.
suPartial* suToneGenRef::node1() const {
  if (m_noise) return &m_noise->filterNode1;
  if (m_filter) return &m_filter->node1;
  return nullptr;
}

suPartial* suToneGenRef::node2() const {
  if (m_noise) return &m_noise->filterNode2;
  if (m_filter) return &m_filter->node2;
  return nullptr;
}

bool suToneGenRef::setSelection1(int32_t id) {
  if (m_spectrum) m_spectrum->selection1 = id;
  if (m_noise) m_noise->selection1 = id;
  if (m_filter) m_filter->selection1 = id;
  return true;
}

int32_t suToneGenRef::selection1() const {
  if (m_spectrum) return m_spectrum->selection1;
  if (m_noise) return m_noise->selection1;
  if (m_filter) return m_filter->selection1;
  return 0;
}

// A noise generator has no second selection here: the id is dropped, the result is still true, and
// selection2 then reads 0. hasSelection2 gives the matching answer.
bool suToneGenRef::setSelection2(int32_t id) {
  if (m_spectrum) m_spectrum->selection2 = id;
  if (m_filter) m_filter->selection2 = id;
  return true;
}

int32_t suToneGenRef::selection2() const {
  if (m_spectrum) return m_spectrum->selection2;
  if (m_filter) return m_filter->selection2;
  return 0;
}

// Null covers a noise without a wave as well as a binding of another kind.
suWaveItem* suToneGenRef::noiseSource() const {
  return m_noise ? m_noise->referenceWave() : nullptr;
}

bool suToneGenRef::setNoiseSource(suWaveItem* wave) {
  if (m_noise) m_noise->setReferenceWave(wave);
  return true;
}

// 0 is also the answer when no noise is bound, so it does not prove that an entry was chosen.
int suToneGenRef::noiseEntryIndex() const { return m_noise ? m_noise->regionKey() : 0; }

bool suToneGenRef::setNoiseEntryIndex(int n) {
  if (m_noise) m_noise->setRegionByKey(n);
  return true;
}

qoStr suToneGenRef::noiseEntryName() const {
  qoStr name;
  // regionName fills the string in place; without a noise the name stays empty.
  if (m_noise) m_noise->regionName(name);
  return name;
}

bool suToneGenRef::setNoiseFlag(uint8_t flag) {
  if (m_noise) m_noise->keepAttack = flag;
  return true;
}

uint8_t suToneGenRef::noiseFlag() const { return m_noise ? m_noise->keepAttack : 0; }

bool suToneGenRef::setGenValue(double x) {
  // Infinities and NaN are turned away before any object sees them, so the old value stays in
  // force.
  if (!std::isfinite(x)) {
    traceLog("E:%s:%d\n", "suToneGenRef", __LINE__);
    return false;
  }
  if (m_spectrum) m_spectrum->setGroupValue(x);
  if (m_noise) m_noise->setGroupValue(x);
  if (m_filter) m_filter->setValue(x);
  return true;
}

double suToneGenRef::genValue() const {
  if (m_spectrum) return m_spectrum->groupValue();
  if (m_noise) return m_noise->groupValue();
  if (m_filter) return m_filter->value();
  return 0.0;
}

// Unlike the setters for the whole generator, the layer setters return false when there is nothing
// to change.
bool suToneGenRef::setLayerByte(int index, uint8_t v) {
  suPartialGroup* layer = layerAt(index);
  if (!layer) return false;
  layer->aux1 = v;
  return true;
}

uint8_t suToneGenRef::layerByte(int index) const {
  const suPartialGroup* layer = layerAt(index);
  return layer ? layer->aux1 : 0;
}

bool suToneGenRef::setLayerCurve(int index, double x) {
  suPartialGroup* layer = layerAt(index);
  // The randomiser would take a NaN as its lowest curve.
  if (!layer || !std::isfinite(x)) return false;
  // The result is the randomiser's own answer, so a finite curve may still be reported as refused.
  return layer->bands.master().randomiser.setCurve(x);
}

double suToneGenRef::layerFrequency(int index) const {
  const suPartialGroup* layer = layerAt(index);
  // Without a layer this gives 440.0, the same fallback baseFrequency uses when nothing is bound.
  return layer ? layer->bands.fundamental() : 440.0;
}

bool suToneGenRef::setLayerGain1(int index, double x) {
  suPartialGroup* layer = layerAt(index);
  // A stretch that is no number would leave every generation empty.
  if (!layer || !std::isfinite(x)) return false;
  // Only stored: existing bands are not generated again here. retune does that, for enabled
  // layers.
  layer->bands.stretchBase = x;
  return true;
}

double suToneGenRef::layerGain1(int index) const {
  const suPartialGroup* layer = layerAt(index);
  // 1.0 stands in when there is no layer.
  return layer ? layer->bands.stretchBase : 1.0;
}

bool suToneGenRef::setLayerGain2(int index, double x) {
  suPartialGroup* layer = layerAt(index);
  // Finite values pass as they are, zero and negative ones included; no range is applied at this
  // point.
  if (!layer || !std::isfinite(x)) return false;
  layer->bands.stretchExponent = x;
  return true;
}

double suToneGenRef::layerGain2(int index) const {
  const suPartialGroup* layer = layerAt(index);
  return layer ? layer->bands.stretchExponent : 1.0;
}

bool suToneGenRef::setNode1Flag(uint8_t flag) {
  suPartial* node = node1();
  // Without a node the flag is dropped and the call still returns true; node1Flag then reads 0,
  // the same as a disabled node.
  if (node) node->enabled = flag;
  return true;
}

uint8_t suToneGenRef::node1Flag() const {
  const suPartial* node = node1();
  return node ? node->enabled : 0;
}

bool suToneGenRef::setNode2Flag(uint8_t flag) {
  suPartial* node = node2();
  if (node) node->enabled = flag;
  return true;
}

uint8_t suToneGenRef::node2Flag() const {
  const suPartial* node = node2();
  return node ? node->enabled : 0;
}

bool suToneGenRef::setGenInt(int32_t n) {
  // Writes go through setGain while genInt reads the gain field directly, so what is read back is
  // whatever setGain chose to store.
  if (m_spectrum) m_spectrum->setGain(n);
  if (m_noise) m_noise->setGain(n);
  return true;
}

int32_t suToneGenRef::genInt() const {
  if (m_spectrum) return m_spectrum->gain;
  if (m_noise) return m_noise->gain;
  return 0;
}

bool suToneGenRef::setSpectrumByte(uint8_t b) {
  if (m_spectrum) m_spectrum->randomPhase = b;
  return true;
}

uint8_t suToneGenRef::spectrumByte() const { return m_spectrum ? m_spectrum->randomPhase : 0; }

// A filter ignores this switch, and genByte reads 0 for it; that 0 does not mean the filter is
// off.
bool suToneGenRef::setGenByte(uint8_t b) {
  if (m_spectrum) m_spectrum->enabled = b;
  if (m_noise) m_noise->enabled = b;
  return true;
}

uint8_t suToneGenRef::genByte() const {
  if (m_spectrum) return m_spectrum->enabled;
  if (m_noise) return m_noise->enabled;
  return 0;
}

// retune takes its pitch from here, so the 440.0 fallback is not used there: without a binding it
// returns earlier.
double suToneGenRef::baseFrequency() const {
  if (m_spectrum) return m_spectrum->baseFrequency;
  if (m_noise) return m_noise->baseFrequency;
  if (m_filter) return m_filter->baseFrequency;
  return 440.0;
}

// Must agree with node1 and node2, which give a node for these same two kinds.
bool suToneGenRef::hasNodes() const { return m_noise || m_filter; }

bool suToneGenRef::hasSelection2() const { return m_spectrum || m_filter; }
