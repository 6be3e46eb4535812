#pragma once
// What the sound data model needs of the workstation, which lives in a
// library above this one: the workstation installs one at construction
// (install) and removes it when it goes; without one the model answers as
// if there were no workstation. Tests install their own. Later users add
// their operations here, each with a default that does nothing.

#include <cstdint>

class suBakeProgress;
class suKeyNode;
class suWaveList;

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
  // The installed services' renderNode; true (block untouched) without
  // services.
  static bool renderKeyNode(suKeyNode* node, double rate, int32_t a, int32_t b, double* block, int32_t frames);
};
