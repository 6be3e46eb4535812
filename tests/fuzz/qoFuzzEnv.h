#pragma once
// The program-wide services the readers reach (settings, paths, item
// factory, numbered errors, sound rack, score, the score file service),
// set up once per process with a scratch home folder; message boxes are
// answered OK unseen and the trace goes to a scratch file.
class qoFuzzEnv {
public:
  static bool open();
  static bool close();
};
