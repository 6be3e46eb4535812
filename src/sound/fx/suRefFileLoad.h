#pragma once
// The outside files that loading one document may open: the WAVE files its
// external waves and convolution impulses name by path. A score, instrument,
// workspace or effect preset may come from anyone, and a stored path may
// name any file of the machine or a network share (on Windows, opening
// "\\host\share\x.wav" hands the host the user's credentials). So a path
// read from a document is opened during its load only when it lies in the
// user's sound folder (muiMain's sound root), the factory root or the
// folder of the document itself (beside it), after normalisation and links
// (qoFolderPath), and never on the network. One file is read once per load
// however many records name it. A file the user chooses in a dialog is read
// directly, not through here.
//
// A load is a scope: the top-level readers open one with the document's
// path; it is the current load of its thread while it lives (loads nest,
// the inner one standing until it goes). Records read with no load open
// are held to the sound folders alone. Interface thread (or the thread
// that reads); not for the render thread.

#include <memory>

#include "qoStr.h"

class waveBuffer;

class suRefFileLoad {
public:
  // namingFile: the document being read (empty: one with no file).
  explicit suRefFileLoad(const qoStr& namingFile);
  suRefFileLoad(const suRefFileLoad&) = delete;
  suRefFileLoad& operator=(const suRefFileLoad&) = delete;
  ~suRefFileLoad();

  // Whether a path read from a document may be opened now (see above).
  static bool mayOpen(const qoStr& path);
  // The WAVE file a record names, into buffer (a waveFileLoader):
  // waveRiffRefusedPath with a trace line and nothing opened when mayOpen
  // refuses it; else the WAVE reader's answer, the file read once in the
  // current load and copied for every further record that names it.
  static int loadWave(qoStr path, waveBuffer& buffer);
  // Files the current load has read from disk (0 with no load open).
  static int filesRead();

private:
  struct cache;
  qoStr m_folder;  // the document's own folder, normalised; empty for none
  std::unique_ptr<cache> m_cache;
  suRefFileLoad* m_outer;
};
