#pragma once
// A wave of the built-in sound source: a PCM buffer together with the marks
// cut into it (regions and point markers, each with its own key information
// and copy of the samples), the tempo entries placed on it, the editing
// cursor and selection, the visible window and the reference to an outside
// WAVE file. Every edit keeps the marks in step with the frames; marks an
// edit removes go to the edit's context, so views that still point at them
// stay valid until the edit is over, and the current mark and entry are
// forgotten when they go. Slot order of the virtual operations is part of
// the contract. Interface thread only.

#include <cstdint>

#include "qoStr.h"
#include "suWaveSelection.h"
#include "waveBuffer.h"
#include "waveImportRequest.h"
#include "waveSampleList.h"
#include "waveSampleSetList.h"

class qoWin;
class suAudioFileRef;
class waveAudioFormat;
class waveRenderReq;
class waveSample;
class waveSampleSet;

class suWaveData : public waveBuffer {
public:
  // Whoever walks over waves (the lists, the generators) is called back
  // with the wave and its own two values.
  class Visitor {
  public:
    virtual ~Visitor();
    virtual bool visitWave(suWaveData* wave, intptr_t a, intptr_t b) = 0;
  };

  // The player of a prepared range or loop: the sound engine sits above
  // this library and installs itself here. The four leading values are
  // handed through as the caller gave them.
  class PlayTarget {
  public:
    virtual ~PlayTarget();
    virtual bool setupPlayback(qoWin* window, int32_t tag, intptr_t tag2, int32_t command,
                               int32_t typeCode, const waveRenderReq& request) = 0;
  };

  // What replaceFromFile needs, gathered so the dialog can hand it on.
  struct FileReplace {
    waveOpContext* ctx = nullptr;
    qoWin* owner = nullptr;
    qoStr path;
    int32_t position = 0;
    int32_t length = 0;  // 0: insert at position
    int32_t count = 0;   // out: frames put in
    bool normalize = false;
  };

  suWaveData();
  // freeData through a context of its own, then the members.
  ~suWaveData() override;
  suWaveData(const suWaveData&) = delete;
  suWaveData& operator=(const suWaveData&) = delete;

  // ---- Buffer operations this wave replaces
  // The frames only: converted to this wave's rate and type when the format
  // is fixed, else a plain copy. Current mark, entry and selection are
  // cleared, every mark and entry goes to the context, the view to 0.
  bool assign(waveOpContext& ctx, const waveBuffer& source) override;
  // The edit kernels swap frames through these: the frames change, the
  // marks and view state stay (the edits move the marks themselves).
  bool replaceData(waveOpContext& ctx, const waveBuffer& source) override;
  bool takeOver(waveOpContext& ctx, waveBuffer& other) override;
  // frames < 1 frees only the frames, for the same reason.
  bool resize(waveOpContext& ctx, int32_t frames, bool keep, bool zeroFill) override;
  // A new wave data object with copyFrom; null on failure.
  suWaveData* clone() const override;
  // setFormatAndResize with the current rate and type.
  bool resizeTo(waveOpContext& ctx, int32_t frames) override;
  // Frames freed; current mark, entry and selection cleared; fixedFormat
  // 0, zoom 6, view 0/0; every mark and entry to the context.
  bool freeData(waveOpContext& ctx) override;
  // The buffer's format plus fixedFormat and a copy of the file reference.
  bool writeFormatTo(waveAudioFormat& format) const override;
  // A rate that is no positive finite number is refused (logged, false)
  // and the wave keeps its format: every later division by it stays sane.
  bool setFormat(double rate, int32_t code) override;

  // Frames, file reference, the three flags, zoom and view, selection and
  // both lists (each element cloned); then the mark and entry at the
  // source's current indices become current.
  virtual bool copyFrom(waveOpContext& ctx, const suWaveData& source);

