/*
 * Holds the instrument documents from creation to saving and playing. The base class does the
 * saving and answers neutrally for what a kind lacks; the kind-1 class adds the contents that
 * voices play from, and the performance classes add items and variation sets. A save asks for a
 * path, renews header and identifier, writes the work file, drops outdated sound data and then, if
 * the header asks for it, writes a second copy for distribution. Each constructor runs its own
 * class's reset and sets kind afterwards, because the reset clears it.
 */
#include "suInstFile.h"

#include <windows.h>

#include <new>

#include "muiMain.h"
#include "qoChoiceList.h"
#include "qoClock.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qoWinStatus.h"
#include "suBakeProgress.h"
#include "suFileWriter.h"
#include "suObjWriter.h"
#include "suInstContent.h"
#include "suKeyMap.h"
#include "suPerfItem.h"
#include "suSoundUiUtil.h"
#include "suTemperament.h"
#include "suToneVoice.h"
#include "suVarSet.h"
#include "suVoiceEngine.h"
#include "suWsServices.h"
#include "waveAudioFormat.h"

namespace {
const char* const kTag = "suInstFile";
const int32_t kResetCodes[5] = {1423, 1421, 1422, 1424, 1425};

HWND ownerOf(qoWin* caller) { return caller ? caller->hwnd : nullptr; }

// The services given, else the installed ones, else the defaults.
suWsServices& servicesOr(suWsServices* ws, suWsServices& local) {
  // The answer may refer to the caller's own local object, so it must not be kept beyond the
  // calling function.
  if (ws) return *ws;
  suWsServices* installed = suWsServices::installed();
  return installed ? *installed : local;
}
}  // namespace

// ---- suInstFile

suInstFile::suInstFile()
    : kind(0), state(stateInitial), modifiedShown(0), modified(0), modifiedAfter(0), muted(0),
      dataFlag(0), editorHidden(0) {
  for (int i = 0; i < 5; ++i) codes[i] = kResetCodes[i];
  for (int i = 0; i < featureCount; ++i) features[i] = 0;
  // While the base is being constructed, no derived override can run. Each derived class that adds
  // data therefore calls its own reset again from its constructor.
  suInstFile::reset();
}

// The kind is set after the delegated constructor has finished, since the reset in there puts it
// to 0.
suInstFile::suInstFile(int kind) : suInstFile() { this->kind = kind; }

suInstFile::~suInstFile() {}

bool suInstFile::setMuted(bool flag) {
  muted = flag ? 1 : 0;
  return true;
}

bool suInstFile::clear() { return reset(); }

bool suInstFile::reset() {
  waves.deleteAll();
  header.clear();
  id.clear();
  kind = 0;
  state = stateInitial;
  for (int i = 0; i < 5; ++i) codes[i] = kResetCodes[i];
  modified = 0;
  modifiedAfter = 0;
  // Comes after header and modified are cleared, because the shown flag is worked out from both.
  updateFlags();
  resetFeatures();
  muted = 0;
  dataFlag = 0;
  return true;
}

bool suInstFile::attachToWorkstation(suWsServices*) { return true; }

bool suInstFile::updateFlags() {
  // A changed work instrument shows 1; the same change on a document with another header kind
  // shows 0, while modified itself stays 1.
  modifiedShown = header.kind == suPresetStore::kindWork ? modified : 0;
  return true;
}

bool suInstFile::setState(int value) {
  state = value;
  return updateFlags();
}

bool suInstFile::initNew(waveOpContext&, const waveAudioFormat&, int32_t) { return true; }

suPerfItemList* suInstFile::perfItems() { return nullptr; }

suVarSetList* suInstFile::varSets() { return nullptr; }

suContentList* suInstFile::contentList() { return nullptr; }

int suInstFile::contentCount() const { return 0; }

qoStr suInstFile::contentName(int) const { return qoStr("normal"); }

int suInstFile::contentIndex(const qoStr&) const { return -1; }

