#pragma once
// An instrument document of the built-in sound source, as the workstation
// holds it: its header (name and where it is stored), its identifier, its
// waves and the contents its voices play from. Three kinds are made:
// 1 (suContentInstFile, contents edited directly), 5 and 6 (performance
// instruments, suPerfInstFileKeyed and suPerfInstFileFixed, whose contents
// are rebuilt from their performance items at every load). Kind 2
// (suPerfInstFile) is their common base and never made by itself.
//
// Saving writes a work instrument ("vqswork") and, when the header asks
// for it, a distributable copy ("vqsinst") below the System Preset folder.
// Interface thread; the workstation owns the documents.

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"
#include "suContentList.h"
#include "suInstId.h"
#include "suPerfItemList.h"
#include "suPerfMode.h"
#include "suPresetStore.h"
#include "suSweep.h"
#include "suVarSetList.h"
#include "suWaveList.h"

class qoChoiceList;
class qoWin;
class suBakeProgress;
class suKeyMap;
class suKeyNodeList;
class suKeyNoteTable;
class suInstContent;
class suRenderJob;
class suRenderJobList;
class suSampleKeyNode;
class suSetKeyNode;
class suTemperament;
class suToneVoice;
class suVoiceEngine;
class suWsServices;
class waveAudioFormat;
class waveOpContext;

class suInstFile {
public:
  static constexpr int featureCount = 39;
  // The "no key" value: startVoice plays it at 440 Hz.
  static constexpr int noKey = 128;
  static constexpr int stateInUse = 1;
  static constexpr int stateInitial = 4;
  static constexpr int statePlaceholder = 5;

  // Reset, kind 0.
  suInstFile();
  // Reset, then the kind (the workstation's look-ups read it).
  explicit suInstFile(int kind);
  suInstFile(const suInstFile&) = delete;
  suInstFile& operator=(const suInstFile&) = delete;
  virtual ~suInstFile();

