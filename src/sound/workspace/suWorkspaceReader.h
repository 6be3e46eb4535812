#pragma once
// Reads the sound workspace block into the rack: every block version 0..3,
// the legacy module record of versions 1 and 2, and the workstation part:
// version 0 (its three legacy steps, through wsReader) and 1 (wsReader's
// record of any version). Document containers read one byte and then
// readAll; a stand-alone workspace file ("QOMV-WS", up to version 1.6)
// goes through readFile.
//
// readAll reads the whole block before it changes anything: the modules
// (their definitions resolved, the "MIDI" fallback included) with their
// labels, the module settings store and the rack's name are held aside,
// and a workstation part is first read into a scratch workstation. Only
// when all of it has read does the rack take the modules (each restoring
// its settings from the store), the store and the name, and the
// workstation its part; on any error the rack, its
// name and the workstation stay as they were.
//
// Every operation answers 0 or an error code; the first ends the read:
//   10002 the file cannot be opened
//   10003 the file's magic is not "QOMV-WS"
//   10004 the file is newer than version 1.6
//   10005 the block or file ends early, its checksum or length does not
//         match, or a count or text needs more bytes than are left
//   10006 the module settings store is damaged
//   10007 no definition for a module, not even one of short name "MIDI"
//   10008 the definition was there but no module could be made of it
//   10012 no workstation to read into
//   10013 the workstation record failed (an effect unit or a tone set-up
//         that cannot be made)
//   10014, 10015, 10016 the second, third and first legacy workstation step

#include <memory>

#include "suWorkspaceCodec.h"
#include "suWsReader.h"

class qoMemReader;
class qoStr;
class qoWinStatus;
class suRack;
class muiSlotMidi;
class suWs;

class suWorkspaceReader : public suWorkspaceCodec {
public:
  suWorkspaceReader();
  ~suWorkspaceReader() override;
  // Module section version, the module list, the module settings store
  // (all held aside until readAll has read the whole block).
  virtual int readModules(qoMemReader& in, suRack& rack);
  // Version byte, then the stored modules, held aside. The count is
  // checked against the bytes left before any module is made.
  virtual int readModuleList(qoMemReader& in, suRack& rack);
  // The whole record is read first; then the stored definition's module,
  // else the module of the definition whose short name is the text, else
  // (after the rack's missing definition warning) the module of short
  // name "MIDI"; held aside with its label.
  virtual int readModule(qoMemReader& in, suRack& rack);
  virtual int readModuleLabel(qoMemReader& in, muiSlotMidi& module);
  // Version, then the name, held aside.
  virtual int readRackName(qoMemReader& in, suRack& rack);
  // The payload header of a workspace file: a version byte and a short
  // text, both ignored.
  virtual int readHeader(qoMemReader& in);
  // The workstation part, into the bound workstation at once: its
  // version, then the record.
  virtual int readWorkstation(qoMemReader& in);
  // The version-0 workstation part.
  virtual int readWorkstationOld(qoMemReader& in);
  // The whole block; see above.
  virtual int readAll(qoMemReader& in, suRack& rack);
  // Block versions 0 to 2 after the rack name.
  virtual int readOldTail(int version, qoMemReader& in);
  // A workspace file: magic, version (major * 100 + minor, at most 106),
  // checksum (the payload's byte sum modulo 65536) and length, checked
  // before the payload is allocated; then the reader is bound to progress
  // and the rack's workstation, and readHeader and readAll read the
  // payload.
  virtual int readFile(qoWinStatus* progress, const qoStr& path, suRack& rack);
  virtual int readLegacyModule(qoMemReader& in);
  virtual int readLegacyLabel(qoMemReader& in);
  // A built-in part setting's instrument as suWorkspaceWriter writes it;
  // 0, or 10005 when it is cut short (selection and value unchanged).
  virtual int readBuiltInInstrument(qoMemReader& in, int& selection, int& value);
  // The progress window (may be none) and the workstation to fill, handed
  // to wsReader; 0, or 10012 without a workstation.
  virtual int bindReader(qoWinStatus* progress, suWs* workstation);

  // Reads the workstation's record; after a legacy record it keeps the
  // old workspace's part slots for the score's parts.
  suWsReader wsReader;

private:
  struct Pending;
  // What readAll holds aside until the whole block has read.
  std::unique_ptr<Pending> m_pending;
  // The workstation part read through reader (the bound one or a scratch).
  int readWorkstationWith(qoMemReader& in, suWsReader& reader);
  // Reads the workstation part into a scratch workstation; the stream
  // itself does not move.
  int tryWorkstation(const qoMemReader& in);
  // Block versions 0 to 2 after the rack name, the workstation part only
  // tried.
  int readOldTailAside(int version, qoMemReader& in, bool& hasWorkstation);
  // The rack takes what is held aside.
  int commit(suRack& rack);
};