// Each choice carries the content's real index, so the display order can differ from the list
// order. Names "a", "normal", "b", "normal" give normal with 1, a with 0 and b with 2; the second
// "normal" is left out.
bool suInstFile::fillContentChoices(qoChoiceList& choices) const {
  choices.clear();
  const int n = contentCount();
  // "normal" leads whatever its place; a second one is not offered.
  for (int i = 0; i < n; ++i) {
    if (contentName(i) == "normal") {
      choices.add(contentName(i), qoStr(i), 0);
      break;
    }
  }
  for (int i = 0; i < n; ++i) {
    qoStr name = contentName(i);
    if (name != "normal") choices.add(name, qoStr(i), 0);
  }
  return true;
}

bool suInstFile::resetFeatures() {
  for (int i = 0; i < featureCount; ++i) {
    features[i] = ((i >= 4 && i <= 14) || i == 17 || (i >= 25 && i <= 38)) ? 1 : 0;
  }
  return true;
}

bool suInstFile::setFeature(int n) {
  if (n < 0 || n >= featureCount) return false;
  features[n] = 1;
  return true;
}

bool suInstFile::hasFeature(int n) const {
  if (n < 0 || n >= featureCount) return false;
  return features[n] != 0;
}

suToneVoice* suInstFile::startVoice(suVoiceEngine*, const suTemperament*, int32_t, int32_t, int,
                                    double) {
  return nullptr;
}

// The host is told on every call, also when the flag is cleared or does not change.
bool suInstFile::setModified(bool flag) {
  modified = flag ? 1 : 0;
  updateFlags();
  if (muiMain* host = muiMain::instance()) host->onInstrumentModified();
  return true;
}

bool suInstFile::renderSoundData(suBakeProgress*) { return true; }

bool suInstFile::refreshDataFlag() { return true; }

bool suInstFile::collectItems(qoPtrList<void*>& list) {
  // The entries are appendCopy16's malloc'd records: freed as such.
  return deleteListItems(list);
}

bool suInstFile::saveAs(qoWin* caller, suWsServices* ws) {
  suWsServices local;
  suWsServices& services = servicesOr(ws, local);
  // Settled before the file dialog opens. saveTo does not repeat this test, so code that calls it
  // directly has to make sure of the space itself.
  if (header.extraFlag && header.distSpace.length() == 0) {
    if (qoMessageBox* boxes = qoMessageBox::instance())
      boxes->warning(ownerOf(caller), "配布スペースを指定してください。");
    else
      qoMessageBoxShow(ownerOf(caller), "配布スペースを指定してください。", "", MB_OK | MB_ICONWARNING);
    return false;
  }
  qoStr path = header.path;
  const qoStr workFolder = services.workInstFolder();
  // A document never stored gets a proposal built from its header: folder "Lead" and name "Pad"
  // give Lead\Pad.vqswork below the work folder. Without a folder the file sits in the work folder
  // itself.
  if (path.length() == 0) {
    qoStr folder = workFolder;
    if (header.folder.length() > 0) folder = folder + "\\" + header.folder;
    path = folder + "\\" + header.name + ".vqswork";
  }
  qoStr initial = path.directory();
  if (initial.length() == 0) initial = workFolder;
  qoFileAccess localFiles;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &localFiles;
  char filter[256];
  qoStrList names;
  names.append("作業用楽器ﾌｧｲﾙ");
  qoStrList extensions;
  extensions.append("vqswork");
  files->buildFilter(filter, sizeof filter, names, extensions);
  qoStr chosen;
  if (!files->saveFile(&chosen, ownerOf(caller), initial, path, "vqswork", filter)) return false;
  if (!services.confirmSaveName(caller, chosen)) return false;
  // The services are passed on as they were given, null included; saveTo resolves them again in
  // the same way.
  return saveTo(caller, ws, chosen);
}


