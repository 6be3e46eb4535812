#include "suChannelState.h"

#include "suCmd.h"
#include "suFx.h"
#include "suSoundUiUtil.h"

namespace {

// The range of one controller type and the scale that turns its value into
// the double the voices and the workstation read (value / scale).
struct Range {
  int32_t def, lo, hi, offset;
  double scale;
};

// Types the table leaves out take 0 .. 127 from 0, read as value / 127.
const Range kPlain = {0, 0, 127, 0, 127.0};

Range rangeOf(int type) {
  switch (type) {
    case suChannelState::typeMute:
    case suChannelState::typeSolo:
      return {0, 0, 1, 0, 1.0};
    // Gain in tenths of a dB, -12 .. +12 dB; the double is dB / 12 as the
    // workstation's block volume takes it.
    case suChannelState::typeGain:
      return {0, -120, 120, 0, 120.0};
    // Two-sided like a MIDI pan: -63 .. 63 around the centre, data value
    // = value + 64; the double runs from -1 (left) to +1 (right).
    case suChannelState::typePan:
      return {0, -63, 63, 64, 63.0};
    // Full level by default: a new part sounds as its instrument renders.
    case suChannelState::typeVolume:
    case suChannelState::typeExpression:
      return {127, 0, 127, 0, 127.0};
    // Pitch bend centred on 0 with the MIDI offset 8192; the double is
    // -1 .. 1, scaled by the bend range in semitones.
    case suChannelState::typeBend:
      return {0, -8192, 8191, 8192, 8192.0};
    case suChannelState::typeBendRange:
      return {2, 0, 24, 0, 1.0};
    default:
      return kPlain;
  }
}

// The second form: a 14-bit data value per type, 0 by default.
const Range kSecond = {0, 0, 16383, 0, 1.0};

bool validType(int type) { return type >= 1 && type < suChannelState::typeCount; }

}  // namespace

suChannelState::suChannelState() { reset(); }

suChannelState::~suChannelState() {}

bool suChannelState::reset() {
  m_name = qoStr();
  variationName = qoStr("normal");
  variationIndex = 0;
  flag = 0;
  ambienceOn = 0;
  for (int t = 0; t < typeCount; ++t) {
    const Range r = rangeOf(t);
    m_value[t] = t == 0 ? 0 : r.def;
    values[t] = t == 0 ? 0.0 : r.def / r.scale;
    m_value2[t] = kSecond.def;
    m_onOff[t] = 0;
  }
  effects.resize(effectPositions);
  return true;
}

bool suChannelState::copyFrom(const suChannelState& other) {
  if (&other == this) return true;
  m_name = other.m_name;
  variationName = other.variationName;
  variationIndex = other.variationIndex;
  flag = other.flag;
  ambienceOn = other.ambienceOn;
  for (int t = 0; t < typeCount; ++t) {
    m_value[t] = other.m_value[t];
    values[t] = other.values[t];
    m_value2[t] = other.m_value2[t];
    m_onOff[t] = other.m_onOff[t];
  }
  effects.setName(other.effects.name());
  if (effects.count() != effectPositions) effects.resize(effectPositions);
  return copyEffectSet(effects, other.effects);
}

bool suChannelState::setName(const qoStr& text) {
  m_name = text;
  return true;
}

qoStr suChannelState::name() const { return m_name; }

bool suChannelState::setController(int type, int32_t value) {
  if (!validType(type)) return false;
  const Range r = rangeOf(type);
  if (type == typeMute || type == typeSolo) {
    value = value < 0 ? 0 : value > 1 ? 1 : value;
    m_onOff[type] = (uint8_t)value;
  }
  m_value[type] = value;
  values[type] = value / r.scale;
  return true;
}

int32_t suChannelState::controller(int type) const { return validType(type) ? m_value[type] : 0; }

int32_t suChannelState::defaultOf(int type) const { return validType(type) ? rangeOf(type).def : 0; }

int32_t suChannelState::minimumOf(int type) const { return validType(type) ? rangeOf(type).lo : 0; }

int32_t suChannelState::maximumOf(int type) const { return validType(type) ? rangeOf(type).hi : 0; }

int32_t suChannelState::displayOffsetOf(int type) const { return validType(type) ? rangeOf(type).offset : 0; }

bool suChannelState::setController2(int type, int32_t value) {
  if (!validType(type)) return false;
  m_value2[type] = value < kSecond.lo ? kSecond.lo : value > kSecond.hi ? kSecond.hi : value;
  return true;
}

int32_t suChannelState::controller2(int type) const { return validType(type) ? m_value2[type] : 0; }

int32_t suChannelState::default2Of(int type) const { return validType(type) ? kSecond.def : 0; }

int32_t suChannelState::minimum2Of(int type) const { return validType(type) ? kSecond.lo : 0; }

int32_t suChannelState::maximum2Of(int type) const { return validType(type) ? kSecond.hi : 0; }

bool suChannelState::setController3(int type, int32_t lo, int32_t hi) {
  if (!validType(type)) return false;
  values[type] = suCmd::joinDouble(lo, hi);
  return true;
}

double suChannelState::controller3(int type) const { return value(type); }

double suChannelState::value(int type) const { return validType(type) ? values[type] : 0.0; }

double suChannelState::combinedBend() const { return values[typeBend] * values[typeBendRange]; }

double suChannelState::holdValue() const { return values[typeHold]; }

uint8_t suChannelState::onOff(int type) const {
  return type == typeMute || type == typeSolo ? m_onOff[type] : 0;
}

int suChannelState::effectCount() const { return effects.count(); }

suFx* suChannelState::effectAt(int i) const { return effects.get(i); }

suFx* suChannelState::setEffectAt(int i, suFx* unit) { return effects.set(i, unit); }
