#pragma once
// A default-program record: the program a channel of the given mode
// (1 instrument, 2 drum) starts with, named by its identifier.

class mdefDefaultProgram {
public:
  mdefDefaultProgram();
  mdefDefaultProgram(int id, int mode, int program, int bankMsb, int bankLsb);
  mdefDefaultProgram(const mdefDefaultProgram&) = delete;
  mdefDefaultProgram& operator=(const mdefDefaultProgram&) = delete;
  virtual ~mdefDefaultProgram();

  int id;
  int mode;
  int program;
  int bankMsb;
  int bankLsb;
};
