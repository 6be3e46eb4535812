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
class qocItem;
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
  // The channel that plays a note under the item's selection, the
  // interpretation's and an accent's (the accent's wins); variation its
  // number. The main channel when no variation fits.
  virtual qocPartChannel* selectVariationChannel(qocItem* item, int& variation);
  // The first drum entry on the item's row with its head, voice and the
  // articulation number; an entry for articulation 0 is taken at once,
  // others only when their mode agrees with the direction (-1, 1). None
  // when no entry fits.
  virtual qocPerfDrumEntry* findDrumEntry(qocItem* item, int articulation, int direction);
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