  virtual bool setMuted(bool flag);
  // reset. True.
  virtual bool clear();
  // Waves emptied, header and identifier reset, kind 0, state 4, the five
  // codes, flags recomputed, modified 0, features reset, muted and dataFlag
  // 0. True.
  virtual bool reset();
  virtual bool attachToWorkstation(suWsServices* ws);
  // The status the instrument list and the sound panel show (the editors'
  // refreshStatus): modifiedShown = modified for a work instrument
  // (storage area 1), else 0.
  virtual bool updateFlags();
  virtual bool setState(int value);
  // A new document's first content (kind 1) or first item and variation
  // set (kinds 5 and 6). a is handed to the item's set-up; b is unused.
  virtual bool initNew(waveOpContext& a, const waveAudioFormat& settings, int32_t b);
  // The owned lists of the kind; null where the kind has none.
  virtual suPerfItemList* perfItems();
  virtual suVarSetList* varSets();
  virtual suContentList* contentList();
  virtual int contentCount() const;
  // "normal" for the base and for an index outside the contents.
  virtual qoStr contentName(int index) const;
  // -1 when no content has the name.
  virtual int contentIndex(const qoStr& name) const;
  // The first content named "normal" first, then the others in order; the
  // data of each choice is its index in decimal. True.
  virtual bool fillContentChoices(qoChoiceList& choices) const;
  // Flags 4-14, 17 and 25-38 set, the others clear (kind 1 also 18-20).
  virtual bool resetFeatures();
  // False outside 0 .. 38.
  virtual bool setFeature(int n);
  virtual bool hasFeature(int n) const;
  // The voice of key in the content at contentIndex, or null (muted, level
  // at or below 0, no such content). The base starts nothing.
  virtual suToneVoice* startVoice(suVoiceEngine* engine, const suTemperament* temperament,
                                  int32_t a, int32_t key, int contentIndex, double level);
  // Also tells the host that the editors' display must follow.
  virtual bool setModified(bool flag);
  // Kind 1: every content renders its sound data; a progress whose total
  // is not set yet gets the sum of the work units (progress may be null).
  virtual bool renderSoundData(suBakeProgress* progress);
  virtual bool refreshDataFlag();
  // Deletes and empties what the list holds; kind 1 then collects its
  // contents' items into it.
  virtual bool collectItems(qoPtrList<void*>& list);
  // Asks for a path (work-instrument folder proposed) and saves there.
  // False, without a box of its own, when cancelled or refused.
  virtual bool saveAs(qoWin* caller, suWsServices* ws);
  // Saves the work instrument at path (identifier renewed) and, when the
  // header asks for it, the distributable copy in the distribution space
  // (a value "space/folder" names a folder inside the space). On a failed write the
  // failure box shows the error and the path; the old file, the header's
  // path and the identifier stay as they were.
  virtual bool saveTo(qoWin* caller, suWsServices* ws, qoStr path);
  // Writes a distributable copy with the given header (storage area 2)
  // under a new identifier; this document's header and identifier are not
  // changed. A space, folder or name that would leave the System Preset
  // folder ("..", ":" or a leading "\") is refused with the failure box.
  virtual bool buildDistribution(qoWin* caller, const suPresetStore& copy);
  // Kinds 5 and 6 rebuild their contents from their items; others: true.
  // Only while no block plays the instrument: an editor builds apart
  // (buildContents) and puts the result in force between two blocks
  // (takeContents).
  virtual bool rebuildContents(const suTemperament* temperament);
  // Builds contents from the items into into (emptied first), reading the
  // items only: the contents in force stay. Kinds 5 and 6 build; others
  // leave into empty and answer true. False when nothing could be built.
  virtual bool buildContents(suContentList& into, const suTemperament* temperament);
  // Puts contents built apart in force; the old ones are left in built for
  // the caller to destroy. False for a kind without contents.
  virtual bool takeContents(suContentList& built);
  // Handed to the contents' key maps (kind 1) or the performance items
  // (kinds 5 and 6). True.
  virtual bool forwardA(int32_t a, int32_t b, int32_t c);
  virtual bool forwardB(int32_t a, int32_t b, int32_t c);

  // The workstation's output and input formats: sample rate, bits per
  // sample and frames per block. True.
  virtual bool setOutputFormat(double rate, int bits, int frames);
  virtual bool setInputFormat(double rate, int bits, int frames);

  // ---- Fields, in order
  int kind;    // 1, 5 or 6; 0 after reset
  int state;   // 4 initial, 1 in use, 5 placeholder of an unreadable file
  suInstId id;
  // The header calls the instrument codes `program` (1-192) and `category`
  // (1-18); the information list names them category and group.
  suPresetStore header;
  suWaveList waves;
  uint8_t modifiedShown;
  int32_t codes[5];  // 1423, 1421, 1422, 1424, 1425: read by their users outside
  uint8_t modified;
  uint8_t modifiedAfter;  // the byte after modified: cleared with it
  uint8_t features[featureCount];
  uint8_t muted;
  uint8_t dataFlag;  // the instrument has rendered sound data (kind 1)
  // The instrument's editor exists but its window is hidden; the editor
  // sets and clears it (a reset leaves it: the editor outlives it).
  uint8_t editorHidden;

protected:
  // The failure box "ファイルの作成に失敗しました。(ERR:%d)\n\n%s" over caller.
  bool showCreateFailed(qoWin* caller, const qoStr& path, int error) const;
};

// Kind 1: contents edited directly.
class suContentInstFile : public suInstFile {
public:
  suContentInstFile();
  ~suContentInstFile() override;

