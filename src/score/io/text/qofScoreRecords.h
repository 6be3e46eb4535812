#pragma once
// Reader of the binary containers that versions 7.1 to 8.14 wrote (magic
// "QOMV-SCORE", and the settings, part, print and sound-workspace
// containers of the same generation): the store's own container reader
// loads the records, then every record of an older kind is carried over
// into one record of the kind the rest of the program reads, appended in
// the older records' order. The older records stay in the store. Made for
// one read; holds nothing.
//
// A container the store refuses (magic, checksum, a length or record that
// runs past what the file holds) answers false and leaves every kind it
// lists empty: nothing half read is ever upgraded.

#include "qoStr.h"

class qofData;

class qofScoreRecords {
public:
  qofScoreRecords();
  qofScoreRecords(const qofScoreRecords&) = delete;
  qofScoreRecords& operator=(const qofScoreRecords&) = delete;

  // Each upgrade appends one new record per older record; an older record
  // whose new one cannot be made is skipped. True.
  // 143 -> 232, with the store's answer text (kind 193, made when missing).
  virtual bool upgradeHeader(qofData& store);
  // 151 -> 194.
  virtual bool upgradePrintLayout(qofData& store);
  // 156 -> 196.
  virtual bool upgradeKind156(qofData& store);
  // 145 -> 197.
  virtual bool upgradePartSettings(qofData& store);
  // 152 -> 231.
  virtual bool upgradeRackSlots(qofData& store);
  // 153 -> 198.
  virtual bool upgradeRackEntries(qofData& store);
  // 157 -> 199; the new fifth port flag is 1.
  virtual bool upgradeModules(qofData& store);
  virtual ~qofScoreRecords();

  // The settings container "QOMV-CONF"; an empty path reads "config.dat"
  // in the configuration folder. The container reader's answer.
  virtual bool readConfig(qoStr path, qofData& store);
  // A score: false when the container is refused; otherwise every upgrade
  // runs (149 -> 192 among them) and the answer is true.
  virtual bool readScore(qoStr path, qofData& store);
  // A part file of the given magic, then the part, rack slot and rack
  // entry upgrades.
  virtual bool readPartFile(qoStr path, qofData& store, qoStr magic);
  // A print layout container "QOMV-PRINT", then its upgrade.
  virtual bool readPrint(qoStr path, qofData& store);
  // A sound workspace "QOMV-DWS"; an empty path reads the default sound
  // environment file. Then the 156, rack slot, rack entry and module
  // upgrades.
  virtual bool readWorkspace(qoStr path, qofData& store);
};