bool suInstFile::saveTo(qoWin* caller, suWsServices* ws, qoStr path) {
  suWsServices local;
  suWsServices& services = servicesOr(ws, local);
  qoWinStatus status;
  if (caller) status.open(caller, "楽器の保存を行っています。");
  qoWaitMs(500);
  // A failed write leaves the document as it was: its path and identifier
  // go back, so it still names the old file and the old sound data.
  suPresetStore oldHeader;
  oldHeader.copyFrom(header);
  suInstId oldId;
  oldId.copyFrom(id);
  // The header and the identifier must be final before the write, since the writer is given both.
  // Everything changed from here on is covered by the two copies taken above.
  header.path = path;
  header.setFromPath(path);
  header.loadResult = 0;
  id.create();
  int rc;
  {
    // The inner block ends the writer's life before the result is looked at, so none is left when
    // the sound data is deleted or the failure box is shown.
    suFileWriter writer;
    rc = writer.writeInstrument(path, this, id, header);
  }
  if (rc != 0) {
    header.copyFrom(oldHeader);
    id.copyFrom(oldId);
    traceLog("E:%s:%d\n", kTag, rc);
    // The status window closes before the failure box opens, so the two are not on screen
    // together.
    status.close();
    showCreateFailed(caller, path, rc);
    return false;
  }
  // The sound data beside the file belongs to an earlier state. The
  // identifiers are told apart by date and time only, so two saves within
  // one second would still match it: it goes, and the next load rebuilds it.
  if (muiMain* host = muiMain::instance()) {
    qoStr dataPath = host->soundDataPath(path);
    if (dataPath.length() > 0) DeleteFileA(dataPath.text());
  }
  // Done only after a successful write, so the instrument information is read again from the new
  // file.
  services.refreshInstInfo(path);
  bool result = true;
  // From here on the work file is complete on disk. A failure in this part does not undo it, nor
  // the new path and identifier.
  if (header.extraFlag) {
    if (caller) status.setBarText("配布用楽器を作成しています。");
    qoWaitMs(500);
    suPresetStore copy;
    copy.copyFrom(header);
    copy.kind = suPresetStore::kindInstalled;
    // The space may be stored as "space/folder" (a folder inside it): the
    // copy is filed, and its path recorded, as the folder tree names it.
    const int slash = header.distSpace.find(qoStr("/"));
    // "Drums/Kits" has its slash at 5, which gives space "Drums" and folder "Kits". Without a
    // slash, or with one at position 0, the whole value is the space and the folder is empty.
    copy.space = slash > 0 ? header.distSpace.left(slash) : header.distSpace;
    copy.folder = slash > 0 ? header.distSpace.from(slash + 1) : qoStr("");
    result = buildDistribution(caller, copy);
    qoStr distPath = copy.filePath();
    if (distPath.length() > 0) services.refreshInstInfo(distPath);
  }
  // Runs whether or not the distributable copy succeeded, because the work file's entry has
  // changed in either case.
  services.saveInstInfoList();
  status.close();
  // Without the requested copy the save does not count as finished: the modified flag is left
  // alone and the host gets no saved notice.
  if (!result) return false;
  setModified(false);
  if (muiMain* host = muiMain::instance()) host->onInstrumentSaved(this);
  return true;
}

bool suInstFile::buildDistribution(qoWin* caller, const suPresetStore& given) {
  // Works on a copy of the header because the path is filled in below and the caller's header is
  // const.
  suPresetStore copy;
  copy.copyFrom(given);
  // The space comes from the header's distribution space, which a file
  // may give: the preset store's rule keeps the copy inside its folder.
  if (!copy.isSafelyPlaced()) {
    traceLog("E:%s:%d\n", kTag, 7);
    showCreateFailed(caller, copy.space + "\\" + copy.name, suFileWriter::kNotWritten);
    return false;
  }
  qoStr path = copy.filePath();
  if (path.length() == 0) {
    traceLog("E:%s:%d\n", kTag, 8);
    return false;
  }
  copy.path = path;
  // A space seen for the first time has no folder yet.
  qoFileAccess localFiles;
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &localFiles;
  // Has to come before the write, which needs the folder to exist.
  files->createFolderPath(path.directory());
  suFileWriter writer;
  writer.objWriter->compact = 1;
  suInstId fresh;
  fresh.create();
  // The contents come from this document, but the identifier and header written are the local
  // ones, so the open document goes on naming its work file.
  int rc = writer.writeInstrument(path, this, fresh, copy);
  if (rc != 0) {
    traceLog("E:%s:%d\n", kTag, rc);
    showCreateFailed(caller, path, rc);
    return false;
  }
  return true;
}

