#include "suFx.h"

#include <cmath>
#include <cstdio>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "suParamValue.h"

namespace {

// A conversion result kept inside int, so that a value far out of its range
// (or no number at all) cannot make the cast undefined.
int fxTruncatedInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return (int)v;
}

bool fxIsLayoutMarker(int id) { return id == suFx::kNextColumn || id == suFx::kEmptyRow; }

}  // namespace

suFx::suFx()
    : blockFrames(0),
      sampleRate(44100.0),
      power(1),
      wetOnlyFlag(0),
      reverbControlEnabled(0),
      inputGain(0.0),
      outputGain(0.0),
      reverbControl(64),
      inputPeak(0.0),
      outputPeak(0.0),
      channels(1),
      inputs(nullptr),
      inputChannels(0),
      outputs(nullptr),
      outputChannels(0),
      notifyWindow(nullptr),
      workstation(nullptr) {}

suFx::~suFx() {
  inputs = nullptr;
  outputs = nullptr;
  inputChannels = 0;
  outputChannels = 0;
}

int suFx::toControl(double value, double min, double max) const {
  if (max == min) return 0;
  return fxTruncatedInt((value - min) * 127.0 / (max - min) + 0.5);
}

double suFx::fromControl(int control, double min, double max) const {
  // Every control of 127 or more is the maximum: read as a signed byte, 128
  // .. 255 would wrap round to the minimum.
  if (control <= 0) return min;
  if (control >= 127) return max;
  return min + (max - min) * control / 127.0;
}

int suFx::toBipolarControl(double value, double min, double max) const {
  int c = 0;
  if (value < 0.0 && min != 0.0) {
    c = fxTruncatedInt(-63.0 * value / min);
  } else if (value > 0.0 && max != 0.0) {
    c = fxTruncatedInt(63.0 * value / max);
  }
  // A value beyond its range stays at the bound instead of wrapping round
  // the signed byte to the other sign.
  if (c < -63) c = -63;
  if (c > 63) c = 63;
  return (signed char)c;
}

double suFx::fromBipolarControl(int control, double min, double max) const {
  if (control <= -63) return min;
  if (control >= 63) return max;
  if (control < 0) return (-control) * min / 63.0;
  if (control > 0) return control * max / 63.0;
  return 0.0;
}

qoStr suFx::dryWetText(double value) const {
  if (value == 0.0) return qoStr("Dry/Wet");
  char text[64];
  if (value > 0.0) {
    std::snprintf(text, sizeof text, "W:%.02lf %%", value);
  } else {
    std::snprintf(text, sizeof text, "D:%.02lf %%", -value);
  }
  return qoStr(text);
}

bool suFx::setWorkstation(suWs* ws) {
  workstation = ws;
  return true;
}

bool suFx::setNotifyWindow(HWND__* window) {
  notifyWindow = window;
  return true;
}

bool suFx::setChannels(int count) {
  channels = count;
  return true;
}

bool suFx::setFormat(double rate, int frames) {
  release();
  sampleRate = rate;
  blockFrames = frames;
  prepare();
  return true;
}

int suFx::tailFrames() const { return 0; }

bool suFx::clearData() { return true; }

bool suFx::copyDataFrom(const suFx* other) {
  if (!other) {
    traceLog("E:%s:%d\n", "suFx", __LINE__);
    return false;
  }
  qoByteBuffer blob;
  other->saveData(blob);
  qoMemReader reader(blob.data, blob.size);
  loadData(reader);
  return true;
}

bool suFx::listParams(qoPtrList<int>&) const { return true; }

int suFx::paramKind(int) const { return kKindNone; }

qoCtrl* suFx::customControl(int) { return nullptr; }

suFxChoiceList* suFx::choiceLabels(int) { return nullptr; }

int suFx::paramForRole(int) const { return 0; }

qoStr suFx::paramName(int) const { return qoStr(""); }

int suFx::controlMin(int) const { return 0; }

int suFx::controlMax(int) const { return 0; }

bool suFx::resetParam(int) { return true; }

int suFx::defaultControl(int) const { return 0; }

double suFx::defaultValue(int) const { return 0.0; }

bool suFx::setWetOnly(bool on) {
  wetOnlyFlag = on ? 1 : 0;
  return true;
}

bool suFx::wetOnly() const { return wetOnlyFlag != 0; }

bool suFx::setSwitch(int id, int control) {
  int lo = controlMin(id);
  int hi = controlMax(id);
  if (control > hi) control = hi;
  if (control < lo) control = lo;
  if (id == kIdPower) power = (unsigned char)control;
  return true;
}

int suFx::switchValue(int id) const { return id == kIdPower ? power : 0; }

bool suFx::setControl(int, int) { return true; }

int suFx::control(int) const { return 0; }

bool suFx::hasValueText(int) const { return false; }

bool suFx::setFromText(int, const qoStr&) { return false; }

qoStr suFx::valueText(int) const { return qoStr(""); }

bool suFx::capabilityFlag() const { return false; }

bool suFx::resetToDefaults() {
  descriptor.modified = 0;
  descriptor.name.clear();
  clearData();
  qoPtrList<int> ids;
  listParams(ids);
  for (int i = 0; i < ids.count(); ++i) {
    if (!fxIsLayoutMarker(ids.get(i))) resetParam(ids.get(i));
  }
  rebuild();
  return true;
}

bool suFx::copyParamsFrom(const suFx* other) {
  if (!other) {
    traceLog("E:%s:%d\n", "suFx", __LINE__);
    return false;
  }
  // Copying from itself would only lose the name.
  if (other == this) return true;
  if (!descriptor.sameKind(other->descriptor)) return resetToDefaults();
  descriptor.modified = 0;
  descriptor.name.clear();
  qoPtrList<int> ids;
  other->listStored(ids);
  suParamValue value;
  for (int i = 0; i < ids.count(); ++i) {
    value.resetWithId(ids.get(i));
    other->getStored(ids.get(i), value);
    setStored(ids.get(i), value);
  }
  return applyParams();
}

bool suFx::rebuild() { return true; }

bool suFx::applyParams() { return true; }

int suFx::paramVersion() const { return 0; }

bool suFx::saveData(qoByteBuffer&) const { return true; }

bool suFx::loadData(qoMemReader&) { return true; }

bool suFx::listStored(qoPtrList<int>&) const { return true; }

bool suFx::getStored(int, suParamValue&) const { return true; }

bool suFx::setStored(int, const suParamValue&) { return true; }

bool suFx::upgrade(int) { return true; }

bool suFx::prepare() { return true; }

bool suFx::release() { return true; }

bool suFx::process() { return true; }
