#pragma once
// Reads the payload of a score container into a score that the caller has
// just reset: the save-time section, then the score body, in every form
// older files and the text-score conversion produce (body formats 0 to 3,
// each section in each of its versions). Parts, bars, items, position
// records and sound settings are made as they are read; nothing is rolled
// back on failure, so the caller discards a partly read score. Each
// operation answers 0 or a result code; the first nonzero code ends it:
//   11 the payload ends inside a section, or a count promises more entries
//      than bytes are left (refused before any entry is made)
//   12 a part of unknown kind
//   13 an item's own record failed
//   14 a bar item kind that makes no item
//   15 a span item kind that makes no item
//   16 a bar could not be made
//   17 the sound-rack section failed (no sound rack, or the workspace codec:
//      "mui error code %d" names its own code in the trace)
//   22 a position record's own record failed
//   23 a position record kind that makes no record
//   26 a built-in setting's instrument failed
//   27 the workstation section failed
//   29 a sound setting of unknown kind
// Made for one call.

#include "qoStr.h"
#include "qocTemperColouring.h"
#include "qofCodec.h"
#include "suWorkspaceReader.h"

class qoMemReader;
class qoWinStatus;
class qocBar;
class qocBracket;
class qocBracketList;
class qocDrumDef;
class qocDrumList;
class qocDynamicsDef;
class qocOptNote;
class qocPart;
class qocPartBar;
class qocPartSound;
class qocPartSoundList;
class qocPartSoundRef;
class qocPrintLayout;
class qocScore;
class qocTemper;
class qocVariation;
class qocVariationList;

class qofScorePayloadReader : public qofCodec {
public:
  // progress may be none; it shows the reading stages.
  explicit qofScorePayloadReader(qoWinStatus* progress);
  ~qofScorePayloadReader() override;