  // ---- Own operations
  // Rate and type, then a resize neither keeping nor clearing the frames,
  // then sortMarks. A refused rate changes nothing.
  virtual bool setFormatAndResize(waveOpContext& ctx, int32_t frames, double rate, int32_t code);
  // The larger of the selection's furthest position (at least 0) and the
  // furthest mark end (a region's end, a marker's position).
  virtual int32_t extent() const;
  // extent + one second of silence; view over all of it, zoom 5.
  virtual bool makeSilence(waveOpContext& ctx);
  // Takes fixedFormat and the file reference from a format record.
  virtual bool setFormatRecord(const waveAudioFormat& format);
  virtual bool usesExternalFile() const;
  virtual bool isFlagAClear() const;
  // A read error shows "ファイルの読み込みに失敗しました。(ERR:%d)\n\n%s" over owner.
  virtual bool loadFile(waveOpContext& ctx, qoWin* owner, qoStr path, bool normalize);
  virtual bool insertFile(waveOpContext& ctx, qoWin* owner, qoStr path, int32_t position,
                          bool normalize, int32_t& count);
  virtual bool insertSilence(waveOpContext& ctx, int32_t position, double seconds,
                             int32_t& count);
  // True when the format is not fixed, else only for this wave's own.
  virtual bool formatMatches(double rate, int32_t code) const;
  // Kept to 1 .. 10.
  virtual bool setZoom(int32_t step);
  // x is 0 .. 1 across the view; a wave without frames clears the cursor.
  virtual bool setCursorAt(double x);
  // trunc(viewWidth x x) + viewStart within 0 .. frames - 1; -1 without
  // frames.
  virtual int32_t frameAt(double x) const;
  virtual double cursorViewPosition() const;
  // (frame - viewStart) / viewWidth; 0 for an empty view.
  virtual double viewPosition(int32_t frame) const;
  // Seconds at the wave's rate; 0 for a rate that is no positive number.
  virtual double cursorSeconds() const;
  virtual bool forgetSet(const waveSampleSet* entry);
  virtual bool forgetMark(const waveSample* mark);
  // Forgets whatever the context holds.
  virtual bool forgetRemoved(waveOpContext& ctx);
  // No current mark or entry, no selection or cursor.
  virtual bool clearCurrent();
  virtual bool hasCursorOrSelection() const;
  // Held so the view stays within the frames, then not below 0.
  virtual bool setViewStart(int32_t frame);
  virtual bool scrollToEnd();
  virtual double lengthSeconds() const;
  virtual bool normalizeAll(double level);
  virtual bool scalePositions(double factor);
  virtual bool clampMarks(waveOpContext& ctx);
  virtual bool sortMarks();
  // Kept for the slot order; does nothing.
  virtual bool noOperation();
  virtual bool takeMarksForReplace(waveOpContext& ctx, int32_t position, int32_t length);
  virtual bool takeMarksForDelete(waveOpContext& ctx, int32_t position, int32_t length);
  virtual bool shiftMarks(int32_t position, int32_t count);
  virtual bool cropMarks(waveOpContext& ctx, int32_t start, int32_t length);
  virtual bool tidyMarks();
  virtual bool addMarkHere(int32_t position, bool named);
  virtual bool addMark(int32_t start, int32_t length, bool named);
  // Out of the list at once (no current mark); deleted through the
  // workstation's services, once no preview reads it. False for null or a
  // mark not in the list (then left alone).
  virtual bool deleteMark(waveSample* mark);
  virtual bool editMarkDialog(qoWin* owner, waveSample* mark);
  // Counted from 1; null outside the list.
  virtual waveSample* markAt(int n) const;
  // Index + 1; 0 when not in the list.
  virtual int markNumber(const waveSample* mark) const;
  virtual waveSample* getCurrentMark() const;
  virtual bool selectMark(int n, bool exclusive);
  virtual int currentMarkNumber() const;
  // "波形全体" without a current mark.
  virtual qoStr currentMarkName() const;
  // A region's start and length, a marker's position and the frames to the
  // end; false without a current mark.
  virtual bool currentMarkRange(int32_t& start, int32_t& length) const;
  virtual bool refreshCurrentMark();
  virtual bool clearCurrentSet();
  virtual bool deleteSet(waveSampleSet* entry);
  virtual waveSampleSet* setAt(int n) const;
  virtual waveSampleSet* getCurrentSet() const;
  virtual bool selectSet(int n, bool exclusive);
  virtual int currentSetNumber() const;
  // The current entry's frame at this wave's rate; -1 without one.
  virtual int32_t currentSetFrame() const;
  virtual bool clearCurrentBoth();
  // exclusive: the current mark goes.
  virtual bool setCurrentSet(waveSampleSet* entry, bool exclusive);
  // exclusive: the current entry goes.
  virtual bool setCurrentMark(waveSample* mark, bool exclusive);
  // Every mark rebuilds its own copy of the samples from this wave.
  virtual bool refreshMarks();
  // defaultPitch for a mark not in the list, else what its key information
  // makes of pitch.
  virtual double markPitch(const waveSample* mark, double pitch, double defaultPitch) const;
  // length > 0 selects; else no selection and, with frames, the cursor at
  // start. Then refreshMarks.
  virtual bool select(int32_t start, int32_t length);
  // clearCurrent, then every mark and entry to the context.
  virtual bool releaseMarks(waveOpContext& ctx);
  virtual bool rescaleFromRate(double oldRate);
  virtual bool formatDialog(waveOpContext& ctx, qoWin* owner);
  virtual bool reloadExternal(waveOpContext& ctx);
  // seconds is the dialog's start value and takes the entered one.
  virtual bool insertSilenceDialog(waveOpContext& ctx, qoWin* owner, double& seconds,
                                   int32_t position, int32_t length);
  virtual bool replaceFromFileDialog(waveOpContext& ctx, suAudioFileRef& fileDialog, qoWin* owner,
                                     int32_t position, int32_t length, bool normalize);
  virtual bool replaceFromFile(FileReplace& request);
  virtual bool saveRangeDialog(suAudioFileRef& fileDialog, qoWin* owner, int32_t position,
                               int32_t length);
  // False for a null visitor, else its answer.
  virtual bool visit(Visitor* visitor, intptr_t a, intptr_t b);
  virtual bool replaceRange(waveOpContext& ctx, const waveBuffer& source, int32_t position,
                            int32_t length);
  virtual bool deleteRange(waveOpContext& ctx, int32_t position, int32_t length);
  virtual bool cropTo(waveOpContext& ctx, int32_t position, int32_t length);
  virtual bool normalizeRange(int32_t position, int32_t length);
  // 1.1^steps.
  virtual bool gainSteps(int32_t steps, int32_t position, int32_t length);
  virtual bool silenceRange(int32_t position, int32_t length);
  // Selects or places the cursor within the mark by the three switches;
  // false when none is set (or no mark).
  virtual bool selectInMark(const waveSample* mark, bool atStart, bool atPoint, bool atEnd);
  // The range to play: the selection, the cursor on, the current mark, the
  // current entry on; else the whole wave and false.
  virtual bool playRange(int32_t& start, int32_t& length, bool fromCursor, bool fromMark) const;
  // The cursor and true when it is shown, else the frame count and false.
  virtual bool cursorOrEnd(int32_t& position) const;
  // The range an edit works on: the selection, the current mark, or the
  // cursor (or the end) with length 0.
  virtual bool editRange(int32_t& start, int32_t& length) const;
  // A playback record of the settings' range, mark and loop, this wave's
  // frames and rate, handed to target; false without frames or target.
  virtual bool prepareLoopPlayback(qoWin* window, int32_t tag, intptr_t tag2, int32_t command,
                                   PlayTarget* target, const waveRenderReq& settings);
  // The same taking every setting (pitch, gain and loop fitting too).
  virtual bool prepareLoopPlaybackEx(qoWin* window, int32_t tag, intptr_t tag2, int32_t command,
                                     PlayTarget* target, const waveRenderReq& settings);

  waveImportRequest fileRef;  // kind (external) 1: the frames come from the outside file
  unsigned char flagA;
  unsigned char externalFlag;
  unsigned char fixedFormat;  // material brought in is converted to this rate and type
  int32_t zoom;               // 1 .. 10
  int32_t viewStart;          // first frame shown
  int32_t viewWidth;          // frames shown; 0 for no view yet
  waveSample* currentMark;    // not owned; in marks or null
  waveSampleSet* currentSet;  // not owned; in sets or null
  suWaveSelection selection;
  waveSampleList marks;
  waveSampleSetList sets;
};
