#pragma once
// Reads the sound source's own files (see suFileWriter) and carries the
// loading of instruments around them: opening an instrument file,
// creating the document of the stored kind through the workstation,
// checking that the sound-data file still belongs to the instrument (by
// the identifiers both files store), rebuilding and rewriting stale sound
// data, and making a placeholder document that carries the error when a
// load fails.
//
// Every operation answers 0 or an error number (5 not opened, 9 wrong
// magic, 11 newer version, 21 checksum, 26 sound data of version 0, 27
// empty sound-data block, 28 wrong kind, 33 other provider, 34 other
// effect type, 43 damaged, or a record reader's own number), closes
// every file it opened on every path, and allocates nothing of a stored
// size before checking it against the bytes left. A failed load deletes
// the partly built document. Presets apply whole or not at all. Made for
// one operation; interface thread.

#include <cstdio>

#include "suCodec.h"

class qoByteBuffer;
class qoFsFmt;
class qoMemReader;
class qoStr;
class suAmbReader;
class suAmbience;
class suBakeProgress;
class suDataReader;
class suFx;
class suFxDesc;
class suFxReader;
class suFxSet;
class suInstFile;
class suInstId;
class suObjReader;
class suPresetStore;
class suWsServices;

class suFileReader : public suCodec {
public:
  static const int kNotOpened = 5;
  static const int kWrongMagic = 9;
  static const int kNewer = 11;
  static const int kDataVersion0 = 26;
  static const int kEmptyBlock = 27;
  static const int kWrongKind = 28;
  static const int kOtherProvider = 33;
  static const int kOtherType = 34;

  // checkDataMatchesInst's answers.
  static const int kDataMatches = 0;
  static const int kDataStale = 1;
  static const int kInstNotOpened = 3;
  static const int kInstUnreadable = 4;
  static const int kInstNewer = 5;

  suFileReader();
  ~suFileReader() override;