  // The save-time section, then the body.
  virtual int readScore(qoMemReader& in, qocScore* score);
  virtual int readSaveTime(qoMemReader& in, qocScore* score);
  virtual int readScorePayload(qoMemReader& in, qocScore* score);
  // Body formats 0 to 2.
  virtual int readOldScoreBody(qoMemReader& in, qocScore* score, int format);
  virtual int readScoreInfo(qoMemReader& in, qocScore* score);
  virtual int readScoreOptions(qoMemReader& in, qocScore* score);
  // The temperament, and the chart colouring into `colouring`.
  virtual int readTemperament(qoMemReader& in, qocTemper* temper);
  virtual int readTemperamentV0(qoMemReader& in, qocTemper* temper);
  // The print layout with its title block (qofPrintLayoutCodec).
  virtual int readPrintLayout(qoMemReader& in, qocPrintLayout* layout);
  virtual int readSoundLists(qoMemReader& in, qocScore* score);
  virtual int readSoundList(qoMemReader& in, qocPartSoundList* list);
  virtual int readSoundSetting(qoMemReader& in, qocPartSound* setting);
  virtual int readSettingCommon(qoMemReader& in, qocPartSound* setting);
  virtual int readOptNote(qoMemReader& in, qocOptNote* note);
  virtual int readMidiSetting(qoMemReader& in, qocPartSound* setting);
  virtual int readBuiltInSetting(qoMemReader& in, qocPartSound* setting);
  virtual int readPartList(qoMemReader& in, qocScore* score);
  virtual int readPart(qoMemReader& in, qocScore* score);
  virtual int readConductorSection(qoMemReader& in, qocPart* part);
  virtual int readNormalSection(qoMemReader& in, qocPart* part);
  virtual int readDrumSection(qoMemReader& in, qocPart* part);
  virtual int readVariationList(qoMemReader& in, qocVariationList* list);
  // index: the variation's place in its list, from 0. Version 2 holds the
  // sound variation's name first and the part's name for the variation as
  // its second text; earlier builds of ours wrote them the other way round,
  // so a record whose names only make sense swapped is read swapped (see
  // variationNamesSwapped).
  virtual int readVariation(qoMemReader& in, qocVariation* variation, int index);
  // Whether a version 2 variation's two texts, read as first (the sound
  // variation) and second (the part's name), were written the other way
  // round: only when the first is a name the part's items select a variation
  // by, or the second a variation its sound has ("normal" counts), and
  // neither of these holds for the texts the other way; otherwise the
  // stored order stands.
  virtual bool variationNamesSwapped(const qocVariation* variation, qoStr first, qoStr second);
  virtual int readDrumList(qoMemReader& in, qocDrumList* list);
  virtual int readDrumEntry(qoMemReader& in, qocDrumDef* drum);
  virtual int readDrumEntryV5(qoMemReader& in, qocDrumDef* drum, int version);
  virtual int readDrumEntryV3(qoMemReader& in, qocDrumDef* drum);
  virtual int readDrumEntryV2(qoMemReader& in, qocDrumDef* drum, int version);
  virtual int readSoundRef(qoMemReader& in, qocPartSoundRef* ref);
  // A setting that a part carried itself before the score kept its
  // settings in lists: copies go into the lists and the reference points at
  // them.
  virtual int readEmbeddedSetting(qoMemReader& in, qocPartSoundRef* ref);
  virtual int readEmbeddedSettingV2(qoMemReader& in, qocPartSoundRef* ref, int version);
  virtual int readDynamics(qoMemReader& in, qocDynamicsDef* dynamics);
  virtual int readDynamicsV1(qoMemReader& in, qocDynamicsDef* dynamics);
  virtual int readDynamicsV0(qoMemReader& in, qocDynamicsDef* dynamics);
  virtual int readBarList(qoMemReader& in, qocScore* score);
  virtual int readBarRecord(qoMemReader& in, qocBar* bar);
  virtual int readBars(qoMemReader& in, qocPart* part);
  virtual int readBarContent(qoMemReader& in, qocPartBar* bar, int barIndex);
  virtual int readBarItem(qoMemReader& in, qocPartBar* bar, int barIndex);
  virtual int readSpanItems(qoMemReader& in, qocPart* part);
  virtual int readSpanItem(qoMemReader& in, qocPart* part);
  virtual int readPositionRecord(qoMemReader& in, qocPartBar* bar, int barIndex);
  // The sound sections through the workspace codec (see
  // qofScorePayloadWriter), into the global sound rack and its workstation.
  // A section cut short is 11, as anywhere in the payload.
  virtual int readSoundRack(qoMemReader& in);
  // Version 1 and above: the workstation's spectrum set; version 0: a
  // workstation part, read as the rack section reads its own.
  virtual int readWorkstation(qoMemReader& in);
  virtual int readBuiltInInstrument(qoMemReader& in, qocPartSound* setting);
  // Hands an embedded setting's instrument to a built-in setting:
  // "VQS-INST" names it by its two numbers (the instrument and the value
  // handed to it), "VQS-DRUM" by its second number when the setting has a
  // note. The setting keeps the numbers, and its player takes the settings
  // of the part an old workspace in the rack section kept under them (the
  // note is the drum's second key); other names leave it.
  virtual int applyBuiltInInstrument(qocPartSound* setting, qoStr name, int first, int second);
  virtual int readPlaybackMode(qoMemReader& in);
  // 2 when at least as many built-in settings as MIDI-module settings are
  // used by the parts, else 1.
  virtual int derivePlaybackMode();
  virtual int readBracketList(qoMemReader& in, qocBracketList* list);
  virtual int readBracket(qoMemReader& in, qocBracket* bracket);
  // The setting at a stored index + 1; none for 0 or outside the list.
  virtual qocPartSound* readListIndex(qoMemReader& in, qocPartSoundList* list);
  // Copies of an embedded setting's MIDI and built-in part, appended to the
  // score's lists; none when they cannot be made.
  virtual qocPartSound* addMidiSettingFromOld(const qocPartSound& common, qoStr module, int port,
                                              int channel);
  virtual qocPartSound* addBuiltInSettingFromOld(const qocPartSound& common);

  // Read with the temperament; the main window takes it after a read.
  qocTemperColouring colouring;
  // The playback mode read (1 or 2), also handed to the settings.
  int playbackMode;
  // Off: the rack section comes from a sound-environment file.
  bool inScore;

private:
  // 11 (logged) when the reader ran past the payload.
  static int ended(qoMemReader& in, int line);
  // 11 (logged) when count entries of at least one byte each cannot fit.
  static int countFits(qoMemReader& in, unsigned int count, int line);
  bool showStage(const char* text);

  qoWinStatus* m_progress;
  // One for the whole read: the parts an old workspace in the rack section
  // kept are applied to the settings of the parts read after it.
  suWorkspaceReader m_workspace;
  qocScore* m_score;
  qocPartSoundList* m_midiList;
  qocPartSoundList* m_builtinList;
  qocPart* m_part;  // the part whose sections are being read; not owned
};
