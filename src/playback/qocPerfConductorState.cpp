#include "qocPerfConductorState.h"

#include <new>

#include "qoTrace.h"
#include "qocItem.h"
#include "qocItemListesso.h"
#include "qocItemListessoA.h"
#include "qocItemSig.h"
#include "qocItemTempo.h"
#include "qocPerfBarSequence.h"
#include "qocPerfSigRecord.h"

static const char* const kConductorStateTag = "qocPerfConductorState";

// A tempo-relation note value and its dots as a denominator and a
// multiplier, as the tempo item's beatUnit gives them for its own: each dot
// doubles the one and makes the other twice plus one (a dotted quarter is
// 3/8). More dots than any written note carries change nothing further,
// which keeps the numbers within range.
static void noteShape(int value, int dots, int& denominator, int& multiplier) {
  denominator = value;
  multiplier = 1;
  if (dots > 8) dots = 8;
  for (int k = 0; k < dots; ++k) {
    denominator *= 2;
    multiplier = multiplier * 2 + 1;
  }
}

qocPerfConductorState::qocPerfConductorState()
    : pendingSig(nullptr), pendingTempo(nullptr), pendingListesso(nullptr), pendingListessoA(nullptr),
      tick(0), denominator(0), numerator(0), hukugou(0), signatureUnit(1.0), tempoUnit(1.0),
      tempoNumber(0.0), followSignature(0), lastBpm(0.0) {}

qocPerfConductorState::~qocPerfConductorState() {}

bool qocPerfConductorState::applySignature(const qocItemSig* item) {
  if (!item) return false;
  denominator = item->denominator;
  numerator = item->numerator;
  hukugou = item->compound;
  int d = 0;
  int m = 0;
  beatShape(d, m);
  signatureUnit = unitLength(d, m);
  return true;
}

bool qocPerfConductorState::applyTempo(const qocItemTempo* item) {
  if (!item) return false;
  followSignature = 0;
  if (item->base > 0) {
    int d = 0;
    int m = 0;
    item->beatUnit(d, m);
    tempoUnit = unitLength(d, m);
  } else {
    tempoUnit = signatureUnit;
  }
  tempoNumber = item->tempo;
  return true;
}

bool qocPerfConductorState::applyListesso(const qocItemListesso* item) {
  if (!item) return false;
  followSignature = 0;
  // A fresh item holds 0 for both values; unitLength reads 0 as a quarter,
  // so the ratio stays finite and such an item keeps the tempo.
  int d1 = 0;
  int m1 = 0;
  int d2 = 0;
  int m2 = 0;
  noteShape(item->base, item->dot, d1, m1);
  noteShape(item->baseFrom, item->dotFrom, d2, m2);
  tempoUnit = tempoUnit * (unitLength(d1, m1) / unitLength(d2, m2));
  return true;
}

bool qocPerfConductorState::applyListessoA() {
  followSignature = 1;
  tempoUnit = signatureUnit;
  return true;
}

bool qocPerfConductorState::beatShape(int& outDenominator, int& outMultiplier) const {
  outDenominator = denominator;
  outMultiplier = (hukugou && numerator % 3 == 0) ? 3 : 1;
  return true;
}

double qocPerfConductorState::unitLength(int d, int m) const {
  // A stored note value of 0 (or a signature denominator of 0) would divide
  // by zero: it counts as a quarter, as the tempo item's unset value does.
  // The dots' doubling keeps its share: a dotted 0 is a dotted quarter.
  if (d <= 0) {
    d = 4;
    for (int k = 1; k < m; k = k * 2 + 1) d *= 2;
  }
  return (double)m * 4.0 / (double)d;
}

double qocPerfConductorState::quarterBpm() const {
  return tempoNumber * tempoUnit;
}

bool qocPerfConductorState::setTick(int value) {
  tick = value;
  return true;
}

bool qocPerfConductorState::take(qocItem* item) {
  if (!item) return true;
  // By the type code, checked against the class, so a mislabelled item is
  // ignored rather than read as another.
  switch (item->typeCode) {
    case 6:
      if (const qocItemSig* sig = dynamic_cast<const qocItemSig*>(item)) pendingSig = sig;
      break;
    case 8:
      if (const qocItemTempo* tempo = dynamic_cast<const qocItemTempo*>(item)) pendingTempo = tempo;
      break;
    case 11:
      if (const qocItemListesso* rel = dynamic_cast<const qocItemListesso*>(item)) pendingListesso = rel;
      break;
    case 12:
      if (const qocItemListessoA* back = dynamic_cast<const qocItemListessoA*>(item)) pendingListessoA = back;
      break;
    default:
      break;
  }
  return true;
}

bool qocPerfConductorState::flush(qocPerfBarSequence& bar) {
  if (pendingSig) {
    applySignature(pendingSig);
    qocPerfSigRecord* record = new (std::nothrow) qocPerfSigRecord();
    if (!record) {
      traceLog("E:%s:%d\n", kConductorStateTag, 139);
    } else {
      record->tick = tick;
      record->numerator = numerator;
      record->denominator = denominator;
      record->hukugou = hukugou;
      const int before = bar.sigRecords.count();
      bar.sigRecords.append(record);
      if (bar.sigRecords.count() != before + 1) {
        delete record;
        traceLog("E:%s:%d\n", kConductorStateTag, 149);
      }
    }
  }
  // The signature went first, so a return to the beat in the same flush
  // takes the new beat.
  bool changed = false;
  if (pendingTempo) {
    applyTempo(pendingTempo);
    changed = true;
  }
  if (pendingListesso) {
    applyListesso(pendingListesso);
    changed = true;
  }
  if (pendingListessoA || followSignature) {
    applyListessoA();
    changed = true;
  }
  pendingSig = nullptr;
  pendingTempo = nullptr;
  pendingListesso = nullptr;
  pendingListessoA = nullptr;
  if (!changed) return false;
  const double bpm = quarterBpm();
  if (bpm == lastBpm) return false;
  qocPerfTempoRecord* record = new (std::nothrow) qocPerfTempoRecord();
  if (!record) {
    traceLog("E:%s:%d\n", kConductorStateTag, 177);
    return false;
  }
  record->tick = tick;
  record->bpm = bpm;
  const int before = bar.tempoRecords.count();
  bar.tempoRecords.append(record);
  if (bar.tempoRecords.count() != before + 1) {
    delete record;
    traceLog("E:%s:%d\n", kConductorStateTag, 186);
    return false;
  }
  lastBpm = bpm;
  return true;
}
