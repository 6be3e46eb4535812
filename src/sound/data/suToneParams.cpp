/*
 * Stores the numeric parameters and switches of a tone and translates between identifiers, fields
 * and integer slider steps. A constant table gives each numeric identifier its bounds, default and
 * scale, while setValue and value map the identifier to the field. setScaled converts a step and
 * passes it to setValue, so the limits apply there too; identifiers without a scale go on to
 * setSwitch. The fields are public, and a direct write skips these limits.
 */
#include "suToneParams.h"

#include <cmath>

namespace {

// How a parameter maps onto integer steps. setScaled and scaled both switch on this, and their
// formulas must stay inverses of each other.
enum ToneScale { kScaleNone, kScaleDelay, kScaleTime, kScaleLevel };

struct ToneParamEntry {
  int id;
  double minimum;
  double maximum;
  double defaultValue;
  ToneScale scale;
};

// An identifier missing here gets bounds 0 .. 0, default 0 and no scale. A new parameter therefore
// needs a row as well as its cases in setValue and value; without the row, setValue would limit
// every input to 0.
const ToneParamEntry kToneParamTable[] = {
    {1, -64.0, 64.0, 0.0, kScaleNone},  {2, -64.0, 64.0, 0.0, kScaleNone},
    {3, -64.0, 64.0, 0.0, kScaleNone},  {4, -64.0, 64.0, 0.0, kScaleNone},
    {5, -64.0, 64.0, 0.0, kScaleNone},  {11, 0.0, 1.0, 0.5, kScaleNone},
    {14, 0.5, 20.0, 6.0, kScaleNone},   {16, 0.0, 30.0, 0.5, kScaleDelay},
    {17, 0.0, 30.0, 0.5, kScaleTime},   {18, -1.0, 1.0, 0.0, kScaleNone},
    {20, 0.0, 30.0, 0.2, kScaleDelay},  {21, 0.0, 30.0, 0.5, kScaleTime},
    {22, -1.0, 1.0, 0.0, kScaleNone},   {27, 0.0, 1.0, 1.0, kScaleLevel},
    {37, 0.0, 1.0, 1.0, kScaleLevel},   {48, 0.0, 1.0, 1.0, kScaleLevel},
    {59, 0.0, 1.0, 1.0, kScaleLevel},
};

// Null for an identifier without a row, switches 10, 15 and 19 included; callers turn that into
// zeros.
const ToneParamEntry* toneParamEntry(int id) {
  for (const ToneParamEntry& e : kToneParamTable)
    if (e.id == id) return &e;
  return nullptr;
}

ToneScale toneParamScale(int id) {
  const ToneParamEntry* e = toneParamEntry(id);
  return e ? e->scale : kScaleNone;
}

// Switches have no row in the table and are recognised by number. setSwitch and switchValue name
// the same three, so the three places change together.
bool isToneSwitch(int id) { return id == 10 || id == 15 || id == 19; }

}  // namespace

suToneParams::suToneParams()
    : rootKey(69), factor(1.0), modRate(6.0), accent(1.0), tone(1.0), noise(1.0) {
  for (double& v : offsets) v = 0.0;
  for (uint8_t& b : switches) b = 0;
  // Virtual calls made during construction reach this class's own versions, so a derived class
  // that overrides defaultValue has to call reset again itself.
  reset();
}

suToneParams::~suToneParams() {}

bool suToneParams::reset() {
  rootKey = 69;
  factor = 1.0;
  modRate = defaultValue(14);
  accent = defaultValue(37);
  tone = defaultValue(48);
  noise = defaultValue(59);
  for (int i = 0; i < kOffsetCount; ++i) offsets[i] = defaultValue(i + 1);
  for (uint8_t& b : switches) b = 0;
  ramps[0].end = defaultValue(11);
  ramps[1].end = defaultValue(4);
  ramps[2].end = defaultValue(27);
  ramps[3].start = defaultValue(38);
  ramps[3].end = defaultValue(39);
  ramps[4].start = defaultValue(49);
  ramps[4].end = defaultValue(50);
  ramps[5].start = defaultValue(60);
  ramps[5].end = defaultValue(61);
  return true;
}

bool suToneParams::copyFrom(const suToneParams& other) {
  rootKey = other.rootKey;
  factor = other.factor;
  accent = other.accent;
  tone = other.tone;
  noise = other.noise;
  modRate = other.modRate;
  for (int i = 0; i < kOffsetCount; ++i) offsets[i] = other.offsets[i];
  for (int i = 0; i < kSwitchCount; ++i) switches[i] = other.switches[i];
  for (int i = 0; i < kRampCount; ++i) ramps[i].copyFrom(other.ramps[i]);
  return true;
}

bool suToneParams::refresh() { return true; }

int suToneParams::scaledMin(int id) const {
  (void)id;
  return 0;
}

int suToneParams::scaledMinAlt(int id) const {
  (void)id;
  return 0;
}

int suToneParams::scaledMax(int id) const { return toneParamScale(id) == kScaleLevel ? 127 : 0; }

int suToneParams::scaledMaxAlt(int id) const { return scaledMax(id); }