  // Header and identifier of the instrument file at path: the header is
  // cleared, then version, identifier and header record are read; the
  // answer is kept as the header's loadResult, and on 0 the header takes
  // the path.
  virtual int loadInstHeader(const qoStr& path, suInstId& id, suPresetStore& header);
  // One block, then the header record from it (handed the path).
  virtual int readHeaderBlock(FILE* file, suPresetStore& header, const qoStr& path);
  // One block, then the content record by the instrument's kind.
  virtual int readContentBlock(FILE* file, suInstFile& inst);
  // One block of an old file, then its effect-set record into set.
  virtual int readOldFxBlock(FILE* file, suWsServices* ws, suFxSet& set);
  // Opens the instrument file and reads it up to its content block into
  // header (path, version, identifier, header record; the old optional
  // block dropped). On 0 *file is the open file, positioned at the content
  // block, and the caller closes it (loadInstBody, failLoad); on an error
  // *file is null and nothing is left open.
  virtual int openInstrument(const qoStr& path, suPresetStore& header, FILE** file);
  // The rest of an opened file into inst, which takes the header's kind,
  // header and identifier; then, for kind 1, its sound data (rendered at
  // once with buildNow, else loaded, rendered when that fails); for kinds
  // 5 and 6 the contents rebuilt from their items. Closes the file; an
  // error deletes inst (failLoad).
  virtual int loadInstBody(FILE* file, suBakeProgress* progress, suInstFile* inst,
                           const suPresetStore& header, suWsServices* ws, bool buildNow);
  // Closes file (when open), deletes inst (when given), answers error.
  virtual int failLoad(FILE* file, suInstFile* inst, int error);
  // Byte (dropped), the provider text and the stored type into desc.
  virtual int readPresetHeader(qoMemReader* r, suFxDesc& desc);
  // Renders the instrument's sound data (the progress shows where it is
  // stored and its name) and writes the sound-data file for key; a failed
  // write is logged and the next load rebuilds again. 0.
  virtual int rebuildSoundData(const qoStr& key, suBakeProgress* progress, suInstFile& inst);
  // The version of the file at the header's path into version (0 first).
  virtual int instFileVersion(qoStr& path, int& version, const suPresetStore& header);
  // The identifier stored in the instrument file at path: fromFile set
  // when the file opened, valid when it stores one (version 3 on).
  virtual int readInstId(const qoStr& path, suInstId& id);
  // The identifier stored in the sound-data file of the instrument path
  // key; 27 when its first block is empty.
  virtual int readDataId(const qoStr& key, suInstId& id);
  // Whether the sound-data file belongs to the instrument file at key
  // (kDataMatches .. kInstNewer above): identifiers compared by date and
  // time.
  virtual int checkDataMatchesInst(const qoStr& key);
  // A kind-1 document in state 5 whose header keeps error as its
  // loadResult, the missing file's path, folder and name, and a message
  // naming the error and the path in its memo. 0; *out null only when no
  // document can be made.
  virtual int makeErrorPlaceholder(int error, const qoStr& path, suWsServices* ws,
                                   suInstFile** out);
  // loadInstrument without building at once; when it fails, the
  // placeholder of its error, so *out always holds a document. The load's
  // answer.
  virtual int loadOrPlaceholder(suBakeProgress* progress, const qoStr& path, suWsServices* ws,
                                suInstFile** out);
  // A new document of the stored kind, loaded whole; *out null on error.
  virtual int loadInstrument(suBakeProgress* progress, const qoStr& path, suWsServices* ws,
                             bool buildNow, suInstFile** out);
  // Reloads inst from the path in its header (5 for none; 28, file
  // closed, when the file holds another kind). On an error after the
  // reset inst is not deleted: the caller owns it.
  virtual int reloadInstrument(suBakeProgress* progress, suWsServices* ws, suInstFile& inst);
  // The identifier and the summary and body blocks (each when a buffer is
  // given) of the sound-data file of key.
  virtual int readDataFile(const qoStr& key, qoByteBuffer* summary, qoByteBuffer* body,
                           suInstId& id);
  // The sound data of key into inst, rebuilt first when stale (or of a
  // version below 3).
  virtual int loadSoundData(const qoStr& key, suBakeProgress* progress, suInstFile& inst);
  // The version of the sound-data file of key (0 first).
  virtual int dataFileVersion(const qoStr& key, int& version);
  // The data flag of the sound-data summary (0 for versions below 5).
  virtual int readDataFlag(const qoStr& key, int& flag);
  // The preset at path into effect, whole or not at all: the block's
  // checksum (21), provider (33) and type (34) are checked, and the
  // parameters are read into a fresh unit of the effect's type (through
  // ws) and copied only when complete. The effect is unchanged on every
  // error.
  virtual int readEffectPreset(const qoStr& path, suFx& effect, suWsServices* ws);
  // The preset at path into ambience, read into a temporary first: the
  // ambience is unchanged on every error.
  virtual int readAmbiencePreset(const qoStr& path, suAmbience& ambience);

  // ---- Files
  // The magic text (bytes up to the first NUL) compared whole: 0 or 9.
  virtual int checkMagic(FILE* file, const char* magic) const;
  virtual int checkMagic(qoFsFmt& in, const char* magic) const;
  // A block of an open stream (as readBlock of an open file): 43 before
  // allocating for a size the stream cannot hold, 21 for a checksum that
  // differs.
  virtual int readStreamBlock(qoFsFmt& in, qoByteBuffer& block) const;

  // The record readers, made with the codec and destroyed with it.
  suObjReader* objReader;
  suDataReader* dataReader;
  suFxReader* fxReader;
  suAmbReader* ambReader;
  // rebuildSoundData rendered since the last load began: a load that then
  // fails to read the rewritten file does not render a second time.
  bool rendered;

protected:
  // What loadInstBody and reloadInstrument share: inst takes the header,
  // then the content block, the sound data or rebuilt contents, and an old
  // file's effect-set block. Neither closes the file nor deletes inst.
  virtual int readBodyInto(FILE* file, suBakeProgress* progress, suInstFile& inst,
                           const suPresetStore& header, suWsServices* ws, bool buildNow);
};
