#pragma once
// Display labels and file keywords of small enumeration codes, and the
// lookup of keywords back to codes. One program-wide instance, created
// right after the settings (createGlobal) and reached through instance();
// it has no data of its own: every table is a constant array of texts.
//
// The by-index operations answer the entry at an index of the table (0 up
// to its last entry); any other index answers the empty text. The lookups
// compare byte for byte and case-sensitively in index order, from index 1
// when entry 0 is the empty text, and answer the first equal index, else 0:
// so an empty keyword is never found and code 0 doubles as "none". The
// articulation labels and keywords are two separate code spaces.

#include "qoStr.h"

class qoaNameTables {
public:
  qoaNameTables();
  qoaNameTables(const qoaNameTables&) = delete;
  qoaNameTables& operator=(const qoaNameTables&) = delete;

  virtual ~qoaNameTables();
  // Note heads by kind: 1 rest, 2 black head, 3 cross, 4 and 5 the stroke
  // forms of both.
  virtual const char* noteHeadLabel(int kind);
  // 1 accent, 2 open.
  virtual const char* hitStyleLabel(int kind);
  virtual const char* moduleKindLabel(int index);
  virtual const char* articulationLabel(int index);
  virtual const char* dataKindLabel(int index);
  virtual const char* rackSlotKindLabel(int index);
  // The symbol names of accent and symbol items: 1 "tenuto" .. 17
  // "foot.down".
  virtual const char* articulationKeyword(int index);
  virtual const char* dataKindKeyword(int index);
  virtual const char* headFootKeyword(int index);
  virtual const char* barlineKeyword(int index);
  virtual const char* partSoundKeyword(int index);
  virtual const char* systemKindKeyword(int index);
  virtual const char* clefKeyword(int index);
  virtual const char* soundDomainKeyword(int index);
  virtual const char* windowKindKeyword(int index);
  virtual const char* panelKindKeyword(int index);
  virtual const char* rackSlotKindKeyword(int index);
  virtual const char* deviceKindKeyword(int index);
  virtual const char* liveStateKeyword(int index);
  virtual const char* onOffKeyword(int index);
  virtual const char* commandTargetKeyword(int index);
  virtual const char* presetScopeKeyword(int index);
  // "condactor" is the keyword files hold for the conductor part.
  virtual const char* partKindKeyword(int index);
  virtual const char* placementKeyword(int index);
  virtual const char* noteHeadKeyword(int index);
  virtual int findArticulation(qoStr keyword);
  virtual int findDataKind(qoStr keyword);
  virtual int findHeadFoot(qoStr keyword);
  virtual int findBarline(qoStr keyword);
  virtual int findPartSound(qoStr keyword);
  virtual int findClef(qoStr keyword);
  virtual int findSoundDomain(qoStr keyword);
  virtual int findLiveState(qoStr keyword);
  virtual int findCommandTarget(qoStr keyword);
  virtual int findPresetScope(qoStr keyword);
  virtual int findPartKind(qoStr keyword);
  virtual int findPlacement(qoStr keyword);
  virtual int findNoteHead(qoStr keyword);

  static qoaNameTables* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();
};