bool suInstFile::rebuildContents(const suTemperament*) { return true; }

bool suInstFile::buildContents(suContentList& into, const suTemperament*) {
  // Emptied even though nothing is built here, so the caller cannot take leftovers of an earlier
  // build for a result.
  into.deleteAll();
  return true;
}

bool suInstFile::takeContents(suContentList&) { return false; }

bool suInstFile::forwardA(int32_t, int32_t, int32_t) { return true; }

bool suInstFile::forwardB(int32_t, int32_t, int32_t) { return true; }

bool suInstFile::setOutputFormat(double, int, int) { return true; }

bool suInstFile::setInputFormat(double, int, int) { return true; }

bool suInstFile::showCreateFailed(qoWin* caller, const qoStr& path, int error) const {
  // The callers in this class ignore the answer and return false themselves.
  if (qoMessageBox* boxes = qoMessageBox::instance()) return boxes->createFailedCode(ownerOf(caller), path, error);
  qoMessageBoxShow(ownerOf(caller),
                   strFormat("ファイルの作成に失敗しました。(ERR:%d)\n\n%s", error, path.text()).text(), "",
                   MB_OK | MB_ICONERROR | MB_TOPMOST);
  return false;
}

// ---- suContentInstFile

suContentInstFile::suContentInstFile() : currentContent(nullptr) {
  suContentInstFile::reset();
  // Must follow the reset, which leaves kind at 0. A later clear or reset does that too, so
  // whoever empties a document for reuse has to set the kind again.
  kind = 1;
}

suContentInstFile::~suContentInstFile() { contents.deleteAll(); }

bool suContentInstFile::takeContents(suContentList& built) {
  // Swapping exchanges the two lists without copying a content. The caller now holds the old
  // contents and must not destroy them while a voice still plays from them.
  contents.swapWith(built);
  // The pointer referred to a content of the old list, which the caller is about to destroy.
  currentContent = nullptr;
  return true;
}

bool suContentInstFile::clear() { return reset(); }

bool suContentInstFile::reset() {
  contents.deleteAll();
  currentContent = nullptr;
  suInstFile::reset();
  // The base reset ran its own feature reset; the kind's flags follow.
  suContentInstFile::resetFeatures();
  return true;
}

bool suContentInstFile::initNew(waveOpContext&, const waveAudioFormat&, int32_t) {
  contents.deleteAll();
  currentContent = nullptr;
  suWsServices local;
  // No services are handed to this method, so the installed ones are used, or the defaults if
  // there are none.
  suInstContent* content = servicesOr(nullptr, local).newContent(qoStr("normal"));
  if (!content) {
    traceLog("E:%s:%d\n", kTag, 3);
    return false;
  }
  // The list owns the content; this is a second, borrowed pointer, which is why each place here
  // that empties or swaps the list also sets it to null.
  currentContent = contents.append(content);
  return currentContent != nullptr;
}

suPerfItemList* suContentInstFile::perfItems() { return nullptr; }

suVarSetList* suContentInstFile::varSets() { return nullptr; }

suContentList* suContentInstFile::contentList() { return &contents; }

int suContentInstFile::contentCount() const { return contents.count(); }

qoStr suContentInstFile::contentName(int index) const {
  suInstContent* content = contents.at(index);
  return content ? content->name : qoStr("normal");
}

int suContentInstFile::contentIndex(const qoStr& name) const { return contents.findByName(name); }

bool suContentInstFile::fillContentChoices(qoChoiceList& choices) const {
  choices.clear();
  // Unlike the base version, this one keeps plain list order and leaves nothing out: "a", "normal"
  // gives a with 0, then normal with 1.
  for (int i = 0; i < contents.count(); ++i) choices.add(contents.at(i)->name, qoStr(i), 0);
  return true;
}

