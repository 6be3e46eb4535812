#pragma once
// How an effect unit reaches the workstation above this library: the
// workstation's attach (the unit takes its output rate and block length
// through setFormat, and the workstation through setWorkstation) and
// retire (the unit is deleted at the start of the next rendered block, so
// that the audio thread no longer uses it). The workstation's library
// installs one link at start-up; tests install their own.

class suFx;
class suWs;

class suFxWsLink {
public:
  virtual ~suFxWsLink() {}

  // False for a null workstation or unit.
  virtual bool attachEffect(suWs* ws, suFx* unit) = 0;
  // False for a null workstation or unit (the unit is then not taken).
  virtual bool retireEffect(suWs* ws, suFx* unit) = 0;

  // Not owned; null uninstalls. True.
  static bool install(suFxWsLink* link);
  static suFxWsLink* installed();
};

// Through the installed link; without one (logged) false and the unit is
// neither attached nor taken.
bool attachEffect(suWs* ws, suFx* unit);
bool retireEffect(suWs* ws, suFx* unit);
