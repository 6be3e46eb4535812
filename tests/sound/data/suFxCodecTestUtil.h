#pragma once
// Shared pieces of the effect record tests: a byte builder for records
// written by hand, a test unit that shows what the reader did to it, and
// workstation services with a test catalogue entry, a factory that makes
// that unit, and three effect sets.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../fx/suTestFx.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suFxCatalog.h"
#include "suFxDesc.h"
#include "suFxSet.h"
#include "suWsServices.h"

// Little-endian bytes appended one field at a time.
class fxBytes {
public:
  fxBytes& u8(int v) {
    bytes.push_back((unsigned char)(v & 0xFF));
    return *this;
  }
  fxBytes& i16(int v) { return u8(v).u8(v >> 8); }
  fxBytes& i32(int32_t v) {
    uint32_t u = (uint32_t)v;
    return u8(u).u8(u >> 8).u8(u >> 16).u8(u >> 24);
  }
  fxBytes& f64(double v) {
    unsigned char b[8];
    std::memcpy(b, &v, 8);
    for (unsigned char c : b) u8(c);
    return *this;
  }
  // A length byte and the text.
  fxBytes& text(const char* s) {
    int n = (int)std::strlen(s);
    u8(n);
    for (int i = 0; i < n; ++i) u8((unsigned char)s[i]);
    return *this;
  }
  fxBytes& add(const fxBytes& other) {
    bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    return *this;
  }
  int size() const { return (int)bytes.size(); }

  std::vector<unsigned char> bytes;
};

inline std::vector<unsigned char> fxBufferBytes(const qoByteBuffer& b) {
  return std::vector<unsigned char>(b.data, b.data + b.size);
}

// A test unit whose stored layout number, blob save and load can be set,
// and which counts its upgrades, rebuilds and loads.
class fxCodecUnit : public suTestFx {
public:
  explicit fxCodecUnit(int channelCount = 1) : suTestFx(channelCount) {}

  int paramVersion() const override { return layout; }
  bool upgrade(int fromVersion) override {
    upgradedFrom = fromVersion;
    ++upgradeCount;
    return suTestFx::upgrade(fromVersion);
  }
  bool saveData(qoByteBuffer& buffer) const override {
    if (saveFails) return false;
    if (emptyBlob) return true;
    return suTestFx::saveData(buffer);
  }
  bool loadData(qoMemReader& reader) override {
    ++loadCount;
    if (refuseLoad) return false;
    return suTestFx::loadData(reader);
  }

  int layout = 0;
  bool saveFails = false;
  bool emptyBlob = false;
  bool refuseLoad = false;
  int upgradedFrom = -1;
  int upgradeCount = 0;
  int loadCount = 0;
};

// The source text and type code of the test entry (stored type 1).
inline const char* fxTestSource() { return "test"; }
const int kFxTestType = 7;
const int kFxTestCategory = 5;

// Workstation services for the codecs: a catalogue with the test entry, a
// factory of fxCodecUnit, and sets 1..3 of 3, 8 and 8 usable positions (as
// the workstation has them).
class fxCodecServices : public suWsServices {
public:
  fxCodecServices() {
    suFxDesc* entry = catalog.addNew();
    entry->typeCode = kFxTestType;
    entry->catalogCode = kFxTestCategory;
    entry->longName = "Test";
    entry->shortName = "Tst";
    entry->source = fxTestSource();
    sets[0].resize(4);
    sets[1].resize(9);
    sets[2].resize(9);
  }

  const suFxDesc* fxCatalogEntry(const qoStr& source, int typeCode) override {
    return catalog.findBySource(source, typeCode);
  }
  suFx* newEffect(const suFxDesc& entry, int channelCount, bool wetOnly, bool power) override {
    if (createLimit >= 0 && created >= createLimit) return nullptr;
    ++created;
    lastChannels = channelCount;
    lastWetOnly = wetOnly;
    lastPower = power;
    fxCodecUnit* unit = new fxCodecUnit(channelCount);
    unit->descriptor.assign(entry);
    unit->setWetOnly(wetOnly);
    unit->power = power ? 1 : 0;
    unit->layout = unitLayout;
    unit->refuseLoad = refuseLoad;
    return unit;
  }
  bool adoptEffect(suFx* unit) override {
    ++adopted;
    fxCodecUnit* own = dynamic_cast<fxCodecUnit*>(unit);
    adoptedGain = own ? own->gain : -1.0;
    return true;
  }
  suFxSet* fxSet(int which) override {
    return which >= 1 && which <= 3 ? &sets[which - 1] : nullptr;
  }

  suFxCatalog catalog;
  suFxSet sets[3];
  int createLimit = -1;     // units made before the factory refuses; -1 none
  bool refuseLoad = false;  // given to every unit made
  int unitLayout = 0;       // given to every unit made
  int created = 0;
  int adopted = 0;
  double adoptedGain = -1.0;  // the last adopted unit's gain: read before adoption
  int lastChannels = 0;
  bool lastWetOnly = false;
  bool lastPower = true;
};

// A unit of the test entry with a name, blob and gain of its own.
inline fxCodecUnit* fxMakeUnit(int blob, double gain, const char* name) {
  fxCodecUnit* unit = new fxCodecUnit(1);
  unit->descriptor.typeCode = kFxTestType;
  unit->descriptor.catalogCode = kFxTestCategory;
  unit->descriptor.longName = "Test";
  unit->descriptor.source = fxTestSource();
  unit->descriptor.name = name;
  unit->blob = blob;
  unit->gain = gain;
  return unit;
}

// Puts back whatever services were installed before.
class fxServicesScope {
public:
  explicit fxServicesScope(suWsServices* services) : m_before(suWsServices::install(services)) {}
  ~fxServicesScope() { suWsServices::install(m_before); }

private:
  suWsServices* m_before;
};
