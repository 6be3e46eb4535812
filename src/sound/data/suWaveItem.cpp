#include "suWaveItem.h"

#include <climits>
#include <cmath>
#include <new>

#include "qoTrace.h"
#include "waveOpContext.h"

namespace {

// The type code a new item is recorded in (16-bit mono).
constexpr int32_t kNewItemType = 2;

}  // namespace

suWaveItem::suWaveItem() : flag(1) {}

suWaveItem::~suWaveItem() {
  waveOpContext ctx;
  clearData(ctx);
}

bool suWaveItem::copyFrom(waveOpContext& ctx, const suWaveItem& source) {
  if (&source == this) return true;
  clearData(ctx);
  name = source.name;
  flag = source.flag;
  if (!data.copyFrom(ctx, source.data)) return false;
  return keyInfo.copyFrom(source.keyInfo);
}

suWaveItem* suWaveItem::clone() const {
  return waveCloneWith<suWaveItem>("suWaveItem", [this](suWaveItem& copy, waveOpContext& ctx) { return copy.copyFrom(ctx, *this); });
}

bool suWaveItem::clearData(waveOpContext& ctx) {
  return data.freeData(ctx);
}

bool suWaveItem::setup(waveOpContext& ctx, qoStr itemName, double rate) {
  name = itemName;
  // One second of frames; a rate no frame count can hold is refused with
  // the others that are no positive finite number.
  const double frames = std::trunc(rate * 1.0);
  if (!(frames >= 1.0 && frames <= INT32_MAX)) {
    traceLog("E:%s:%d\n", "suWaveItem", __LINE__);
    return false;
  }
  if (!data.setFormatAndResize(ctx, static_cast<int32_t>(frames), rate, kNewItemType)) return false;
  data.clear();
  return finish();
}

bool suWaveItem::finish() {
  return data.refreshMarks();
}

bool suWaveItem::finishRead() {
  return data.refreshMarks();
}

double suWaveItem::markPitch(const waveSample* mark, double pitch) const {
  return data.markPitch(mark, pitch, keyInfo.frequencyFor(pitch));
}

qoStr suWaveItem::label(int index) const {
  return strFormat("%04d %s", index + 1, name.text());
}
