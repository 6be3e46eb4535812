#pragma once
// One entry of a module's virtual percussion map: a standard drum code,
// the key of the module's drum program and the note that plays the sound.

class mdefVPerc {
public:
  mdefVPerc();
  mdefVPerc(int code, int kind, int program, int bankMsb, int bankLsb, int note);
  mdefVPerc(const mdefVPerc&) = delete;
  mdefVPerc& operator=(const mdefVPerc&) = delete;
  virtual ~mdefVPerc();
  // The six numbers of other; true.
  virtual bool assign(const mdefVPerc& other);
  // None (logged) when it cannot be made.
  virtual mdefVPerc* clone() const;

  // One line of "vperc.txt": code, kind ("inst" 1, "drum" 2, any other
  // word 0), program, bank MSB, bank LSB, note. None for an empty line or
  // a "//" comment (skipped), and (logged) when the entry cannot be made;
  // the caller owns the entry.
  static mdefVPerc* fromSourceLine(const char* line);

  int code;  // standard drum code
  int kind;  // 1 instrument program, 2 drum program, 0 none
  int program;
  int bankMsb;
  int bankLsb;
  int note;  // the MIDI note that sounds the drum on the module
};
