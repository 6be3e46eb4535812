#pragma once
// Builds the payload of a score container: the save-time section, then the
// score body (score information and options, temperament, print layout,
// sound settings, parts with their bars and items, bar list, dynamics,
// playback mode, brackets). Every section starts with its version byte and
// is written in its newest form. Each operation answers 0 or a result code;
// the first nonzero code ends the payload:
//   12 a part of unknown kind
//   13 a bar item's own record failed
//   14 a bar item whose type has no stored kind
//   15 a span item without a stored kind or whose own record failed
//   16 a list longer than its count field (65535; 255 for brackets), or a
//      buffer that could not grow
//   17 the sound-rack section failed (no sound rack, or the workspace codec)
//   22 a position record's own record failed
//   26 a built-in setting's instrument failed
//   27 the workstation section failed
// Made for one call; it keeps the lists of the score being written.

#include "qoStr.h"
#include "qocTemperColouring.h"
#include "qofCodec.h"

class qoByteBuffer;
class qocBar;
class qocBracket;
class qocBracketList;
class qocDrumDef;
class qocDrumList;
class qocDynamicsDef;
class qocItem;
class qocOptNote;
class qocPart;
class qocPartBar;
class qocPartSound;
class qocPartSoundList;
class qocPartSoundRef;
class qocPrintLayout;
class qocScore;
class qocScorePositionBase;
class qocTemper;
class qocVariation;
class qocVariationList;
class suWs;

class qofScorePayloadWriter : public qofCodec {
public:
  qofScorePayloadWriter();
  ~qofScorePayloadWriter() override;

  // Save time and body. The score's save-time text takes the time of this
  // save while the payload is built and gets its old value back when the
  // payload fails, so a failed save leaves the document as it was.
  virtual int writeScorePayload(qoByteBuffer& out, qocScore* score);
  virtual int writeScoreBody(qoByteBuffer& out, qocScore* score);
  // Sets the score's save-time text to saveTimeText() and writes it.
  virtual int writeSaveTime(qoByteBuffer& out, qocScore* score);
  virtual int writeScoreInfo(qoByteBuffer& out, qocScore* score);
  virtual int writeScoreOptions(qoByteBuffer& out, qocScore* score);
  // The temperament and the chart colouring held in `colouring`.
  virtual int writeTemperament(qoByteBuffer& out, qocTemper* temper);
  // The print layout with its title block (qofPrintLayoutCodec).
  virtual int writePrintLayout(qoByteBuffer& out, qocPrintLayout* layout);
  virtual int writeSoundList(qoByteBuffer& out, qocPartSoundList* list);
  virtual int writeSoundLists(qoByteBuffer& out, qocScore* score);
  virtual int writeSoundSetting(qoByteBuffer& out, qocPartSound* setting);
  virtual int writePartList(qoByteBuffer& out, qocScore* score);
  virtual int writePart(qoByteBuffer& out, qocPart* part);
  virtual int writeConductorSection(qoByteBuffer& out, qocPart* part);
  virtual int writeNormalSection(qoByteBuffer& out, qocPart* part);
  virtual int writeDrumSection(qoByteBuffer& out, qocPart* part);
  virtual int writeVariationList(qoByteBuffer& out, qocVariationList* list);
  virtual int writeVariation(qoByteBuffer& out, qocVariation* variation);
  virtual int writeDrumList(qoByteBuffer& out, qocDrumList* list);
  virtual int writeDrumEntry(qoByteBuffer& out, qocDrumDef* drum);
  virtual int writeSoundRef(qoByteBuffer& out, qocPartSoundRef* ref);
  virtual int writeOptNote(qoByteBuffer& out, qocOptNote* note);
  virtual int writeSettingCommon(qoByteBuffer& out, qocPartSound* setting);
  virtual int writeMidiSetting(qoByteBuffer& out, qocPartSound* setting);
  virtual int writeBuiltInSetting(qoByteBuffer& out, qocPartSound* setting);
  virtual int writeDynamics(qoByteBuffer& out, qocDynamicsDef* dynamics);
  virtual int writeBarList(qoByteBuffer& out, qocScore* score);
  virtual int writeBarRecord(qoByteBuffer& out, qocBar* bar);
  virtual int writeBars(qoByteBuffer& out, qocPart* part);
  virtual int writeBarContent(qoByteBuffer& out, qocPartBar* bar);
  virtual int writeBarItem(qoByteBuffer& out, qocItem* item);
  virtual int writeSpanItems(qoByteBuffer& out, qocPart* part);
  virtual int writeSpanItem(qoByteBuffer& out, qocItem* item);
  virtual int writePositionRecord(qoByteBuffer& out, qocScorePositionBase* record);
  // Version 0, then the global sound rack as the sound-workspace block
  // (suWorkspaceWriter::writeAll); inScore is off for a sound-environment
  // file.
  virtual int writeSoundRack(qoByteBuffer& out, bool inScore);
  // Version 1, then the workstation's spectrum set (the analyser's
  // settings). Version 0 held a second workstation part.
  virtual int writeWorkstation(qoByteBuffer& out);
  // The workspace codec's form of a built-in setting's instrument.
  virtual int writeBuiltInInstrument(qoByteBuffer& out, qocPartSound* setting);
  // The settings' playback mode (1 when there are no settings).
  virtual int writePlaybackMode(qoByteBuffer& out);
  virtual int writeBracketList(qoByteBuffer& out, qocBracketList* list);
  virtual int writeBracket(qoByteBuffer& out, qocBracket* bracket);
  // A list position stored as index + 1, 0 for none.
  virtual int writeListIndex(qoByteBuffer& out, qocPartSoundList* list, qocPartSound* setting);

  // The local time now as "%04d%02d%02d%02d%02d%02d".
  virtual qoStr saveTimeText();

  // The temperament chart's colouring written with the temperament; the
  // caller copies the main window's in before writing.
  qocTemperColouring colouring;
  // The workstation whose state the sound sections write; none: the
  // global rack's own.
  suWs* workstation;

private:
  // 16 when count exceeds the field's limit, else 0.
  static int countFits(int count, int limit);
  qocPartSoundList* m_midiList;     // of the score being written
  qocPartSoundList* m_builtinList;
};