bool suContentInstFile::resetFeatures() {
  suInstFile::resetFeatures();
  features[18] = features[19] = features[20] = 1;
  return true;
}

suToneVoice* suContentInstFile::startVoice(suVoiceEngine* engine, const suTemperament* temperament,
                                           int32_t a, int32_t key, int contentIndex, double level) {
  // Written as a negated comparison so that a level that is not a number is refused along with
  // zero and negative ones.
  if (muted || !(level > 0.0) || !engine) return nullptr;
  suInstContent* content = contents.at(contentIndex);
  if (!content) return nullptr;
  // The content's option value reaches the engine before the voice is made; 0 means there is
  // nothing to pass on.
  if (content->optionValue != 0) engine->useCode(content->optionValue);
  suToneVoice* voice = engine->makeVoice(a);
  if (!voice) return nullptr;
  voice->code = contentIndex;
  voice->rootKey = key;
  voice->sampleRate = engine->currentSetting();
  voice->smoothing = engine->query(23) != 0 ? 1 : 0;
  // The special key gets 440 Hz without asking a temperament, since it is no real note. Another
  // key uses the given temperament, or a default one when none is given.
  if (key == noKey || !temperament)
    voice->referencePitch = key == noKey ? 440.0 : suTemperament().noteFrequency(key);
  else
    voice->referencePitch = temperament->noteFrequency(key);
  // The voice has to be filled in completely before it is offered to the layers, which receive
  // nothing but the voice itself.
  voice->gain1 = level;
  // Through the list, which builds the layer set: layers merely added
  // leave the set marked finished, and the player drops the voice unheard.
  content->layers.offerNote(voice);
  return voice;
}

bool suContentInstFile::renderSoundData(suBakeProgress* progress) {
  // A total already set by the caller is kept, for instance when it covers several instruments.
  // Otherwise contents of 120 and 80 units give 200, which must be known before the first bake
  // reports progress.
  if (progress && progress->total <= 0) {
    int32_t total = 0;
    for (int i = 0; i < contents.count(); ++i) total += contents.at(i)->totalSize();
    progress->total = total;
  }
  bool ok = true;
  for (int i = 0; i < contents.count(); ++i) {
    if (!contents.at(i)->bakeAll(progress)) ok = false;
  }
  // Also runs after a failed bake, because other contents may have rendered.
  refreshDataFlag();
  if (!ok) traceLog("E:%s:%d\n", kTag, 4);
  // A failed bake is only logged. Callers cannot tell it from this answer.
  return true;
}

bool suContentInstFile::refreshDataFlag() {
  // Starts from 0, so the flag also falls back when rendered data has gone; one content with data
  // is enough to set it.
  dataFlag = 0;
  for (int i = 0; i < contents.count(); ++i) {
    if (contents.at(i)->anyCollected()) dataFlag = 1;
  }
  return true;
}

bool suContentInstFile::collectItems(qoPtrList<void*>& list) {
  // The base call frees and empties the list first, so entries of an earlier collection do not mix
  // with the new ones.
  suInstFile::collectItems(list);
  int32_t locator[4] = {-1, -1, -1, -1};
  for (int i = 0; i < contents.count(); ++i) {
    // The first slot names the content and is renewed on each turn; the same array then goes down
    // through the layers to their note tables.
    locator[0] = i;
    contents.at(i)->collect(list, locator);
  }
  locator[0] = -1;
  return true;
}

bool suContentInstFile::forwardA(int32_t, int32_t, int32_t) { return true; }

bool suContentInstFile::forwardB(int32_t, int32_t, int32_t) { return true; }

// ---- suPerfInstFile

suPerfInstFile::suPerfInstFile() : newItemFlag(0) {
  suPerfInstFile::reset();
  // The kind passes through several values during construction: the kind-1 constructor sets 1, the
  // reset above puts it back to 0, this line sets 2, and the constructors of kinds 5 and 6 put
  // their own number last.
  kind = 2;
}

