#pragma once
// What the change tracker restores at a snapshot point: the value of every
// performance change kind 0..50 at that moment, keyed by the bar index of
// the snapshot record.

class qocPerfSnapshot {
public:
  static constexpr int valueCount = 51;

  // Key and values 0.
  qocPerfSnapshot();
  qocPerfSnapshot(const qocPerfSnapshot&) = delete;
  qocPerfSnapshot& operator=(const qocPerfSnapshot&) = delete;
  virtual ~qocPerfSnapshot();

  int key;
  int values[valueCount];
};