  bool clear() override;
  // Deletes every content, then the base reset.
  bool reset() override;
  bool initNew(waveOpContext& a, const waveAudioFormat& settings, int32_t b) override;
  suPerfItemList* perfItems() override;
  suVarSetList* varSets() override;
  suContentList* contentList() override;
  int contentCount() const override;
  qoStr contentName(int index) const override;
  int contentIndex(const qoStr& name) const override;
  bool fillContentChoices(qoChoiceList& choices) const override;
  bool resetFeatures() override;
  suToneVoice* startVoice(suVoiceEngine* engine, const suTemperament* temperament, int32_t a,
                          int32_t key, int contentIndex, double level) override;
  bool renderSoundData(suBakeProgress* progress) override;
  bool refreshDataFlag() override;
  bool collectItems(qoPtrList<void*>& list) override;
  bool forwardA(int32_t a, int32_t b, int32_t c) override;
  bool forwardB(int32_t a, int32_t b, int32_t c) override;
  bool takeContents(suContentList& built) override;

  suContentList contents;
  suInstContent* currentContent;  // the content initNew made; not owned
};

// Kind 2: the common base of the performance instruments (5 and 6).
class suPerfInstFile : public suContentInstFile {
public:
  suPerfInstFile();
  ~suPerfInstFile() override;

  bool clear() override;
  // The kind-1 reset, then every performance item and variation set goes.
  bool reset() override;
  // perfMode and each item's spectrum set join the workstation's analysis
  // sources.
  bool attachToWorkstation(suWsServices* ws) override;
  bool initNew(waveOpContext& a, const waveAudioFormat& settings, int32_t b) override;
  suPerfItemList* perfItems() override;
  suVarSetList* varSets() override;
  bool rebuildContents(const suTemperament* temperament) override;
  bool buildContents(suContentList& into, const suTemperament* temperament) override;
  bool forwardA(int32_t a, int32_t b, int32_t c) override;
  bool forwardB(int32_t a, int32_t b, int32_t c) override;

  // ---- The content build (bodies with the build)
  virtual bool buildContentGroup(suInstContent* content, suRenderJobList& jobs,
                                 const suTemperament* temperament);
  virtual bool buildLayerGroup(suKeyMap* keyMap, suRenderJobList& jobs,
                               const suTemperament* temperament);
  virtual bool buildNoteMembers(suSetKeyNode* nodeSet, suRenderJobList& jobs);
  virtual suInstContent* addContentForJob(const suRenderJob& job);
  virtual suKeyMap* makeKeyMap(suInstContent* content, const suRenderJob& job);
  virtual suSetKeyNode* makeNoteSet(suKeyNoteTable& notes, const suRenderJob& job,
                                    const suTemperament* temperament);
  virtual suSampleKeyNode* makeSampledNode(suKeyNodeList& members, double pitch,
                                           const suRenderJob& job);
  virtual bool buildDone();
  // Kind 2 adds nothing; kinds 5 and 6 collect their items' jobs.
  virtual bool collectJobs(suRenderJobList& jobs);

  suSweep sweep;
  suPerfMode perfMode;
  uint8_t newItemFlag;  // the creation settings' fixed-format switch
  suPerfItemList items;
  suVarSetList sets;

protected:
  // The kind-2 new document; fixedItem (kind 6) makes its item play at a
  // fixed pitch with a 4.0 s release.
  bool initPerf(waveOpContext& a, const waveAudioFormat& settings, bool fixedItem);

private:
  suContentList* m_buildInto = nullptr;  // the list a build fills
};

// Kind 5: every mark of a sound sounds at its own note.
class suPerfInstFileKeyed : public suPerfInstFile {
public:
  suPerfInstFileKeyed();
  ~suPerfInstFileKeyed() override;
  bool initNew(waveOpContext& a, const waveAudioFormat& settings, int32_t b) override;
  bool collectJobs(suRenderJobList& jobs) override;
};

// Kind 6: the marks of a sound are layers of one sound at note 69.
class suPerfInstFileFixed : public suPerfInstFile {
public:
  suPerfInstFileFixed();
  ~suPerfInstFileFixed() override;
  bool initNew(waveOpContext& a, const waveAudioFormat& settings, int32_t b) override;
  bool collectJobs(suRenderJobList& jobs) override;
};
