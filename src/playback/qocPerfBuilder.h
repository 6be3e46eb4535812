#pragma once
// The timeline builder: turns the score into performers and the timeline.
// The output targets call the two static operations while they play; both
// read no builder state, so any thread may call them.
//
// The builder object owns, from one build to the next, the performers (one
// per part, index = part index) and the timeline; the output targets and
// the controller's locate task keep non-owning copies of both lists, valid
// until the next build or reset. One program-wide instance. Reading the
// score into performers and events comes with the build; until then a
// build leaves the performers and an empty timeline.

#include "qoPtrList.h"
#include "qoStr.h"

class qocPart;
class qocPartPerformer;
class qocPerfEvent;
class qocPerfEventControl;
class qocScore;

class qocPerfBuilder {
public:
  // 2 raised to the power value / 100 of a tempo-correction event; 1.0
  // for none.
  static double tempoCorrectionFactor(const qocPerfEventControl* event);
  // Empties the list, then the part controller kinds 10..22 and 24..50 in
  // order; false when the list cannot grow.
  static bool listControllerKinds(qoPtrList<int>& list);

  // ---- The builder object
  // No performers, no timeline, no error.
  qocPerfBuilder();
  qocPerfBuilder(const qocPerfBuilder&) = delete;
  qocPerfBuilder& operator=(const qocPerfBuilder&) = delete;
  // resetAll.
  virtual ~qocPerfBuilder();

  // Deletes every event and empties the timeline; true.
  virtual bool clearTimeline();
  // Empties the performer and event lists of both output targets of the
  // playback controller first, so none keeps a pointer to what goes, then
  // deletes every performer. True.
  virtual bool clearPerformers();
  // clearTimeline, then clearPerformers; true.
  virtual bool resetAll();
  // The performers of the score and, unless performersOnly, its timeline;
  // the error text and the timeline start empty. True.
  virtual bool build(qocScore* score, bool performersOnly);
  // The part is about to be deleted. Performers are kept by part index, so
  // once the part list changes none of them fits: a built timeline and its
  // performers go (resetAll). True.
  virtual bool forgetPart(const qocPart* part);
  // Every event's time in sample frames at the rate; true.
  virtual bool computeSampleTimes(double sampleRate);
  // The keyboard display's keys all up, then every channel of every
  // performer ends what it sounds. True.
  virtual bool silenceAll();
  // No performer keeps an active loop clock; true.
  virtual bool clearLoopClocks();

  static qocPerfBuilder* instance();
  // The object stays the caller's; answers the one set before.
  static qocPerfBuilder* setInstance(qocPerfBuilder* builder);
  // Makes and sets a program-wide builder (replacing one made here); false
  // when it cannot be allocated.
  static bool createGlobal();
  // Deletes the builder createGlobal made.
  static bool destroyGlobal();

  qocScore* score;  // not owned; the score of the last build
  qoStr errorText;  // the last build's error; empty when none
  qoPtrList<qocPartPerformer*> performers;  // owned; index = part index
  qoPtrList<qocPerfEvent*> timeline;        // owned; sorted by tick, then kind
  // ---- end of the builder object
};
