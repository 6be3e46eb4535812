#pragma once
// Exports the performance of the open score as a Standard MIDI File: the
// channels that sound through external MIDI modules, laid out in one of
// three track layouts, with the header events, the setup bar of the
// modules, the performance converted from the playback timeline and the
// silent margin after it. Made on the caller's stack for one export; the
// caller has stopped playback and built the timeline. Interface thread.

#include "qoPtrList.h"
#include "qoStr.h"

class qocPartChannel;
class qocPartPerformer;
class qocPerfEvent;
class qocSmfSetup;
class qocSmfTrackBuilder;

class qocSmfExport {
public:
  qocSmfExport();
  qocSmfExport(const qocSmfExport&) = delete;
  qocSmfExport& operator=(const qocSmfExport&) = delete;

  // Empties the list, then from the second performer on: a normal part's
  // main and variation channels, a drum part's drum-entry channels, each
  // when it has an active module. True.
  virtual bool collectChannels(qoPtrList<qocPartChannel*>& channels, qoPtrList<qocPartPerformer*> performers);
  // Layout 0: one track that every channel writes into.
  virtual bool layoutSingleTrack(qocSmfTrackBuilder& builder, const qocSmfSetup& settings,
                                 qoPtrList<qocPartChannel*> channels);
  // Layout 1: the conductor track and one track per module port, named
  // "<module> A", "<module> B", ...
  virtual bool layoutTrackPerPort(qocSmfTrackBuilder& builder, const qocSmfSetup& settings,
                                  qoPtrList<qocPartChannel*> channels);
  // Layout 2: the conductor track and one track per channel, named as it.
  virtual bool layoutTrackPerChannel(qocSmfTrackBuilder& builder, const qocSmfSetup& settings,
                                     qoPtrList<qocPartChannel*> channels);
  virtual ~qocSmfExport();
  // Writes the file at path from the performers and the timeline (copies
  // of the timeline builder's lists). A layout outside 0..2 is built as
  // layout 2. The file is written beside the target and replaces it only
  // when complete; false (logged, the target untouched, nothing left
  // behind) when it cannot be built or written. The module and built-in
  // master levels are as they were found afterwards.
  virtual bool exportFile(qoStr path, const qocSmfSetup& settings, qoPtrList<qocPartPerformer*> performers,
                          qoPtrList<qocPerfEvent*> timeline);
};
