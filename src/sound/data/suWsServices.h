#pragma once
// What the sound data model needs of the workstation, which lives in a
// library above this one: the workstation installs one at construction
// (install) and removes it when it goes; without one the model answers as
// if there were no workstation. Tests install their own. Later users add
// their operations here, each with a default that does nothing.

#include <cstdint>

class suBakeProgress;
class suKeyNode;
class qoStr;
class suFx;
class suFxDesc;
class suFxSet;
class suWaveList;
class qoWin;
class suInstContent;
class suInstFile;
class suPerfMode;
class suAnalysisSet;
class suTemperament;
class suToneGroup;
class waveSample;

class suWsServices {
public:
  virtual ~suWsServices();

  // The workstation's wave list (a noise generator without a reference
  // wave reads its first wave); null when there is none.
  virtual suWaveList* waveList() { return nullptr; }
  // Called once after each generator a tone renders, when the render was
  // given a progress receiver. True.
  virtual bool progressStep(suBakeProgress* progress) {
    (void)progress;
    return true;
  }
  // Plays node once from its start at its own pitch, adding frames frames
  // at rate (Hz) into block, through the workstation's tone player (a and b
  // handed to it). Nothing without a workstation. True; false when the
  // player refuses the set-up.
  virtual bool renderNode(suKeyNode* node, double rate, int32_t a, int32_t b, double* block, int32_t frames) {
    (void)node;
    (void)rate;
    (void)a;
    (void)b;
    (void)block;
    (void)frames;
    return true;
  }
  // The effect catalogue's entry of a provider text and type code; null
  // when the catalogue has none (or there is no catalogue).
  virtual const suFxDesc* fxCatalogEntry(const qoStr& source, int typeCode);
  // A new effect unit of a catalogue entry, the caller's (createEffect's
  // channel count, wet-only and power flags); null when none can be made.
  virtual suFx* newEffect(const suFxDesc& entry, int channels, bool wetOnly, bool power);
  // A unit read whole (its parameters in), about to be placed: the
  // workstation attaches it (its format and itself), so that it prepares
  // with the values read. True; the default does nothing.
  virtual bool adoptEffect(suFx* unit);
  // The workstation's effect sets: 1 the aux set (3 positions), 2 the send
  // chain, 3 the master chain; null for any other number or none.
  virtual suFxSet* fxSet(int which);

  // ---- Instrument documents
  // A new document of kind 1, 5 or 6 (suContentInstFile,
  // suPerfInstFileKeyed, suPerfInstFileFixed), the caller's; null for any
  // other kind. The default makes them itself.
  virtual suInstFile* createInstrument(int kind);
  // A new content named name with one key map, the caller's; null without
  // memory. The default makes it itself.
  virtual suInstContent* newContent(const qoStr& name);
  // Where new work instruments are proposed: the host's Work Preset folder
  // by default.
  virtual qoStr workInstFolder();
  // The chosen save path may be refused (after asking the user over
  // caller). The default accepts it.
  virtual bool confirmSaveName(qoWin* caller, const qoStr& path);
  // The instrument-information list drops the entry of path and adds one
  // made from the file now there; then sorted and saved to its file. The
  // defaults have no list: true.
  virtual bool refreshInstInfo(const qoStr& path);
  virtual bool saveInstInfoList();
  // Joins the workstation's analysis sources. True.
  virtual bool addAnalysisSource(suPerfMode* mode);
  virtual bool addAnalysisSource(suAnalysisSet* set);
  // The temperament loaded performance instruments rebuild with; null
  // (equal temperament at 440 Hz) by default.
  virtual const suTemperament* temperament();
  // The sound-data flag of the instrument-information entry of path into
  // flag; false (flag untouched) when the list has no such entry or there
  // is no list, as by default.
  virtual bool infoDataFlag(const qoStr& path, int& flag);
  // A mark already out of its wave's list, the services' to delete once no
  // block reads its loop block any more (a preview may be playing it). The
  // default has no blocks to wait for: deleted at once. True.
  virtual bool retireMark(waveSample* mark);
  // A tone group taken out of a node whose notes the render may be
  // starting (they read the group's shape curve as their layer
  // descriptor): destroyed once no block can read it. The default, with no
  // render, destroys it at once. True.
  virtual bool destroyAfterRender(suToneGroup* group);

  // ---- The installed services (any thread may read them)
  // Installs services (null removes them) and answers the ones before.
  static suWsServices* install(suWsServices* services);
  // Removes services only when they are the installed ones (a workstation
  // going away leaves another's in place). True when they were removed.
  static bool uninstall(suWsServices* services);
  static suWsServices* installed();
  // The installed services' wave list; null without services.
  static suWaveList* currentWaveList();
  // The installed services' progress step, only with a receiver; true
  // without services or receiver.
  static bool stepProgress(suBakeProgress* progress);
  // The installed services' destroyAfterRender; without services the
  // group is destroyed at once. True.
  static bool releaseToneGroup(suToneGroup* group);
  // The installed services' renderNode; true (block untouched) without
  // services.
  static bool renderKeyNode(suKeyNode* node, double rate, int32_t a, int32_t b, double* block, int32_t frames);
  // The installed services' retireMark; deleted at once without services.
  // Null: false.
  static bool disposeMark(waveSample* mark);
};
