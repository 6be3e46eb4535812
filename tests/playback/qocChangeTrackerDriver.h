#pragma once
// Drives a change tracker over a list of parameter records the way a part
// performer's emission does and collects the control values it would
// send: records grouped by start tick, one step per tick while a record
// is in force, a value sent on a kind's first group and whenever it
// changes. Tests read the values tick by tick from it.

#include <algorithm>
#include <vector>

#include "qoPtrList.h"
#include "qocPerfChangeTracker.h"
#include "qocPerfParamRecord.h"
#include "qocPerfSnapshot.h"

struct qocSentControl {
  int tick;
  int kind;
  int value;
  bool operator==(const qocSentControl& o) const { return tick == o.tick && kind == o.kind && value == o.value; }
};

inline std::ostream& operator<<(std::ostream& out, const qocSentControl& c) {
  return out << "{" << c.tick << ", " << c.kind << ", " << c.value << "}";
}

// The records stay the caller's. channel null: the conductor's start.
inline std::vector<qocSentControl> driveChanges(std::vector<qocPerfParamRecord*> records, int endTick,
                                                const qocPartChannel* channel = nullptr) {
  std::vector<qocSentControl> sent;
  std::stable_sort(records.begin(), records.end(), [](const qocPerfParamRecord* a, const qocPerfParamRecord* b) {
    if (a->startTick != b->startTick) return a->startTick < b->startTick;
    if (a->priority != b->priority) return a->priority > b->priority;
    if (a->sortKey1 != b->sortKey1) return a->sortKey1 < b->sortKey1;
    if (a->sortKey2 != b->sortKey2) return a->sortKey2 < b->sortKey2;
    return a->kind < b->kind;
  });
  if (records.empty()) return sent;
  qocPerfChangeTracker tracker;
  if (channel)
    tracker.loadStartValues(channel);
  else
    tracker.startFromZero();
  size_t index = 0;
  auto nextGroup = [&](qoPtrList<qocPerfParamRecord*>& group) {
    group.clear();
    if (index >= records.size()) return endTick;
    const int start = records[index]->startTick;
    while (index < records.size() && records[index]->startTick <= start) group.append(records[index++]);
    return start;
  };
  qoPtrList<qocPerfParamRecord*> group;
  qoPtrList<qocPerfParamRecord*> following;
  int t = nextGroup(group);
  for (;;) {
    qocPerfParamRecord* point = tracker.addRecords(group);
    tracker.markActive();
    const int next = nextGroup(following);
    while (t < next) {
      if (point) {
        if (qocPerfSnapshot* saved = tracker.findSnapshot(point->sortKey1))
          tracker.restoreSnapshot(saved);
        else
          tracker.takeSnapshot(point->sortKey1);
      }
      tracker.valuesAt(t);
      for (int k = 2; k <= 50; ++k) {
        bool send = false;
        if (tracker.firstMarks[k] == 1) {
          tracker.firstMarks[k] = 2;
          send = true;
        } else {
          send = tracker.currentValues[k] != tracker.previousValues[k];
        }
        if (!send) continue;
        sent.push_back({t, k, tracker.currentValues[k]});
        tracker.markSent(k);
        tracker.previousValues[k] = tracker.currentValues[k];
      }
      point = nullptr;
      if (tracker.idle()) {
        t = next;
      } else {
        tracker.removeFinished(t);
        ++t;
      }
    }
    if (following.count() == 0) break;
    group.assign(following);
  }
  return sent;
}

// The values one kind was sent, in order.
inline std::vector<qocSentControl> sentOfKind(const std::vector<qocSentControl>& sent, int kind) {
  std::vector<qocSentControl> out;
  for (const qocSentControl& c : sent)
    if (c.kind == kind) out.push_back(c);
  return out;
}
