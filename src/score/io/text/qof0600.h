#pragma once
// Reader of the text score format 6.0: the 4.9 reader's bars, items,
// temperament and effect machinery, with its own top level and the sound
// setup of its time (parts bound to MIDI and audio ports, module bindings,
// channel, rack, drum-map and plug-in presets). Its own lines are read
// with the tab field rule (qoTabFieldReader over a 2048-byte line); the
// inherited "frame.30", "item.30" and "temper.43" sections keep theirs.
// The 4.9 keys ("system.prm.49", "channel.43", ...) are no keys here.
// Operations keep the places of the bases and append their own; the 7.0
// reader derives from this one and passes its own conversion mode.

#include "qoPtrList.h"
#include "qoTabFieldReader.h"
#include "qof0490.h"

class qoWin;
class qofAudioRackChRec;
class qofDataRec198;
class qofDrumChannelKey;
class qofPlugStateRec;

class qof0600 : public qof0490 {
public:
  // Bytes of one line of the tab-rule sections.
  static const int kLongLineSize = 2048;
  // Channels of one port, records of one channel or rack preset.
  static const int kPortChannels = 16;

  qof0600();

  // The "part.60" section: a conductor, then one part per line.
  bool readPartSection(FILE* file, qofData& store) override;
  // The 6.0 item codes; other codes go on to the earlier decoders.
  void adjustItemRow(qofDataRec148& item, int code) override;
  bool readItemLine(qofDataRec148& item, const char* rest, int size, qofData& store, int* companion) override;
  bool convertParts(qofData& store) override;
  ~qof0600() override;
  // A channel-settings record per part from its port's channels; mode 2
  // takes the MIDI port and channel, 3 the audio ones.
  bool convertChannelsByModule(qofData& store, int mode) override;

  // Port sections and the lines of the audio one (rest: the line after
  // its second field).
  virtual bool readMidiPortSection(FILE* file, qofData& store);
  virtual bool readAudioPortSection(FILE* file, qofData& store);
  virtual bool addRackAudioPort(qofData& store, const char* rest);
  virtual bool addPluginAudioPort(qofData& store, const char* rest);
  virtual bool addSendEffectPlugin(qofData& store, const char* rest);
  virtual bool addOutputEffectPlugin(qofData& store, const char* rest);
  virtual bool addRackSynthPlugin(qofData& store, const char* rest);

  // Preset sections: each hands the rest of its section to the operation
  // of its "prs.type" line; true when there is none.
  virtual bool readScorePresetSection(FILE* file, qofData& store);
  virtual bool readMidiPresetSection(FILE* file, qofData& store);
  virtual bool readSystemPreset(FILE* file, qofData& store);
  virtual bool readMidiChannelPreset(FILE* file, qofData& store);
  virtual bool readAudioPresetSection(FILE* file, qofData& store);
  virtual bool readAudioChannelPreset(FILE* file, qofData& store);
  virtual bool readRackPreset(FILE* file, qofData& store);
  virtual bool readDrumMapPreset(FILE* file, qofData& store);
  virtual bool readDrumChannelPreset(FILE* file, qofData& store);
  virtual bool readMixerPreset(FILE* file, qofData& store);
  virtual bool readPluginPreset(FILE* file, qofData& store);
  virtual bool readEncodedBlock(FILE* file, qofPlugStateRec& state);
  virtual int blockSum(const unsigned char* bytes, int count);

  // Finishing steps (and what they look up).
  virtual bool resolveDrumNotes(qofData& store);
  virtual qofDrumChannelKey* findDrumChannelKey(int portKind, int port, int channel, int key);
  // Names every MIDI port's module instance from the rack's definitions;
  // one box over owner per module name without a definition.
  virtual bool bindModules(qoWin* owner, qofData& store);
  virtual bool convertPartSoundsByKind(qofData& store, int mode);
  virtual bool convertNormalPartSound(qofData& store, int mode, int part);
  virtual bool convertDrumPartSound(qofData& store, int mode, int part);
  virtual bool addDrumKeys(qofData& store, int mode);
  virtual bool copyChannelSettings(qofDataRec198& entry, qofData& store, int port, int channel);

  // Reads the file at path into store: true when it begins "QOMVA" and
  // was read to its end. owner: the window of the binding's boxes.
  virtual bool readFile60(qoWin* owner, qoStr path, qofData& store);

  // The 2.5 reader's drum part conversion stays reachable by its own form.
  using qof0250::convertDrumPartSound;

protected:
  // The next line into the long line buffer, at most size - 1 bytes of
  // it; false at the end of the file.
  bool readLongLine(FILE* file, int size = kLongLineSize);
  // The next line of a tab-rule section with its first field in tab and
  // *rest after it; false at "}" or the end of the file, "{" passed over.
  bool nextTabEntry(FILE* file, const char** rest);
  // The next tab field as it stands, or as a number; *p moves on.
  qoStr nextTabText(const char** p);
  int nextTabNumber(const char** p);
  // The value of the next "prs.type" line of a preset section, the lines
  // before it passed over; false at the section's end.
  bool nextPresetType(FILE* file, qoStr* type);
  // One part-settings record per part of the part list. clefFromItems:
  // instrument and drum parts take their first clef from their items in
  // place of the part's own. False, logged, when memory runs out.
  bool addPartSettings(qofData& store, bool clefFromItems);
  // True while p stands on a further value of the line. A vertical tab
  // stands for an empty rest of the line; it is never consumed, so it ends
  // the values like the line's end does.
  static bool moreTabValues(const char* p);
  // A data line's key without the prefix of its preset kind ("ch.",
  // "drum.map."); a key without the prefix stands as it is.
  static qoStr withoutPrefix(qoStr key, const char* prefix);
  // A system effect value: name is "reverb.", "chorus.", "delay." or
  // "eq." and its parameter, the next field its number (the delay
  // feedback kept less 64). Other names are passed over; false for them.
  bool readSystemEffectValue(const char* name, const char** p);

  char longLine[kLongLineSize];
  // The characters the line reads have taken from the open file: its
  // position, give or take the carriage returns text mode drops.
  long long textTaken;
  qoTabFieldReader tab;
  qoPtrList<qofDrumEntry*> drumMapEntries;        // owned until addDrumKeys
  qoPtrList<qofDrumChannelKey*> drumChannelKeys;  // owned until addDrumKeys
};