bool suToneParams::setScaled(int id, int n) {
  switch (toneParamScale(id)) {
    case kScaleDelay:
      // Step 0 gives 0.5 and step 63 gives 4.5. A negative step such as -10 works out at about
      // -0.13, which setValue raises to the minimum of 0.
      return setValue(id, n * 4.0 / 63.0 + 0.5);
    case kScaleTime:
      // Step 127 gives 4.0, so the steps 0 .. 127 cover only the lower part of the 0 .. 30 range;
      // setValue itself takes longer times.
      return setValue(id, n * 4.0 / 127.0);
    case kScaleLevel:
      return setValue(id, n / 127.0);
    case kScaleNone:
      break;
  }
  // Without a scale n is taken as a switch state: 127 for identifier 10 stores 1, while an
  // identifier such as 11 is ignored.
  return setSwitch(id, n);
}

int suToneParams::scaled(int id) const {
  double v = value(id);
  switch (toneParamScale(id)) {
    case kScaleDelay:
      return static_cast<int>(std::trunc((v - 0.5) * 63.0 / 4.0 + 0.5));
    case kScaleTime:
      // Adding 0.5 before truncating rounds to the nearest step. The default 0.5 gives 16.375 and
      // so step 16, which setScaled turns back into about 0.504: a value does not always survive
      // the round trip.
      return static_cast<int>(std::trunc(v * 127.0 / 4.0 + 0.5));
    case kScaleLevel:
      // Step 64 is stored as about 0.504, which gives 64.5 here and truncates back to 64.
      return static_cast<int>(std::trunc(v * 127.0 + 0.5));
    case kScaleNone:
      break;
  }
  return 0;
}

int suToneParams::switchMin(int id) const {
  (void)id;
  return 0;
}

int suToneParams::switchMax(int id) const { return isToneSwitch(id) ? 1 : 0; }

int suToneParams::switchMinAlt(int id) const { return switchMin(id); }

bool suToneParams::setSwitch(int id, int n) {
  int lo = switchMin(id);
  int hi = switchMax(id);
  // Limiting comes before the narrowing to a byte. Otherwise 256 would wrap to 0 and switch off,
  // where it now becomes 1.
  uint8_t b = static_cast<uint8_t>(n < lo ? lo : (n > hi ? hi : n));
  if (id == 10) switches[0] = b;
  if (id == 15) ramps[0].rampInEnabled = b;
  if (id == 19) ramps[0].rampOutEnabled = b;
  return true;
}

int suToneParams::switchValue(int id) const {
  if (id == 10) return switches[0];
  if (id == 15) return ramps[0].rampInEnabled;
  if (id == 19) return ramps[0].rampOutEnabled;
  return 0;
}

double suToneParams::minimum(int id) const {
  const ToneParamEntry* e = toneParamEntry(id);
  return e ? e->minimum : 0.0;
}

double suToneParams::maximum(int id) const {
  const ToneParamEntry* e = toneParamEntry(id);
  return e ? e->maximum : 0.0;
}

double suToneParams::defaultValue(int id) const {
  const ToneParamEntry* e = toneParamEntry(id);
  return e ? e->defaultValue : 0.0;
}

bool suToneParams::setValue(int id, double v) {
  double lo = minimum(id);
  double hi = maximum(id);
  // Comparisons with NaN are false, so the negated test catches it, where v < lo would let it
  // through to the field.
  if (!(v >= lo)) v = lo;  // NaN too
  if (v > hi) v = hi;
  // Identifiers 1 .. 5 map to indexes 0 .. 4; the range test keeps id - 1 inside the array.
  if (id >= 1 && id <= kOffsetCount) {
    offsets[id - 1] = v;
    return true;
  }
  switch (id) {
    case 11: ramps[0].end = v; break;
    case 14: modRate = v; break;
    case 16: ramps[0].setDelay(v); break;
    case 17: ramps[0].setRampTime(v); break;
    case 18: ramps[0].rampCurve = v; break;
    case 20: ramps[0].setReleaseDelay(v); break;
    case 21: ramps[0].setReleaseTime(v); break;
    case 22: ramps[0].releaseCurve = v; break;
    case 27: ramps[2].end = v; break;
    case 37: accent = v; break;
    case 48: tone = v; break;
    case 59: noise = v; break;
    default: break;
  }
  return true;
}

double suToneParams::value(int id) const {
  if (id >= 1 && id <= kOffsetCount) return offsets[id - 1];
  switch (id) {
    case 11: return ramps[0].end;
    case 14: return modRate;
    case 15: return ramps[0].rampInEnabled ? 1.0 : 0.0;
    case 16: return ramps[0].delay;
    case 17: return ramps[0].rampTime;
    case 18: return ramps[0].rampCurve;
    case 19: return ramps[0].rampOutEnabled ? 1.0 : 0.0;
    case 20: return ramps[0].releaseDelay;
    case 21: return ramps[0].releaseTime;
    case 22: return ramps[0].releaseCurve;
    case 27: return ramps[2].end;
    case 37: return accent;
    case 48: return tone;
    case 59: return noise;
    default: return 0.0;
  }
}