suPerfInstFile::~suPerfInstFile() {
  // Items refer to the sets: the items go first.
  items.clear();
  sets.clear();
}

bool suPerfInstFile::clear() { return reset(); }

bool suPerfInstFile::reset() {
  suContentInstFile::reset();
  // Same order as in the destructor: an item holds a plain pointer to its variation set, so the
  // sets must outlive the items.
  items.clear();
  sets.clear();
  return true;
}

bool suPerfInstFile::attachToWorkstation(suWsServices* ws) {
  suWsServices local;
  suWsServices& services = servicesOr(ws, local);
  services.addAnalysisSource(&perfMode);
  // Registers the items present at this moment by address. An item appended later is not covered
  // by this call.
  for (int i = 0; i < items.count(); ++i) services.addAnalysisSource(&items.at(i)->spectrumSet);
  return true;
}

bool suPerfInstFile::initNew(waveOpContext& a, const waveAudioFormat& settings, int32_t) {
  return initPerf(a, settings, false);
}

bool suPerfInstFile::initPerf(waveOpContext& a, const waveAudioFormat& settings, bool fixedItem) {
  // The contents stay empty here. For these kinds they are built from the items, so a new document
  // has nothing to play until a build has run.
  contents.deleteAll();
  currentContent = nullptr;
  items.clear();
  sets.clear();
  newItemFlag = settings.fixedFormat ? 1 : 0;
  // The set is made before the item because the item is linked to it below. On a failure further
  // down the set stays in its list, and the next reset removes it.
  suVarSet* set = new (std::nothrow) suVarSet();
  if (!set || !sets.append(set)) {
    traceLog("E:%s:%d\n", kTag, 5);
    return false;
  }
  set->name = "normal";
  suPerfItem* item = new (std::nothrow) suPerfItem();
  if (!item) {
    traceLog("E:%s:%d\n", kTag, 6);
    return false;
  }
  // The name is chosen before the item joins the list, so the item's own name cannot count as
  // taken.
  item->name = items.uniqueName(qoStr(""));
  if (!items.append(item)) {
    traceLog("E:%s:%d\n", kTag, 6);
    return false;
  }
  // A borrowed pointer: the set belongs to the sets list.
  item->varSet = set;
  if (fixedItem) {
    item->fixedPitch = 1;
    item->setReleaseTime(4.0);
  }
  muiMain* host = muiMain::instance();
  // Without a running host there is no setting to read, and 0 is used.
  item->setAnalysisBits(host ? host->settingValue(1) : 0);
  // Comes last, after the pitch mode, release time and analysis bits have been set on the item.
  item->setup(a, settings);
  return true;
}

suPerfItemList* suPerfInstFile::perfItems() { return &items; }

suVarSetList* suPerfInstFile::varSets() { return &sets; }

// Goes to the items and returns their answer, where the kind-1 version does nothing and answers
// true.
bool suPerfInstFile::forwardA(int32_t a, int32_t b, int32_t c) { return items.forwardA(a, b, c); }

bool suPerfInstFile::forwardB(int32_t a, int32_t b, int32_t c) { return items.forwardB(a, b, c); }

// ---- Kinds 5 and 6

suPerfInstFileKeyed::suPerfInstFileKeyed() { kind = 5; }

suPerfInstFileKeyed::~suPerfInstFileKeyed() {}

bool suPerfInstFileKeyed::initNew(waveOpContext& a, const waveAudioFormat& settings, int32_t) {
  return initPerf(a, settings, false);
}

suPerfInstFileFixed::suPerfInstFileFixed() { kind = 6; }

suPerfInstFileFixed::~suPerfInstFileFixed() {}

bool suPerfInstFileFixed::initNew(waveOpContext& a, const waveAudioFormat& settings, int32_t) {
  // The true is the one difference from kind 5 here: the first item gets a fixed pitch and the 4.0
  // release time.
  return initPerf(a, settings, true);
}
