#pragma once
// The result codes of the WAVE file reader and writer; 0 is success. The
// callers turn a code into the message they show.
enum waveRiffResult {
  waveRiffOk = 0,
  waveRiffCannotCreate = 40000,  // the file cannot be created for writing
  waveRiffCannotOpen = 40001,    // the file cannot be opened for reading
  // The file ends before a header, the format body or the sample data is
  // whole, lacks "fmt " or "data", or states more data than it holds.
  waveRiffReadFailed = 40003,
  waveRiffWriteFailed = 40004,  // writing failed; a file that was there is kept
  // Not RIFF WAVE, or a layout (channels, bits, rate) no type code holds.
  waveRiffNotWave = 40005,
  waveRiffNothingToWrite = 40009,  // frame count below 1
  waveRiffNoName = 40011,          // empty path
  // A path stored in a document that its load may not open (a network
  // path, or one outside the sound folders and the document's own folder):
  // nothing was opened.
  waveRiffRefusedPath = 40013,
};
