#pragma once
// The performer of one part: the timeline builder makes one per part (the
// conductor part included) and keeps them in part order. It owns the
// part's sound channels, through which the output targets send every note
// and control of the part: the main channel, the drum kit's default
// channel and one channel per sounding drum definition or variation. It
// embeds the part's interpretation. The note records and their finishing
// passes come with the note making; here they change nothing.

#include "qoPtrList.h"
#include "qocPartChannel.h"
#include "qocPerfDrumEntry.h"
#include "qocPerfInterpret.h"

class qocDrumDef;
class qocLoopClock;
class qocPart;
class qocPartSound;
class qocVariation;

class qocPartPerformer {
public:
  qocPartPerformer();
  qocPartPerformer(const qocPartPerformer&) = delete;
  qocPartPerformer& operator=(const qocPartPerformer&) = delete;
  // Deletes the drum entries and variation records.
  virtual ~qocPartPerformer();

  // variation = mainVariation; answers the main channel.
  virtual qocPartChannel* mainChannelOf(int& variation);
  virtual qocPerfDrumEntry* defaultDrumEntry();
  // The default drum channel plays the part's current sound setting as
  // its kit ("default"); a setting with a fixed key gives drumDefault that
  // key. False when the part has no setting (the channel stays unbound).
  virtual bool setupDrumKit(qocPart* part);
  // channels := moduleChannels, then the default drum channel, then every
  // drum entry's channel. True.
  virtual bool finishChannels();

  // The finishing passes over the part's notes, in the builder's order
  // (ticks per quarter where given). True.
  virtual bool joinSlurs();
  virtual bool joinTies();
  virtual bool joinTiesByRow();
  virtual bool expandTrills(int ticksPerQuarter);
  virtual bool expandTremolos(int ticksPerQuarter);
  virtual bool applySlurs();
  virtual bool addDoublings();

  // The object is about to be deleted: every channel bound to it is
  // detached (not enabled, released, unbound), so none keeps a pointer to
  // it. True.
  virtual bool forgetPart(const qocPart* part);
  virtual bool forgetInstrumentSetting(const qocPartSound* setting);
  virtual bool forgetDrum(const qocDrumDef* drum);
  virtual bool forgetVariation(const qocVariation* variation);

  int partIndex;      // 0 the conductor part
  int partIndexCopy;
  int kind;           // 1 conductor, 2 normal, 3 drum; 0 until set
  int transposition;  // semitones added to every computed key
  int octaveShift;    // the part's octave × 12
  // The variation notes on the main channel carry; written by the main
  // channel's bindToPart.
  int mainVariation;
  qocPartChannel mainChannel;
  // Its channel plays a drum part's kit with the kit's default sound.
  qocPerfDrumEntry drumDefault;
  qoPtrList<qocPerfDrumEntry*> drumEntries;            // owned
  qoPtrList<qocPerfVariationEntry*> variationEntries;  // owned
  // One channel per distinct destination among the enabled ones.
  qoPtrList<qocPartChannel*> moduleChannels;  // not owned
  // Every channel that receives the part's controls.
  qoPtrList<qocPartChannel*> channels;  // not owned
  qocPerfInterpret interp;
  // The loop the part's notes go into; set by the output targets.
  qocLoopClock* activeLoopClock;  // not owned
};
