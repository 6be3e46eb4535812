#pragma once
// The four switchable play curves the arpeggio and the trill carry, as
// consecutive parameters from first on: velocity, off velocity, timing
// jitter, velocity jitter. Item names the fields (velocitySwitch,
// velocity, offVelocitySwitch, ...), which stay the item's own; this keeps
// their rows, copying and record once. The record stores them as velocity,
// off velocity, velocity jitter, timing jitter: a switch (s8) and start,
// end, rate (s8 each) apiece.

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocRampValues.h"
#include "qocRowRange.h"

template <class Item>
class qocPlayCurves {
public:
  struct Row {
    signed char Item::*on;
    qocRampValues Item::*values;
    const char* label;
    int minimum, maximum;
  };
  // The curves as read, before they are handed to the item.
  struct Stored {
    signed char switches[4];
    qocRampValues curves[4];
  };

  // first: the velocity curve's parameter number.
  explicit qocPlayCurves(int first) : first(first) {}

  // The curve of parameter number; none for another number.
  const Row* row(int number) const {
    static const Row rows[4] = {
        {&Item::velocitySwitch, &Item::velocity, "ﾍﾞﾛｼﾃｨ", -127, 127},
        {&Item::offVelocitySwitch, &Item::offVelocity, "ｵﾌﾍﾞﾛｼﾃｨ", -127, 127},
        {&Item::timingJitterSwitch, &Item::timingJitter, "ゆらぎ(時刻)", 0, 100},
        {&Item::velocityJitterSwitch, &Item::velocityJitter, "ゆらぎ(強弱)", 0, 100},
    };
    return number >= first && number < first + 4 ? &rows[number - first] : nullptr;
  }

  void copy(Item& to, const Item& from) const {
    for (int number = first; number < first + 4; ++number) {
      const Row* r = row(number);
      to.*r->on = from.*r->on;
      (to.*r->values).copyFrom(from.*r->values);
    }
  }

  // A point set within the curve's range; true for another number.
  bool setPoint(Item& item, int number, int index, int value) const {
    const Row* r = row(number);
    if (r) return qocRowRange(r->minimum, r->maximum).setPoint(item.*r->values, index, value);
    return true;
  }

  // 0 for another number.
  int point(const Item& item, int number, int index) const {
    const Row* r = row(number);
    return r ? (item.*r->values).get(index) : 0;
  }

  void write(const Item& item, qoByteBuffer& out) const {
    for (int i = 0; i < 4; ++i) {
      const Row* r = row(first + kStoredOrder[i]);
      const qocRampValues& values = item.*r->values;
      out.appendInt8(item.*r->on);
      out.appendInt8(values.start);
      out.appendInt8(values.end);
      out.appendInt8(values.rate);
    }
  }

  // The caller checks the reader's failure before apply.
  static void read(qoMemReader& in, Stored& stored) {
    for (int i = 0; i < 4; ++i) {
      stored.switches[i] = (signed char)in.readUInt8();
      stored.curves[i].set(3, (signed char)in.readUInt8());
      stored.curves[i].set(4, (signed char)in.readUInt8());
      stored.curves[i].set(5, (signed char)in.readUInt8());
    }
  }

  void apply(Item& item, const Stored& stored) const {
    for (int i = 0; i < 4; ++i) {
      const Row* r = row(first + kStoredOrder[i]);
      item.*r->on = stored.switches[i];
      (item.*r->values).copyFrom(stored.curves[i]);
    }
  }

private:
  // The stored order, as offsets from first: velocity, off velocity,
  // velocity jitter, timing jitter.
  static constexpr int kStoredOrder[4] = {0, 1, 3, 2};
  int first;
};
