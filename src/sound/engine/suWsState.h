#pragma once
// The workstation's saved state (its settings record) read out of a block
// into plain values, so that loading it can be split by thread: the
// interface thread reads the block (texts allocate) and stores the fields
// only windows read; the output filter and the volumes, which every block
// reads, are stored between two blocks by the command drain from the plain
// record below, which owns nothing (nothing to allocate or free there).

#include <cstdint>

#include "qoStr.h"

class suWs;

class suWsState {
public:
  // What the blocks read. A section that was not read (hasFilter,
  // hasVolumes false) changes nothing.
  struct renderPart {
    bool hasFilter = false;
    bool highPassOn = false;
    bool lowPassOn = false;
    bool bandPassOn = false;
    double highPassHz = 0.0;
    int32_t highPassStep = 0;
    double lowPassHz = 0.0;
    int32_t lowPassStep = 0;
    double bandPassHz = 0.0;
    double bandPassWidth = 0.0;
    int32_t bandPassStep = 0;
    // Only records of versions 0-6 hold them.
    bool hasVolumes = false;
    double masterVolume = 0.0;
    double inputVolume = 0.0;
  };

  suWsState();
  virtual ~suWsState();
  suWsState(const suWsState&) = delete;
  suWsState& operator=(const suWsState&) = delete;

  // The record in size bytes at block (suWsSettingsReader). True also for
  // no block (nothing read: every section stays unread). False (logged)
  // for a damaged record; the sections read before the damage stay read.
  virtual bool read(const void* block, int size);

  // The fields only the interface reads: the instrument list's last space
  // and subfolder, the tone editor's switch and view type, the audition
  // level, and the performance items that old records empty. Interface
  // thread. True.
  virtual bool applyInterfacePart(suWs& ws) const;
  // The output filter's switches and stored values (no coefficient is
  // recomputed, as the record reader keeps them) and the volumes through
  // their clamping setters. Allocates, frees and logs nothing: the drain
  // runs it between two blocks. True.
  static bool applyRenderPart(const renderPart& part, suWs& ws);

  renderPart render;
  // Records of versions 0-6 empty the performance items.
  bool emptiesItems;
  // Versions 7 and later.
  bool hasEditorFields;
  qoStr lastSpace;
  qoStr lastSubfolder;
  bool editorFlagA;
  int editorInt;
  double previewLevel;
};
